// The block path: audio in and out, the host's transport, cutting the block at
// the offsets of incoming events, and handing generated events to the host.
#include <emmintrin.h>

#include <algorithm>

#include "plugcore/Plug.h"

namespace {

// Host tempos above this are treated as absent.
constexpr double kMaxTempo = 1e6;
constexpr double kInputLimit = 1e10;
// The limit survives conversion to float, so the vector clamp uses exactly the same bounds as the
// scalar one.
static_assert(static_cast<double>(static_cast<float>(kInputLimit)) == kInputLimit);

// Host input as doubles: NaN becomes 0 and huge values are clipped, so
// nothing the host sends can poison what follows. A missing channel is
// silence. The limit is exact in single precision.
inline double sanitize(double x) { return x != x ? 0.0 : std::clamp(x, -kInputLimit, kInputLimit); }

void sanitizeInto(const double* in, double* out, int32_t frames) {
    if (!in) {
        std::fill_n(out, frames, 0.0);
        return;
    }
    for (int32_t i = 0; i < frames; ++i) out[i] = sanitize(in[i]);
}

// The float path cleans four samples at a time before widening them.
void sanitizeInto(const float* in, double* out, int32_t frames) {
    if (!in) {
        std::fill_n(out, frames, 0.0);
        return;
    }
    const __m128 low = _mm_set1_ps(static_cast<float>(-kInputLimit));
    const __m128 high = _mm_set1_ps(static_cast<float>(kInputLimit));
    int32_t i = 0;
    for (; i + 4 <= frames; i += 4) {
        __m128 x = _mm_loadu_ps(in + i);
        // cmpord yields an all-ones mask for non-NaN lanes and zero for NaN lanes, so the AND
        // turns NaN into 0.
        x = _mm_and_ps(x, _mm_cmpord_ps(x, x));
        x = _mm_min_ps(_mm_max_ps(x, low), high);
        // cvtps_pd widens only the low two lanes, so movehl brings the high two down for the
        // second store.
        _mm_storeu_pd(out + i, _mm_cvtps_pd(x));
        _mm_storeu_pd(out + i + 2, _mm_cvtps_pd(_mm_movehl_ps(x, x)));
    }
    // The 0 to 3 samples left over go through the scalar path.
    for (; i < frames; ++i) out[i] = sanitize(in[i]);
}

}  // namespace

void Plug::processReplacing(float** inputs, float** outputs, int32_t frames) {
    processFloat(inputs, outputs, frames, false);
}

// process adds the result into the host's outputs, while processReplacing overwrites them.
void Plug::process(float** inputs, float** outputs, int32_t frames) { processFloat(inputs, outputs, frames, true); }

void Plug::processFloat(float** inputs, float** outputs, int32_t frames, bool accumulate) {
    // A frame count outside 0..blockSize drops the block and leaves the outputs as they were.
    if (frames < 0 || frames > blockSize) return;
    for (int c = 0; c < kChannels; ++c) sanitizeInto(inputs ? inputs[c] : nullptr, doubleInputs[c], frames);
    // The engine writes into doubleOutputs here; output channels the host passes as null are
    // skipped when converting back.
    runBlock(doubleOutputs, frames);
    for (int c = 0; c < kChannels; ++c) {
        float* out = outputs ? outputs[c] : nullptr;
        const double* result = doubleOutputs[c];
        if (!out) continue;
        if (accumulate)
            for (int32_t i = 0; i < frames; ++i) out[i] += static_cast<float>(result[i]);
        else
            for (int32_t i = 0; i < frames; ++i) out[i] = static_cast<float>(result[i]);
    }
}

void Plug::processDoubleReplacing(double** inputs, double** outputs, int32_t frames) {
    if (frames < 0 || frames > blockSize) return;
    for (int c = 0; c < kChannels; ++c) sanitizeInto(inputs ? inputs[c] : nullptr, doubleInputs[c], frames);
    runBlock(outputs, frames);
}

void Plug::runBlock(double** outputs, int32_t frames) {
    // Forces syncParams in the first segment of every block.
    needsSync = true;
    float tempo = 120.0f;
    bool playing = false;
    HostTransport time;
    if (host && host->transport(time)) {
        // A tempo that is not a plausible positive number is treated as absent.
        if (time.tempoValid && time.tempo > 0.0 && time.tempo <= kMaxTempo) tempo = static_cast<float>(time.tempo);
        playing = time.playing;
        // Only a playing host with a valid position resets the clock anchor; otherwise the
        // position runSegment kept counting goes on.
        if (playing && time.positionValid) {
            songPosition = time.quarterPosition;
            samplePosition = time.samplePosition;
            clockAnchor = songPosition;
            clockSamples = 0;
        }
    }
    if (outputEvents) outputEvents->clear();

    // Set only while walkEvents runs, since runSegment reads the host's buffers through it.
    hostDoubleOutputs = outputs;
    walkEvents(frames, tempo, playing);
    hostDoubleOutputs = nullptr;

    if (host && outputEvents && outputEvents->size() > 0) host->sendMidi(*outputEvents);
    pendingEvents.clear();
}

// pendingEvents is taken in deltaFrames order. For frames 32 and events at 0, 10, 10 and 40: the
// group at 0 applies before any audio, samples 0..10 run, both events at 10 apply, and then the
// event at 40, past the end, applies at 10 before samples 10..32 run.
void Plug::walkEvents(int32_t frames, float tempo, bool playing) {
    int32_t start = 0;
    const int32_t count = pendingEvents.size();
    if (count > 0) {
        int32_t i = 0;
        if (pendingEvents[0].deltaFrames == 0) applyEventGroup(i, 0, frames);
        while (i < count) {
            const int32_t t = pendingEvents[i].deltaFrames;
            if (t > frames) {
                while (i < count) applyEventGroup(i, start, frames);
                break;
            }
            if (t > start) {
                runSegment(start, t, tempo, playing);
                start = t;
            }
            applyEventGroup(i, start, frames);
        }
    }
    if (start < frames) runSegment(start, frames, tempo, playing);
}

// Applies the event at i and every following one whose offset is no later, leaving i on the first
// later event. Generated events are moved to at, kept inside the block; for at 32 and frames 32
// they land on 31.
void Plug::applyEventGroup(int32_t& i, int32_t at, int32_t frames) {
    // What the events queue (forwarded controllers) leaves where they apply,
    // inside the block, so the block's events stay in time order.
    const int32_t first = outputEvents ? outputEvents->size() : 0;
    const int32_t count = pendingEvents.size();
    const int32_t t = pendingEvents[i].deltaFrames;
    do {
        if (pendingEvents[i].midi) applyMidiEvent(pendingEvents[i]);
        ++i;
    } while (i < count && pendingEvents[i].deltaFrames <= t);
    if (outputEvents && outputEvents->size() > first)
        outputEvents->shiftFrom(first, std::max(0, std::min(at, frames - 1)));
}

void Plug::runSegment(int32_t start, int32_t end, float tempo, bool playing) {
    const int32_t len = end - start;
    for (int c = 0; c < kChannels; ++c) {
        segmentInputs[c] = doubleInputs[c] + start;
        segmentOutputs[c] = hostDoubleOutputs && hostDoubleOutputs[c] ? hostDoubleOutputs[c] + start : nullptr;
    }
    // Parameters are synced only when something set needsSync, and the engine is told whether they
    // changed.
    const bool paramsChanged = needsSync ? syncParams() : false;
    needsSync = false;

    const double rate = sampleRate;
    // quartersPerSample is tempo / (rate * 60); at 120 bpm and 48000 Hz that is 120 / 2880000, or
    // one quarter note every 24000 samples.
    const TimeRecord time{tempo, songPosition, tempo / (rate * 60.0), rate, samplePosition, samplePosition / rate};
    const int32_t first = outputEvents ? outputEvents->size() : 0;
    const bool keep = processBlock(paramsChanged, time, segmentInputs, segmentOutputs, len);
    // Position advances while the engine asks to keep it or the host plays; otherwise everything
    // returns to zero.
    if (keep || playing) {
        // The position is computed as anchor plus samples counted times rate, not as a running
        // sum, and it is re-anchored whenever the rate changes.
        if (time.quartersPerSample != clockRate) {
            clockAnchor = songPosition;
            clockSamples = 0;
            clockRate = time.quartersPerSample;
        }
        clockSamples += len;
        songPosition = clockAnchor + static_cast<double>(clockSamples) * clockRate;
        samplePosition += len;
    } else {
        songPosition = 0.0;
        samplePosition = 0.0;
        clockAnchor = 0.0;
        clockSamples = 0;
    }
    // Events the engine generated carry offsets within the segment; shifting by start makes them
    // offsets within the block.
    if (outputEvents) outputEvents->shiftFrom(first, start);
}
