#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class VstPlugin;

// The options that put a freshly opened plug-in into the state a command
// works with, applied in this order: --program, --load, each --set.
class PluginSetup {
public:
    void addOptionsTo(CLI::App& command);

    // Opens the plug-in, puts it into that state and resumes it.
    void openAndApply(VstPlugin& plugin, double sampleRate, int32_t blockSize, std::ostream& log) const;

private:
    // Everything is checked (assignments parsed, the file read and matched
    // against the plug-in) before anything is sent; throws HostError.
    void applyTo(VstPlugin& plugin, std::ostream& log) const;

    std::optional<int> program_;
    std::optional<std::string> loadPath_;
    std::vector<std::string> assignments_;
};
