/*
 * Carries out the grid menu's whole-pattern commands through PatternAccess, so every change
 * becomes a recorded parameter edit. run switches on the id. Copy and paste move the masks,
 * velocities and length through the process-wide clipboard under its mutex. The random generators
 * draw from a Random15, and rotations move bits between rows or masks between slots.
 */
#include "arp/PatternCommands.h"

#include <mutex>

#include "arp/ArpParams.h"
#include "arp/PatternAccess.h"
#include "arp/PatternClipboard.h"
#include "arp/Random15.h"

namespace PatternCommands {

const MenuEntry kMenu[] = {
    {"&Clear", kClear},
    {"Clear ties", kClearTies},
    {"Reset velocities", kResetVelocities},
    {nullptr, 0},
    {"C&opy", kCopy},
    {"&Paste", kPaste},
    {nullptr, 0},
    {"Rotate &up", kRotateUp},
    {"Rotate &down", kRotateDown},
    {"Rotate &left", kRotateLeft},
    {"Rotate &right", kRotateRight},
    {nullptr, 0},
    {"Random &bass", kRandomBass},
    {"Random &mono", kRandomMono},
    {"Random &sparse", kRandomSparse},
    {"Random d&ense", kRandomDense},
    {"Random &gates", kRandomGates},
    {nullptr, 0},
    {"Randomize &ties", kRandomizeTies},
    {"Randomize &velocities", kRandomizeVelocities},
};
// Counts the separators too: 20 entries.
const int kMenuSize = sizeof kMenu / sizeof kMenu[0];

namespace {

using ArpParams::kAllRows;
using ArpParams::kDefaultVelocity;
using ArpParams::kRows;
using ArpParams::kSlots;

void setMasks(PatternAccess& pattern, int32_t slot, uint32_t tie, uint32_t note) {
    // Tie mask first, then note mask; editCell writes in the same order.
    pattern.setTieMask(slot, tie);
    pattern.setNoteMask(slot, note);
}

void copy(PatternAccess& pattern) {
    PatternClipboard& clipboard = PatternClipboard::shared();
    const std::lock_guard<std::mutex> hold(clipboard.lock);
    // length() is already length minus one, 0 to 31, so it fits the byte.
    clipboard.length = static_cast<uint8_t>(pattern.length());
    for (int32_t i = 0; i < kSlots; ++i) {
        clipboard.noteMasks[i] = pattern.noteMask(i);
        clipboard.tieMasks[i] = pattern.tieMask(i);
        clipboard.velocities[i] = pattern.velocity(i);
    }
}

void paste(PatternAccess& pattern) {
    PatternClipboard& clipboard = PatternClipboard::shared();
    // The lock is held for the whole paste, across all 97 parameter writes.
    const std::lock_guard<std::mutex> hold(clipboard.lock);
    pattern.setLength(clipboard.length);
    for (int32_t i = 0; i < kSlots; ++i) {
        pattern.setNoteMask(i, clipboard.noteMasks[i]);
        pattern.setTieMask(i, clipboard.tieMasks[i]);
        pattern.setVelocity(i, clipboard.velocities[i]);
    }
}

// Walks up from row `from`, stopping at a row where the random bit `bit` is
// clear; -1 past the top row.
int32_t walkUp(Random15& random, int32_t from, int bit) {
    // Example: if bit() is true for rows 0 and 1 and false at row 2, the walk returns 2; eight
    // true draws from row 0 return -1.
    for (int32_t row = from; row < kRows; ++row)
        if (!random.bit(bit)) return row;
    return -1;
}

void randomBass(PatternAccess& pattern, Random15& random) {
    for (int32_t i = 0; i < kSlots; ++i) {
        const int32_t row = walkUp(random, 0, 3);
        // A walk past the top leaves this slot's masks as they were.
        if (row < 0) continue;
        const uint32_t bit = 1u << row;
        // At most one row a slot; the tie, when drawn, is on that same row.
        setMasks(pattern, i, random.oneInFour() ? bit : 0, bit);
    }
}

void randomMono(PatternAccess& pattern, Random15& random) {
    for (int32_t i = 0; i < kSlots; ++i) {
        const uint32_t bit = 1u << (random.next() % kRows);
        setMasks(pattern, i, random.oneInFour() ? bit : 0, bit);
    }
}

void randomSparse(PatternAccess& pattern, Random15& random) {
    for (int32_t i = 0; i < kSlots; ++i) {
        uint32_t note = 0, tie = 0;
        for (int32_t attempt = 0; attempt < 4; ++attempt) {
            // Attempt k starts its walk at row k, and a set bit(1) after any attempt ends the
            // slot, so a slot gets at most four rows.
            const int32_t row = walkUp(random, attempt, 1);
            if (row >= 0) {
                note |= 1u << row;
                if (random.oneInFour()) tie |= 1u << row;
            }
            if (random.bit(1)) break;
        }
        setMasks(pattern, i, tie, note);
    }
}

void randomDense(PatternAccess& pattern, Random15& random) {
    for (int32_t i = 0; i < kSlots; ++i) {
        // The low eight bits of one draw are the notes; the tie mask is those notes ANDed with a
        // second draw.
        const auto note = static_cast<uint32_t>(random.next()) & kAllRows;
        setMasks(pattern, i, note & static_cast<uint32_t>(random.next()), note);
    }
}

void randomGates(PatternAccess& pattern, Random15& random) {
    for (int32_t i = 0; i < kSlots; ++i) {
        // Every row or none; ties on all rows only when the slot plays.
        const uint32_t all = random.bit(0) ? kAllRows : 0;
        setMasks(pattern, i, all & (random.bit(0) ? kAllRows : 0), all);
    }
}

void rotateRows(PatternAccess& pattern, bool up) {
    constexpr int32_t kTop = kRows - 1;
    // Up moves each bit one row higher, with row 7 wrapping to row 0, so 0x81 becomes 0x03; down
    // wraps row 0 to row 7, so 0x81 becomes 0xC0.
    auto rotate = [up](uint32_t m) { return (up ? (m << 1) | (m >> kTop) : (m << kTop) | (m >> 1)) & kAllRows; };
    for (int32_t i = 0; i < kSlots; ++i) {
        const uint32_t note = pattern.noteMask(i), tie = pattern.tieMask(i);
        setMasks(pattern, i, rotate(tie), rotate(note));
    }
}

void rotateSlots(PatternAccess& pattern, bool left) {
    // Left: slots 0 to 30 take the masks of the next slot, and slot 31 gets slot 0's; right runs
    // from 31 down, and slot 0 gets slot 31's. Velocities do not move.
    const int32_t first = left ? 0 : kSlots - 1;
    const int32_t step = left ? 1 : -1;
    const uint32_t note = pattern.noteMask(first), tie = pattern.tieMask(first);
    for (int32_t i = first; i != kSlots - 1 - first; i += step)
        setMasks(pattern, i, pattern.tieMask(i + step), pattern.noteMask(i + step));
    setMasks(pattern, kSlots - 1 - first, tie, note);
}

}  // namespace

void run(PatternAccess& pattern, int32_t id) {
    Random15& random = Random15::forThisThread();
    switch (id) {
        case kClear:
            // Clear also resets every velocity to the default.
            for (int32_t i = 0; i < kSlots; ++i) {
                setMasks(pattern, i, 0, 0);
                pattern.setVelocity(i, kDefaultVelocity);
            }
            break;
        case kClearTies:
            for (int32_t i = 0; i < kSlots; ++i) pattern.setTieMask(i, 0);
            break;
        case kResetVelocities:
            for (int32_t i = 0; i < kSlots; ++i) pattern.setVelocity(i, kDefaultVelocity);
            break;
        case kCopy: copy(pattern); break;
        case kPaste: paste(pattern); break;
        case kRandomBass: randomBass(pattern, random); break;
        case kRandomMono: randomMono(pattern, random); break;
        case kRandomSparse: randomSparse(pattern, random); break;
        case kRandomDense: randomDense(pattern, random); break;
        case kRandomGates: randomGates(pattern, random); break;
        case kRandomizeTies:
            // Ties land only on rows that already hold a note.
            for (int32_t i = 0; i < kSlots; ++i)
                pattern.setTieMask(i, pattern.noteMask(i) & static_cast<uint32_t>(random.next()));
            break;
        case kRandomizeVelocities:
            // The low byte maps onto 0.2 to 1.0: 0 gives 0.2, 255 gives 1.0, 128 about 0.60.
            for (int32_t i = 0; i < kSlots; ++i)
                pattern.setVelocity(i, static_cast<float>(random.next() & 0xFF) * (1.0f / 255.0f) * 0.8f + 0.2f);
            break;
        case kRotateUp: rotateRows(pattern, true); break;
        case kRotateDown: rotateRows(pattern, false); break;
        case kRotateLeft: rotateSlots(pattern, true); break;
        case kRotateRight: rotateSlots(pattern, false); break;
        default: break;
    }
}

}  // namespace PatternCommands
