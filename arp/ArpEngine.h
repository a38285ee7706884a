#pragma once
#include <cstdint>

#include "arp/CookedPattern.h"
#include "arp/DisplayState.h"
#include "plugcore/Midi.h"

class MidiEventQueue;

// Plays the held notes through the cooked pattern. Runs on the audio thread:
// fixed-size state, no allocation, no waiting. Positions are counted in steps
// and the loop moves from event point to event point (step start, gate
// point), stamping each event with the summed, truncated sample distances.
class ArpEngine {
public:
    static constexpr uint8_t kNoNote = 0xFF;
    static constexpr uint8_t kNoteOffVelocity = 100;

    ArpEngine() { resetState(); }

    void resetState();
    void noteOn(int note, int velocity);
    void noteOff(int note);
    void setPattern(const CookedPattern& cooked) { pattern = cooked; }
    const CookedPattern& currentPattern() const { return pattern; }

    // Steps through one stretch of `frames` samples starting at the given
    // song position; events go to `out` with offsets relative to the stretch.
    // True while the clock should keep running with the transport stopped.
    bool run(double quarterPosition, double quartersPerSample, int32_t frames, MidiEventQueue* out);

    const DisplayState& display() const { return displayState; }
    int32_t heldNoteCount() const { return heldCount; }

private:
    void rebuildSortedHeld();
    void startStep(uint32_t slot, int32_t offset, MidiEventQueue* out);
    void releaseStep(uint32_t slot, int32_t offset, MidiEventQueue* out);

    uint8_t heldVelocity[Midi::kNoteCount];
    int32_t heldCount;
    uint8_t sortedHeld[ArpParams::kRows];
    uint8_t rowNote[ArpParams::kRows];
    int32_t stepCounter;
    uint8_t activeTies = 0;
    double rewindThreshold;
    double idleSteps;
    CookedPattern pattern;
    DisplayState displayState{};
};
