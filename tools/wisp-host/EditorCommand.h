#pragma once

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>
#include <vector>

#include "PluginSetup.h"

// `wisp-host editor`: opens a module's editor in a window that plays the
// host's part, calls its idle routine at a steady rate, prints the parameter
// changes it makes, and optionally plays a script of pointer and key actions
// and saves a screenshot. With --hold it also plays the module in real time
// with those notes held and prints the notes it sends.
class EditorCommand {
public:
    CLI::App* addTo(CLI::App& app);
    void run(std::ostream& out) const;

private:
    std::string module_;
    std::string screenshot_;
    std::string script_;
    std::vector<std::string> held_;
    double bpm_ = 120.0;
    PluginSetup setup_;
};
