#pragma once

#include "MidiMessage.h"
#include "host/VstAbi.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The host side of the VST 2.4 interface: answers the plug-in's callback,
// publishes the transport and collects the MIDI the plug-in sends.
class VstHost {
public:
    struct Automation {
        int64_t frame;
        int32_t index;
        float value;
    };

    VstHost() = default;
    VstHost(const VstHost&) = delete;
    VstHost& operator=(const VstHost&) = delete;

    static intptr_t callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                             void* ptr, float opt);

    // Routes callbacks that arrive before the effect is bound (during the
    // module's entry call) to `host`; nullptr ends that.
    static void setLoadingHost(VstHost* host);
    void bind(AEffect& effect);

    void setSampleRate(double sampleRate) { sampleRate_ = sampleRate; }
    void setBlockSize(int32_t blockSize) { blockSize_ = blockSize; }
    double sampleRate() const { return sampleRate_; }
    int32_t blockSize() const { return blockSize_; }

    // Start frame of the block being processed; events the plug-in sends
    // are placed relative to it.
    void setBlockStart(int64_t frame) { blockStart_ = frame; }
    void setTimeInfo(const VstTimeInfo& info) { timeInfo_ = info; }

    const std::vector<TimedMessage>& sentEvents() const { return sentEvents_; }
    int64_t ignoredEvents() const { return ignoredEvents_; }
    const std::vector<Automation>& automation() const { return automation_; }

    // Told about every automation, begin-edit and end-edit call as it comes
    // ("automate", "begin", "end"); the value is the automated one.
    using EditListener = std::function<void(const char* what, int32_t index, float value)>;
    void setEditListener(EditListener listener) { editListener_ = std::move(listener); }

private:
    intptr_t dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    void collect(const VstEvents& events);

    AEffect* effect_ = nullptr;
    double sampleRate_ = 48000.0;
    int32_t blockSize_ = 256;
    int64_t blockStart_ = 0;
    VstTimeInfo timeInfo_{};
    std::vector<TimedMessage> sentEvents_;
    int64_t ignoredEvents_ = 0;
    std::vector<Automation> automation_;
    EditListener editListener_;
};
