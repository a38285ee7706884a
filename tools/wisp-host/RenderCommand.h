#pragma once

#include "PluginSetup.h"

#include <CLI/CLI.hpp>

#include <optional>
#include <ostream>
#include <string>

// `wisp-host render`: plays a MIDI file through a module and writes the MIDI
// the module sends to another file.
class RenderCommand {
public:
    static constexpr int kOutputPpqn = 960;

    CLI::App* addTo(CLI::App& app);
    void run(std::ostream& log) const;

private:
    std::string module_;
    std::string inPath_;
    std::string outPath_;
    std::optional<double> bpm_;
    double sampleRate_ = 48000.0;
    int blockSize_ = 256;
    PluginSetup setup_;
    bool stopped_ = false;
    double tailQuarters_ = 4.0;
    bool showAutomation_ = false;
};
