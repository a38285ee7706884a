#include "arp/ArpEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "plugcore/MidiEventQueue.h"

namespace {

// Step numbers are 32-bit; positions outside that range, non-finite ones and
// stretches longer than any real block are garbage from the host and are not
// stepped through.
constexpr double kStepLimit = 2147483647.0;
constexpr double kMaxStepsPerStretch = 65536.0;
constexpr double kNudge = 1e-10;
// Rounding of positions stays far below this part of a sample.
constexpr double kSampleSlack = 1e-6;
static_assert(ArpParams::kRows <= MidiEventQueue::kNoteOffReserve, "every sounding row can still be ended");

bool steppable(double pos, double end) {
    return std::isfinite(pos) && std::isfinite(end) && pos > -kStepLimit && end < kStepLimit &&
           end - pos <= kMaxStepsPerStretch;
}

// False when a full queue dropped the event.
bool queue(MidiEventQueue* out, int32_t offset, uint8_t status, uint8_t note, uint8_t velocity) {
    return !out || out->push(offset, status, note, velocity);
}

}  // namespace

void ArpEngine::resetState() {
    std::memset(heldVelocity, 0, sizeof heldVelocity);
    heldCount = 0;
    std::memset(sortedHeld, kNoNote, sizeof sortedHeld);
    for (const uint8_t note : rowNote) releasePending = releasePending || note != kNoNote;
    activeTies = 0;
    inRelease = false;
    stepCounter = -1;
    // No key held since the reset: the stopped clock waits for the first one.
    idleSteps = std::numeric_limits<double>::infinity();
    rewindThreshold = 1e30;
}

void ArpEngine::noteOn(int note, int velocity) {
    const int k = note & 0x7F;
    if (heldVelocity[k] == 0) ++heldCount;
    heldVelocity[k] = static_cast<uint8_t>(velocity < 1 ? 1 : (velocity > 127 ? 127 : velocity));
}

void ArpEngine::noteOff(int note) {
    const int k = note & 0x7F;
    if (heldVelocity[k] != 0) --heldCount;
    heldVelocity[k] = 0;
}

void ArpEngine::rebuildSortedHeld() {
    int filled = 0;
    for (int note = 0; note < Midi::kNoteCount && filled < ArpParams::kRows; ++note)
        if (heldVelocity[note]) sortedHeld[filled++] = static_cast<uint8_t>(note);
    while (filled < ArpParams::kRows) sortedHeld[filled++] = kNoNote;
}

void ArpEngine::releaseAllRows(int32_t offset, MidiEventQueue* out) {
    for (uint8_t& note : rowNote) {
        if (note != kNoNote) queue(out, offset, Midi::kNoteOff, note, kNoteOffVelocity);
        note = kNoNote;
    }
    releasePending = false;
}

void ArpEngine::startStep(uint32_t slot, int32_t offset, MidiEventQueue* out) {
    uint8_t wanted[ArpParams::kRows];
    bool tieKept = false;
    for (int r = 0; r < ArpParams::kRows; ++r) {
        const uint8_t bit = static_cast<uint8_t>(1u << r);
        if (!(pattern.noteMask[slot] & bit)) {
            wanted[r] = kNoNote;
        } else if (tieHolds(r, bit)) {
            wanted[r] = rowNote[r];  // a tie keeps the old pitch
            tieKept = true;
        } else {
            wanted[r] = sortedHeld[r];
        }
        if (rowNote[r] != wanted[r] && rowNote[r] != kNoNote)
            queue(out, offset, Midi::kNoteOff, rowNote[r], kNoteOffVelocity);
    }
    // A tied row can hold the note another row now wants: the note sounds
    // once, kept by the row already playing it (or the lowest row). A row
    // left out this way was not playing that note, so the note-offs above
    // stand. Without a tie the held notes are distinct.
    for (int r = 0; tieKept && r < ArpParams::kRows; ++r) {
        if (wanted[r] == kNoNote) continue;
        for (int q = 0; q < ArpParams::kRows; ++q) {
            if (q == r || wanted[q] != wanted[r]) continue;
            const bool qKeeps = rowNote[q] == wanted[q] || (rowNote[r] != wanted[r] && q < r);
            if (qKeeps) {
                wanted[r] = kNoNote;
                break;
            }
        }
    }
    for (int r = 0; r < ArpParams::kRows; ++r) {
        if (rowNote[r] == wanted[r]) continue;
        // A note-on the full queue dropped leaves the row silent, so no
        // note-off follows for it.
        const bool sent = wanted[r] == kNoNote || queue(out, offset, Midi::kNoteOn, wanted[r], pattern.velocity[slot]);
        rowNote[r] = sent ? wanted[r] : kNoNote;
    }
}

void ArpEngine::releaseStep(uint32_t slot, int32_t offset, MidiEventQueue* out, bool gatePoint) {
    for (int r = 0; r < ArpParams::kRows; ++r) {
        const uint8_t bit = static_cast<uint8_t>(1u << r);
        if (rowNote[r] == kNoNote) continue;
        const bool tied = (activeTies & bit) && (pattern.noteMask[slot] & bit);
        if (tied && (!gatePoint || tieHolds(r, bit))) continue;
        queue(out, offset, Midi::kNoteOff, rowNote[r], kNoteOffVelocity);
        rowNote[r] = kNoNote;
    }
}

bool ArpEngine::run(double quarterPosition, double quartersPerSample, int32_t frames, MidiEventQueue* out) {
    const double stepsPerBeat = pattern.stepsPerBeat;
    double pos = quarterPosition * stepsPerBeat;
    const double stepsPerSample = quartersPerSample * stepsPerBeat;
    const double blockSteps = frames * stepsPerSample;
    // Computed as the framework's clock computes the next stretch's start.
    const double end = (quarterPosition + frames * quartersPerSample) * stepsPerBeat;
    if (releasePending) releaseAllRows(0, out);

    if (steppable(pos, end) && frames > 0 && stepsPerSample > 0.0) {
        // Less than half a sample back is rounding, not a rewind.
        if (pos < rewindThreshold - 0.5 * stepsPerSample) {
            stepCounter = -1;
            rewindThreshold = end;
        }
        const double start = pos;
        const double samplesPerStep = 1.0 / stepsPerSample;
        const double lastSample = frames - 1;
        int32_t at = 0;
        for (;;) {
            const int32_t n = static_cast<int32_t>(pos);
            const bool isNew = n != stepCounter;
            stepCounter = n;
            if (isNew) rebuildSortedHeld();
            const double frac = pos - n;
            const uint32_t slot = static_cast<uint32_t>(n) % static_cast<uint32_t>(pattern.length);
            double point;
            if (frac < pattern.gate) {
                if (isNew) startStep(slot, at, out);
                activeTies = pattern.tieMask[slot];
                inRelease = false;
                point = pattern.gate < 1.0 ? n + pattern.gate : n + 1.0;
            } else {
                releaseStep(slot, at, out, isNew || !inRelease);
                inRelease = true;
                if (isNew) activeTies = pattern.tieMask[slot];
                point = n + 1.0;
            }
            // Each event point is stamped at the first sample at or after it,
            // measured from the stretch start; one at or past the end
            // belongs to the next stretch.
            const double sample = (point - start) * samplesPerStep - kSampleSlack;
            if (!(sample <= lastSample)) break;
            const double next = point + kNudge;
            if (!(next > pos)) break;  // no progress possible at this magnitude
            pos = next;
            int32_t first = static_cast<int32_t>(sample);
            if (first < sample) ++first;
            at = std::max(at, first);
        }
    }

    std::memcpy(displayState.heldNotes, sortedHeld, sizeof sortedHeld);
    std::memcpy(displayState.rowNotes, rowNote, sizeof rowNote);
    displayState.currentStep =
        static_cast<uint8_t>(static_cast<uint32_t>(stepCounter) % static_cast<uint32_t>(pattern.length));
    displayState.valid = 1;

    if (heldCount != 0)
        idleSteps = 0.0;
    else if (std::isfinite(blockSteps))
        idleSteps += blockSteps;
    return stepsPerBeat * 4.0 > idleSteps;
}
