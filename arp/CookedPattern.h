#pragma once
#include <cstdint>

#include "arp/ArpParams.h"

class ParamRegistry;

// The pattern as the engine plays it, decoded from the parameter values the
// last registry sync handed over.
struct CookedPattern {
    uint8_t noteMask[ArpParams::kSlots] = {};
    uint8_t tieMask[ArpParams::kSlots] = {};  // already ANDed with noteMask
    uint8_t velocity[ArpParams::kSlots] = {};
    int32_t length = ArpParams::kSlots;
    double gate = 0.5;
    double stepsPerBeat = 4.0;

    static CookedPattern fromSynced(const ParamRegistry& registry);
};
