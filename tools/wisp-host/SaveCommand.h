#pragma once

#include "PluginSetup.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

// `wisp-host save-preset` and `save-bank`: set a module up as render does,
// process one silent block, and write its current program, or all its
// programs, to a file.
class SaveCommand {
public:
    enum class Kind { Preset, Bank };

    explicit SaveCommand(Kind kind) : kind_(kind) {}

    CLI::App* addTo(CLI::App& app);
    void run(std::ostream& log) const;

private:
    Kind kind_;
    std::string module_;
    std::string outPath_;
    PluginSetup setup_;
};
