#pragma once

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

// `wisp-host editor`: opens a module's editor in a window that plays the
// host's part, calls its idle routine at a steady rate, prints the parameter
// changes it makes, and optionally plays a script of pointer and key actions
// and saves a screenshot.
class EditorCommand {
public:
    CLI::App* addTo(CLI::App& app);
    void run(std::ostream& out) const;

private:
    std::string module_;
    std::string screenshot_;
    std::string script_;
};
