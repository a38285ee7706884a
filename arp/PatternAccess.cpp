/*
 * Maps the editor's pattern reads and writes onto parameters found at fixed offsets from the steps
 * parameter.
 */
#include "arp/PatternAccess.h"

#include <algorithm>

#include "nut/IPlugData.h"
#include "plugcore/ParamScale.h"

using namespace ArpParams;

namespace {

// Where the masks and velocities are, counted from the "steps" parameter.
constexpr int32_t kNoteMaskOffset = kSeq - kSteps;
// With steps at 11 these are 1, 33 and 65; because the tie offset is the note offset plus 32,
// bits(k) runs from the note masks straight on into the tie masks.
constexpr int32_t kTieMaskOffset = kTie - kSteps;
constexpr int32_t kVelocityOffset = kVel - kSteps;

}  // namespace

float PatternAccess::read(int32_t index) const { return data.getValue(index, nullptr); }

void PatternAccess::write(int32_t index, float value) {
    data.setEditing(index, true);
    data.setValue(index, value);
    data.setEditing(index, false);
}

uint32_t PatternAccess::length() const { return static_cast<uint32_t>(decodeStep(read(base), kSlots)); }

void PatternAccess::setLength(uint32_t lengthMinusOne) {
    constexpr auto kLongest = static_cast<uint32_t>(kSlots - 1);
    // Lengths past 31 are clamped, and the step is written as its bucket's centre value.
    write(base, bucketCentre(static_cast<int>(std::min(lengthMinusOne, kLongest)), kSlots));
}

uint8_t PatternAccess::bits(int32_t k) const {
    return static_cast<uint8_t>(decodeStep(read(base + kNoteMaskOffset + k), kMaskValues));
}

float PatternAccess::velocity(int32_t slot) const { return read(base + kVelocityOffset + slot); }

void PatternAccess::setNoteMask(int32_t slot, uint32_t mask) {
    // Bits above the eight rows are dropped before encoding.
    write(base + kNoteMaskOffset + slot, bucketCentre(static_cast<int>(mask & kAllRows), kMaskValues));
}

void PatternAccess::setTieMask(int32_t slot, uint32_t mask) {
    write(base + kTieMaskOffset + slot, bucketCentre(static_cast<int>(mask & kAllRows), kMaskValues));
}

void PatternAccess::setVelocity(int32_t slot, float value) { write(base + kVelocityOffset + slot, value); }
