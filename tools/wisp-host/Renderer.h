#pragma once

#include "MidiMessage.h"
#include "Transport.h"

#include <cstdint>
#include <vector>

class VstHost;
class VstPlugin;

// Plays MIDI timed in sample frames into a plug-in block by block, with
// silent audio input, while the host collects what the plug-in sends.
class Renderer {
public:
    Renderer(VstPlugin& plugin, VstHost& host, const Transport& transport, int32_t blockSize);

    // `input` must be sorted by time. Renders at least `frames` frames, in
    // whole blocks, and returns how many it rendered.
    int64_t run(const std::vector<TimedMessage>& input, int64_t frames);

private:
    VstPlugin& plugin_;
    VstHost& host_;
    Transport transport_;
    int32_t blockSize_;
};
