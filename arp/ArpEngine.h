#pragma once
#include <cstdint>

#include "arp/CookedPattern.h"
#include "arp/DisplayState.h"
#include "plugcore/Midi.h"

class MidiEventQueue;

// Plays the held notes through the cooked pattern. Runs on the audio thread:
// fixed-size state, no allocation, no waiting. Positions are counted in steps
// and the loop moves from event point to event point (step start, gate
// point), stamping each event on the first sample at or after its point.
class ArpEngine {
public:
    static constexpr uint8_t kNoNote = 0xFF;
    static constexpr uint8_t kNoteOffVelocity = 100;

    ArpEngine() { resetState(); }

    // Forgets held keys and the running step; the notes still sounding get
    // their note-offs at the start of the next run.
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
    void releaseAllRows(int32_t offset, MidiEventQueue* out);
    // A tie holds a row's note only while its key is held.
    bool tieHolds(int row, uint8_t bit) const {
        return (activeTies & bit) && rowNote[row] != kNoNote && heldVelocity[rowNote[row]] != 0;
    }
    void startStep(uint32_t slot, int32_t offset, MidiEventQueue* out);
    // `gatePoint`: the first visit of this step's release part, where a tie
    // whose key was released lets its note go; later visits keep what it kept.
    void releaseStep(uint32_t slot, int32_t offset, MidiEventQueue* out, bool gatePoint);

    uint8_t heldVelocity[Midi::kNoteCount];
    int32_t heldCount;
    uint8_t sortedHeld[ArpParams::kRows];
    uint8_t rowNote[ArpParams::kRows] = {kNoNote, kNoNote, kNoNote, kNoNote, kNoNote, kNoNote, kNoNote, kNoNote};
    bool releasePending = false;  // a reset asked for note-offs of the sounding rows
    int32_t stepCounter;
    uint8_t activeTies = 0;
    bool inRelease = false;  // the release part of the current step was visited
    double rewindThreshold;
    double idleSteps;
    CookedPattern pattern;
    DisplayState displayState{};
};
