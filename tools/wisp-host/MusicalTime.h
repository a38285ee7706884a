#pragma once

#include <cmath>
#include <cstdint>

// Conversions between musical time (quarter notes, ticks) and sample frames
// at one fixed tempo.
namespace musical_time {

inline double quartersToSamples(double quarters, double bpm, double sampleRate) {
    return quarters * 60.0 * sampleRate / bpm;
}

inline double samplesToQuarters(double samples, double bpm, double sampleRate) {
    return samples * bpm / (60.0 * sampleRate);
}

// Events go to the sample at or before their musical time, so a note played on
// a grid line is already held when a step that starts on that line begins.
inline int64_t ticksToSamples(int64_t ticks, int ppqn, double bpm, double sampleRate) {
    return static_cast<int64_t>(std::floor(quartersToSamples(static_cast<double>(ticks) / ppqn, bpm, sampleRate) + 1e-6));
}

inline int64_t samplesToTicks(int64_t samples, int ppqn, double bpm, double sampleRate) {
    return std::llround(static_cast<double>(samples) * bpm * ppqn / (60.0 * sampleRate));
}

inline double bpmFromMicrosecondsPerQuarter(double microseconds) { return 60e6 / microseconds; }

inline int microsecondsPerQuarter(double bpm) { return static_cast<int>(std::lround(60e6 / bpm)); }

}  // namespace musical_time
