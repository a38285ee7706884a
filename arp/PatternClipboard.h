#pragma once
#include <cstdint>
#include <mutex>

#include "arp/ArpParams.h"

// The one pattern clipboard of the process, shared by every instance of the
// plug-in in the host. Empty (all zero) until the first copy.
struct PatternClipboard {
    std::mutex lock;  // guards the fields below
    uint8_t length = 0;  // length - 1
    uint8_t noteMasks[ArpParams::kSlots] = {};
    uint8_t tieMasks[ArpParams::kSlots] = {};
    float velocities[ArpParams::kSlots] = {};

    static PatternClipboard& shared();
};
