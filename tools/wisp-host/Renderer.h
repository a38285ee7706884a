#pragma once

#include "MidiMessage.h"
#include "Transport.h"

#include <cstdint>
#include <vector>

#include "VstEventList.h"

class VstHost;
class VstPlugin;

// One float buffer per channel plus the pointer array process() takes.
class AudioBuffers {
public:
    AudioBuffers(int32_t channels, int32_t frames);
    float** get() { return pointers_.data(); }
    void silence();

private:
    std::vector<float> data_;
    std::vector<float*> pointers_;
};

// Plays MIDI timed in sample frames into a plug-in block by block, with
// silent audio input, while the host collects what the plug-in sends.
class Renderer {
public:
    Renderer(VstPlugin& plugin, VstHost& host, const Transport& transport, int32_t blockSize);

    // `input` must be sorted by time. Renders at least `frames` frames, in
    // whole blocks, and returns how many it rendered.
    int64_t run(const std::vector<TimedMessage>& input, int64_t frames);
    // One block from frame `start`, with the input from `next` that falls in
    // it (`next` moves past what was sent).
    void renderBlock(int64_t start, std::vector<TimedMessage>::const_iterator& next,
                     std::vector<TimedMessage>::const_iterator end);
    int32_t blockSize() const { return blockSize_; }

private:
    VstPlugin& plugin_;
    VstHost& host_;
    Transport transport_;
    int32_t blockSize_;
    AudioBuffers inputs_, outputs_;
    VstEventList events_;
};
