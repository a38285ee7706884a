#pragma once

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>

// `wisp-host info MODULE`: what a module says about itself.
class InfoCommand {
public:
    CLI::App* addTo(CLI::App& app);
    void run(std::ostream& out) const;

private:
    std::string module_;
};
