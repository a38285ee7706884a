#include "arp/PatternAccess.h"

#include <algorithm>
#include <cmath>

#include "nut/IPlugData.h"

namespace {

// floor(value * steps), kept to 0 .. steps - 1 (a value that is not a number
// reads as 0).
uint32_t stepOf(float value, uint32_t steps) {
    const float scaled = std::floor(value * static_cast<float>(steps));
    if (!(scaled > 0.0f)) return 0;
    return std::min(static_cast<uint32_t>(std::min(scaled, static_cast<float>(steps))), steps - 1);
}

}  // namespace

float PatternAccess::read(int32_t index) const { return data.getValue(index, nullptr); }

void PatternAccess::write(int32_t index, float value) {
    data.setEditing(index, true);
    data.setValue(index, value);
    data.setEditing(index, false);
}

uint32_t PatternAccess::length() const { return stepOf(read(base), 32); }

void PatternAccess::setLength(uint32_t lengthMinusOne) {
    write(base, (static_cast<float>(std::min(lengthMinusOne, 31u)) + 0.5f) / 32.0f);
}

uint8_t PatternAccess::bits(int32_t k) const { return static_cast<uint8_t>(stepOf(read(base + 1 + k), 256)); }

float PatternAccess::velocity(int32_t slot) const { return read(base + 65 + slot); }

void PatternAccess::setNoteMask(int32_t slot, uint32_t mask) {
    write(base + 1 + slot, (static_cast<float>(mask & 0xFF) + 0.5f) / 256.0f);
}

void PatternAccess::setTieMask(int32_t slot, uint32_t mask) {
    write(base + 33 + slot, (static_cast<float>(mask & 0xFF) + 0.5f) / 256.0f);
}

void PatternAccess::setVelocity(int32_t slot, float value) { write(base + 65 + slot, value); }
