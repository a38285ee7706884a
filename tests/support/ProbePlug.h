#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "LoadedPlug.h"
#include "plugcore/Plug.h"

// A Plug whose hooks record what the framework hands them, for tests of the
// block path and of MIDI input. Parameter 0 is named "probe" with label "%".
class ProbePlug : public Plug {
public:
    struct Segment {
        int32_t frames;
        bool paramsChanged;
        TimeRecord time;
        double firstInput;
        double* output;
    };
    struct Call {
        std::string what;
        int a;
        float b;
        bool operator==(const Call&) const = default;
    };

    ProbePlug();

    static ProbePlug* of(AEffect* effect) { return &loadedPlug<ProbePlug>(effect); }
    static AEffect* entry(audioMasterCallback audioMaster);

    std::vector<Segment> segments;
    std::vector<Call> calls;  // noteOn, noteOff, forward, reset, prepare
    bool keepClock = false;
    int32_t eventsPerSegment = 0;  // queued at offset 0 of each segment

protected:
    void prepare() override { calls.push_back({"prepare", 0, 0}); }
    void resetState() override { calls.push_back({"reset", 0, 0}); }
    bool processBlock(bool paramsChanged, const TimeRecord& time, double** inputs, double** outputs,
                      int32_t frames) override;
    void formatParameter(int32_t index, char* text, float value) override;
    void noteOn(int note, int velocity) override { calls.push_back({"noteOn", note, float(velocity)}); }
    void noteOff(int note, int velocity) override { calls.push_back({"noteOff", note, float(velocity)}); }
    void forwardController(uint16_t key, float value) override { calls.push_back({"forward", key, value}); }
};
