// MIDI input: notes with the sustain pedal, program changes, controllers that
// drive mapped parameters, teach a mapping, or are passed on to the engine.
#include <cstring>

#include "plugcore/ControllerKey.h"
#include "plugcore/Midi.h"
#include "plugcore/Plug.h"

namespace {

// Maps controller values 0..127 onto 0..1.
constexpr float kPlainScale = 0.007874016f;    // 1/127
// For centred parameters 64 is folded onto 63, so both give 63 * (1/126) = 0.5 exactly; 0 gives 0
// and 127 gives 126/126 = 1.
constexpr float kCentredScale = 0.007936508f;  // 1/126
// No 7-bit velocity can equal 0xFF, so it marks a key with no release waiting for the pedal.
constexpr uint8_t kNoRelease = 0xFF;
constexpr int kDefaultReleaseVelocity = 100;

// Controllers that belong to a longer message (bank select, parameter numbers
// and their data) are neither mapped nor passed on.
bool partOfLongerMessage(int c) {
    using namespace Midi::Controller;
    const bool dataEntry = c == kDataEntry || c == kDataEntryLsb || c == kDataIncrement || c == kDataDecrement;
    const bool parameterNumber = c >= kNrpnLsb && c <= kRpnMsb;
    return c == kBankSelect || (c >= kFirstLsb && c <= kLastLsb) || dataEntry || parameterNumber;
}

}  // namespace

void Plug::applyMidiEvent(const PendingEvents::Event& event) {
    const int status = event.status;
    // Data bytes are 7-bit; a malformed event must not index past the tables.
    const int d1 = event.data1 & 0x7F;
    const int d2 = event.data2 & 0x7F;
    switch (status & Midi::kStatusMask) {
        case Midi::kNoteOff:
            // While the pedal is down the release is only remembered, with its velocity, and
            // played when the pedal lifts.
            if (sustain)
                deferredRelease[d1] = static_cast<uint8_t>(d2);
            else
                noteOff(d1, d2);
            break;
        case Midi::kNoteOn:
            // A note-on with velocity 0 acts as a note-off at velocity 100. A real note-on clears
            // any pending release for its key, so lifting the pedal does not cut the retriggered
            // note.
            if (d2 != 0) {
                noteOn(d1, d2);
                deferredRelease[d1] = kNoRelease;
            } else if (sustain) {
                deferredRelease[d1] = kDefaultReleaseVelocity;
            } else {
                noteOff(d1, kDefaultReleaseVelocity);
            }
            break;
        case Midi::kControlChange:
            applyController(d1, d2);
            break;
        case Midi::kProgramChange:
            // Dropped while the host's thread switches or loads programs: its
            // program wins, as if it had come later.
            if (trySwitchProgram(d1 % kNumPrograms)) updateDisplay();
            break;
        default:
            break;
    }
}

void Plug::applyController(int c, int v) {
    using namespace Midi::Controller;
    if (partOfLongerMessage(c)) return;
    if (c == kSustain) {
        if (v >= kSwitchOn) {
            sustain = true;
            return;
        }
        // Each remembered release is cleared before its noteOff, so every key is released once, at
        // its stored velocity.
        if (sustain) {
            for (int note = 0; note < Midi::kNoteCount; ++note) {
                if (deferredRelease[note] == kNoRelease) continue;
                const int velocity = deferredRelease[note];
                deferredRelease[note] = kNoRelease;
                noteOff(note, velocity);
            }
        }
        sustain = false;
        return;
    }
    if (c == kAllSoundOff) {
        resetState();
        return;
    }
    // These two are ignored, neither mapped nor forwarded.
    if (c == kResetAllControllers || c == kLocalControl) return;
    // Every controller from kAllNotesOff upward releases all keys, lifts the pedal and clears all
    // pending releases. memset works because each entry is one byte.
    if (c >= kAllNotesOff) {
        for (int note = 0; note < Midi::kNoteCount; ++note) noteOff(note, kDefaultReleaseVelocity);
        sustain = false;
        std::memset(deferredRelease, kNoRelease, sizeof deferredRelease);
        return;
    }

    const int32_t key = ControllerKey::fromController(c);
    // The exchange clears learnIndex only if it still holds the learned index, so a startLearning
    // for another parameter made meanwhile is not wiped out.
    int32_t learning = learnIndex.load(std::memory_order_acquire);
    if (learning != -1) {
        registry.assignMapping(learning, key);
        const int32_t learned = learning;
        learnIndex.compare_exchange_strong(learning, -1, std::memory_order_acq_rel);
        // After the learn has ended, so the editor draws it ended.
        if (notifier) notifier->mappingLearned(learned);
    }
    // The same controller then drives its mapped parameter at once, the just-learned one included;
    // needsSync makes the next segment pick the value up.
    const int32_t mapped = registry.findMapped(key);
    if (mapped >= 0) {
        const bool centred = registry[mapped].flags & ParamRecord::kCentred;
        const float value = centred ? static_cast<float>(v <= 63 ? v : v - 1) * kCentredScale
                                    : static_cast<float>(v) * kPlainScale;
        registry.storeValue(mapped, value);
        needsSync = true;
        return;
    }
    // Controllers with no mapping go to the engine under their key, scaled to 0..1.
    forwardController(static_cast<uint16_t>(key), static_cast<float>(v) * kPlainScale);
}

void Plug::startLearning(int32_t index) {
    if (registry.contains(index)) learnIndex.store(index, std::memory_order_release);
}

void Plug::unlearn(int32_t index) {
    // Clears this parameter's mapping if the index is valid, and ends any learn in progress,
    // whichever parameter it was for.
    if (registry.contains(index)) registry[index].mapping.store(-1, std::memory_order_relaxed);
    learnIndex.store(-1, std::memory_order_release);
}

void Plug::cancelLearning() { learnIndex.store(-1, std::memory_order_release); }

int32_t Plug::mappingOf(int32_t index) const {
    return registry.contains(index) ? registry[index].mapping.load(std::memory_order_relaxed) : -1;
}

bool Plug::mappedController(int32_t index, int32_t& channel, int32_t& controller) const {
    const int32_t key = mappingOf(index);
    if (key == ControllerKey::kNone) return false;
    channel = ControllerKey::channelOf(key);
    controller = ControllerKey::controllerOf(key);
    return true;
}

bool Plug::isLearning(int32_t index) const { return index == learnIndex.load(std::memory_order_relaxed); }
