#pragma once

// Musical time of one stretch of a block, handed to the engine.
struct TimeRecord {
    double tempo;              // beats per minute
    double quarterPosition;    // song position in quarter notes at the stretch start
    double quartersPerSample;  // tempo / (sample rate * 60)
    double sampleRate;
    double samplePosition;
    double seconds;
};
static_assert(sizeof(TimeRecord) == 6 * sizeof(double));
