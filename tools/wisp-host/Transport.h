#pragma once

#include "host/VstAbi.h"

#include <cstdint>

// The host's song position as the plug-in sees it through audioMasterGetTime:
// 4/4, a fixed tempo, playing from song position 0 or stopped there.
class Transport {
public:
    Transport(double bpm, double sampleRate, bool playing)
        : bpm_(bpm), sampleRate_(sampleRate), playing_(playing) {}

    // The time info for the block starting at render frame `frame`;
    // `changed` marks the first block after the transport (re)started.
    VstTimeInfo at(int64_t frame, bool changed) const;

    double bpm() const { return bpm_; }
    double sampleRate() const { return sampleRate_; }
    bool playing() const { return playing_; }

private:
    double bpm_;
    double sampleRate_;
    bool playing_;
};
