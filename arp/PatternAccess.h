#pragma once
#include <cstdint>

#include "arp/ArpParams.h"

namespace WispNUT {
class IPlugData;
}

// A pattern's parameters as the editor reads and writes them: the length,
// the note and tie masks of the 32 slots and their velocities. Every write is
// a whole host edit gesture (begin, value, end), so hosts record it.
class PatternAccess {
public:
    // `baseParam` is the index of the pattern's "steps" parameter.
    PatternAccess(WispNUT::IPlugData& data, int32_t baseParam) : data(data), base(baseParam) {}

    // Length - 1, 0 to 31.
    uint32_t length() const;
    void setLength(uint32_t lengthMinusOne);
    // Byte k of the pattern: note masks of slots 0 to 31, then tie masks.
    uint8_t bits(int32_t k) const;
    uint8_t noteMask(int32_t slot) const { return bits(slot); }
    uint8_t tieMask(int32_t slot) const { return bits(ArpParams::kSlots + slot); }
    float velocity(int32_t slot) const;
    // Masks keep only their row bits.
    void setNoteMask(int32_t slot, uint32_t mask);
    void setTieMask(int32_t slot, uint32_t mask);
    void setVelocity(int32_t slot, float value);

private:
    float read(int32_t index) const;
    void write(int32_t index, float value);

    WispNUT::IPlugData& data;
    int32_t base;
};
