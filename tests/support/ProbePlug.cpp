/*
 * Records what the framework hands the probe and shows it back to tests. The constructor names
 * three parameters: plain, global and centred. entry hands the host a heap VstEffect that owns a
 * new probe. Each block appends a Segment, queues eventsPerSegment note-ons and copies input to
 * output.
 */
#include "ProbePlug.h"

#include <cstdio>
#include <memory>

ProbePlug::ProbePlug() : Plug("Probe") {
    createOutputEvents();
    ParamRecord& r = paramRecords()[0];
    r.name = "probe";
    r.label = "%";
    r.flags = 0;
    paramRecords()[1].name = "global";
    paramRecords()[1].flags = ParamRecord::kGlobal;
    paramRecords()[2].name = "centred";
    paramRecords()[2].flags = ParamRecord::kCentred;
}

AEffect* ProbePlug::entry(audioMasterCallback audioMaster) {
    auto* effect = new VstEffect(audioMaster, std::make_unique<ProbePlug>());
    effect->handedToHost();
    return effect->getAeffect();
}

bool ProbePlug::processBlock(bool paramsChanged, const TimeRecord& time, double** inputs, double** outputs,
                             int32_t frames) {
    // firstInput reads inputs[0][0] only when frames > 0, so an empty segment records 0.0 without
    // touching the buffer.
    segments.push_back({frames, paramsChanged, time, frames > 0 ? inputs[0][0] : 0.0, outputs[0]});
    for (int32_t i = 0; i < eventsPerSegment; ++i) queueMidi(0, 0x90, 60 + i, 1);
    for (int c = 0; c < 2; ++c)
        if (outputs[c])
            for (int32_t i = 0; i < frames; ++i) outputs[c][i] = inputs[c][i];
    return keepClock;
}

void ProbePlug::formatParameter(int32_t, char* text, float value) {
    std::snprintf(text, kFormatTextSize, "%.6f", value);
}
