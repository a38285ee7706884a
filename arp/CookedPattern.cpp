/*
 * Decodes the synced parameter values into the pattern the engine plays; it runs when parameters
 * change or the program switches.
 */
#include "arp/CookedPattern.h"

#include <cmath>

#include "arp/StepDivision.h"
#include "plugcore/ParamRegistry.h"
#include "plugcore/ParamScale.h"

namespace {

float syncedValue(const ParamRegistry& registry, int32_t index) {
    // An index the registry lacks reads as 0, and a negative cooked value counts by its magnitude.
    return registry.contains(index) ? std::fabs(registry[index].cooked) : 0.0f;
}

}  // namespace

CookedPattern CookedPattern::fromSynced(const ParamRegistry& registry) {
    using namespace ArpParams;
    CookedPattern p;
    for (int32_t i = 0; i < kSlots; ++i) {
        p.noteMask[i] = static_cast<uint8_t>(decodeStep(syncedValue(registry, kSeq + i), kMaskValues));
        p.tieMask[i] = static_cast<uint8_t>(decodeStep(syncedValue(registry, kTie + i), kMaskValues)) & p.noteMask[i];
        p.velocity[i] = static_cast<uint8_t>(decodeStep(syncedValue(registry, kVel + i), kVelocities) + 1);
    }
    // Length and velocity add one, so a pattern has at least one step and no note plays at
    // velocity 0.
    p.length = decodeStep(syncedValue(registry, kSteps), kSlots) + 1;
    p.gate = syncedValue(registry, kGate);
    p.stepsPerBeat = kStepDivisions[decodeStep(syncedValue(registry, kStepDivision), kStepDivisionCount)].stepsPerBeat;
    return p;
}
