#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <vector>

// `wisp-host write-chords`: a MIDI file of chords, one after the other.
class WriteChordsCommand {
public:
    static constexpr int kPpqn = 960;
    static constexpr int kVelocity = 100;

    CLI::App* addTo(CLI::App& app);
    void run() const;

private:
    std::string outPath_;
    double bpm_ = 120.0;
    double beatsPerChord_ = 4.0;
    std::vector<std::string> chords_;
};
