#pragma once

#include "PluginSetup.h"

#include <CLI/CLI.hpp>

#include <ostream>
#include <string>
#include <vector>

// `wisp-host play`: plays a chord progression through a module, with the
// host's transport running, and prints every note the module sends, one per
// line. Needs no MIDI files, so it works wherever wisp-host runs.
class PlayCommand {
public:
    CLI::App* addTo(CLI::App& app);
    // The notes go to `out`, what was set up to `log`.
    void run(std::ostream& out, std::ostream& log) const;

private:
    std::string module_;
    std::vector<std::string> chords_;
    double bpm_ = 120.0;
    double beatsPerChord_ = 4.0;
    double tailQuarters_ = 1.0;
    PluginSetup setup_;
};
