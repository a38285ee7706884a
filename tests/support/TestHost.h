#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/VstAbi.h"

// A small VST 2.4 host for tests: makes an effect through an entry point,
// plays the host's transport, feeds MIDI, runs blocks and records every host
// service the plug-in calls.
class TestHost {
public:
    struct SentEvent {
        int64_t sample;  // block start + delta frames
        int32_t delta;
        uint8_t status, data1, data2;
        bool operator==(const SentEvent&) const = default;
    };
    struct HostCall {
        int32_t opcode;
        int32_t index;
        float opt;
    };

    explicit TestHost(VstPluginMainProc entry = nullptr);
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    AEffect* effect() const { return fx; }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);
    std::string dispatchText(int32_t opcode, int32_t index = 0);
    // Sample rate, block size and resume, as hosts do before processing.
    void start(float sampleRate = 48000.0f, int32_t blockSize = 1024);
    // effClose; answers what the dispatcher returned (0 if already closed).
    intptr_t close();

    void setParam(int32_t index, float value) { fx->setParameter(fx, index, value); }
    float param(int32_t index) const { return fx->getParameter(fx, index); }

    // Transport. While playing, the position advances with every block.
    void play(double bpm, double ppq = 0.0);
    void stop(double bpm = 120.0);
    bool provideTime = true;
    VstTimeInfo time{};

    void midi(int32_t delta, uint8_t status, uint8_t data1, uint8_t data2 = 0);
    void noteOn(int32_t delta, int note, int velocity = 100) { midi(delta, 0x90, note, velocity); }
    void noteOff(int32_t delta, int note) { midi(delta, 0x80, note, 0); }
    void controller(int32_t delta, int number, int value, int channel = 0) { midi(delta, 0xB0 | channel, number, value); }
    // Sends the queued events and runs one block through processReplacing.
    void process(int32_t frames);
    void processFor(int64_t totalFrames, int32_t blockFrames);

    std::array<std::vector<float>, 2> input, output;
    int64_t blockStart = 0;

    std::vector<SentEvent> sent;
    std::vector<HostCall> automations;
    std::vector<int32_t> beginEdits, endEdits;
    int updateDisplays = 0;
    int processEventsCalls = 0;
    int timeRequests = 0;
    int32_t lastTimeFilter = 0;

    std::vector<SentEvent> notesOnly() const;

    // Called with every call the plug-in makes, before it is answered.
    std::function<void(int32_t opcode, int32_t index)> onCall;

private:
    static intptr_t callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);
    intptr_t answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    AEffect* fx = nullptr;
    double bpm = 120.0;
    bool playing = false;
    std::vector<VstMidiEvent> pending;
    std::vector<VstEvent*> pendingPointers;
    std::vector<char> eventList;
};

// Note-on/off pairs read back from the events a plug-in sent.
struct PlayedNote {
    int note;
    int velocity;
    int64_t on;
    int64_t off;  // -1 while still sounding
};
std::vector<PlayedNote> pairNotes(const std::vector<TestHost::SentEvent>& events);
