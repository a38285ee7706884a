// The block path: audio in and out, the host's transport, cutting the block at
// the offsets of incoming events, and handing generated events to the host.
#include "plugcore/Plug.h"

namespace {

constexpr double kMaxTempo = 1e6;

double sanitize(double x) {
    if (x != x) return 0.0;
    if (x < -1e10) return -1e10;
    if (x > 1e10) return 1e10;
    return x;
}

}  // namespace

int32_t Plug::processEvents(VstEvents* events) {
    pendingEvents = events;
    return 1;
}

void Plug::processReplacing(float** inputs, float** outputs, int32_t frames) {
    processFloat(inputs, outputs, frames, false);
}

void Plug::process(float** inputs, float** outputs, int32_t frames) { processFloat(inputs, outputs, frames, true); }

void Plug::processFloat(float** inputs, float** outputs, int32_t frames, bool accumulate) {
    if (frames < 0 || frames > blockSize) return;
    for (int c = 0; c < kChannels; ++c)
        for (int32_t i = 0; i < frames; ++i)
            doubleInputs[c][i] = inputs && inputs[c] ? static_cast<double>(inputs[c][i]) : 0.0;
    processDoubleReplacing(doubleInputs, doubleOutputs, frames);
    for (int c = 0; c < kChannels; ++c) {
        if (!outputs || !outputs[c]) continue;
        for (int32_t i = 0; i < frames; ++i)
            outputs[c][i] = static_cast<float>(doubleOutputs[c][i]) + (accumulate ? outputs[c][i] : 0.0f);
    }
}

void Plug::processDoubleReplacing(double** inputs, double** outputs, int32_t frames) {
    if (frames < 0 || frames > blockSize) return;
    needsSync = true;
    for (int c = 0; c < kChannels; ++c)
        for (int32_t i = 0; i < frames; ++i)
            doubleInputs[c][i] = inputs && inputs[c] ? sanitize(inputs[c][i]) : 0.0;

    float tempo = 120.0f;
    bool playing = false;
    if (const VstTimeInfo* time = getTimeInfo(vst::kVstTransportPlaying | vst::kVstPpqPosValid | vst::kVstTempoValid)) {
        // A tempo that is not a plausible positive number is treated as absent.
        if ((time->flags & vst::kVstTempoValid) && time->tempo > 0.0 && time->tempo <= kMaxTempo)
            tempo = static_cast<float>(time->tempo);
        playing = time->flags & vst::kVstTransportPlaying;
        if (playing && (time->flags & vst::kVstPpqPosValid)) {
            songPosition = time->ppqPos;
            samplePosition = time->samplePos;
        }
    }
    if (outputEvents) outputEvents->clear();

    hostDoubleOutputs = outputs;
    walkEvents(frames, tempo, playing);
    hostDoubleOutputs = nullptr;

    if (outputEvents && outputEvents->size() > 0) sendVstEventsToHost(outputEvents->asVstEvents());
    pendingEvents = nullptr;
}

void Plug::walkEvents(int32_t frames, float tempo, bool playing) {
    int32_t start = 0;
    const VstEvents* events = pendingEvents;
    if (events && events->numEvents > 0) {
        int32_t i = 0;
        const auto deltaOf = [events](int32_t k) { return events->events[k] ? events->events[k]->deltaFrames : 0; };
        if (deltaOf(0) == 0) applyEventGroup(i);
        while (i < events->numEvents) {
            const int32_t t = deltaOf(i);
            if (t > frames) {
                while (i < events->numEvents) applyEventGroup(i);
                break;
            }
            if (t > start) {
                runSegment(start, t, tempo, playing);
                start = t;
            }
            applyEventGroup(i);
        }
    }
    if (start < frames) runSegment(start, frames, tempo, playing);
}

void Plug::applyEventGroup(int32_t& i) {
    const VstEvents* events = pendingEvents;
    const VstEvent* first = events->events[i];
    const int32_t t = first ? first->deltaFrames : 0;
    do {
        const VstEvent* e = events->events[i];
        if (e && e->type == vst::kVstMidiType) applyMidiEvent(*reinterpret_cast<const VstMidiEvent*>(e));
        ++i;
    } while (i < events->numEvents && (!events->events[i] || events->events[i]->deltaFrames <= t));
}

void Plug::runSegment(int32_t start, int32_t end, float tempo, bool playing) {
    const int32_t len = end - start;
    for (int c = 0; c < kChannels; ++c) {
        segmentInputs[c] = doubleInputs[c] + start;
        segmentOutputs[c] = hostDoubleOutputs && hostDoubleOutputs[c] ? hostDoubleOutputs[c] + start : nullptr;
    }
    const bool paramsChanged = needsSync ? syncParams() : false;
    needsSync = false;

    const double rate = sampleRate;
    const TimeRecord time{tempo, songPosition, tempo / (rate * 60.0), rate, samplePosition, samplePosition / rate};
    const int32_t first = outputEvents ? outputEvents->size() : 0;
    const bool keep = processBlock(paramsChanged, time, segmentInputs, segmentOutputs, len);
    if (keep || playing) {
        songPosition += static_cast<float>(len) * tempo / (sampleRate * 60.0f);
        samplePosition += len;
    } else {
        songPosition = 0.0;
        samplePosition = 0.0;
    }
    if (outputEvents) outputEvents->shiftFrom(first, start);
}
