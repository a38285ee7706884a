#include "arp/PatternAccess.h"

#include <algorithm>

#include "nut/IPlugData.h"
#include "plugcore/ParamScale.h"

float PatternAccess::read(int32_t index) const { return data.getValue(index, nullptr); }

void PatternAccess::write(int32_t index, float value) {
    data.setEditing(index, true);
    data.setValue(index, value);
    data.setEditing(index, false);
}

uint32_t PatternAccess::length() const { return static_cast<uint32_t>(decodeStep(read(base), 32)); }

void PatternAccess::setLength(uint32_t lengthMinusOne) {
    write(base, bucketCentre(static_cast<int>(std::min(lengthMinusOne, 31u)), 32));
}

uint8_t PatternAccess::bits(int32_t k) const { return static_cast<uint8_t>(decodeStep(read(base + 1 + k), 256)); }

float PatternAccess::velocity(int32_t slot) const { return read(base + 65 + slot); }

void PatternAccess::setNoteMask(int32_t slot, uint32_t mask) {
    write(base + 1 + slot, bucketCentre(static_cast<int>(mask & 0xFF), 256));
}

void PatternAccess::setTieMask(int32_t slot, uint32_t mask) {
    write(base + 33 + slot, bucketCentre(static_cast<int>(mask & 0xFF), 256));
}

void PatternAccess::setVelocity(int32_t slot, float value) { write(base + 65 + slot, value); }
