#pragma once
#include <cstdint>

#include "plugcore/ParamRegistry.h"

// Indices of the arpeggiator's parameters. 3 to 10 are spare slots.
namespace ArpParams {
constexpr int32_t kPatternSelect = 0;
constexpr int32_t kStepDivision = 1;
constexpr int32_t kGate = 2;
constexpr int32_t kFirstSpare = 3;
constexpr int32_t kLastSpare = 10;
constexpr int32_t kSteps = 11;
constexpr int32_t kSlots = 32;
constexpr int32_t kSeq = kSteps + 1;     // 12: note masks of slots 0 to 31
constexpr int32_t kTie = kSeq + kSlots;  // 44: tie masks
constexpr int32_t kVel = kTie + kSlots;  // 76: velocities
static_assert(kVel + kSlots == static_cast<int32_t>(ParamRegistry::kCount), "the velocities are the last parameters");

// A slot's note and tie masks hold one bit a row, row 0 the lowest note.
constexpr int32_t kRows = 8;
constexpr int32_t kMaskValues = 1 << kRows;
constexpr uint32_t kAllRows = kMaskValues - 1;
// Velocities 1 to 127.
constexpr int32_t kVelocities = 127;

constexpr float kDefaultStepDivision = 0.654f;
constexpr float kDefaultGate = 0.5f;
constexpr float kDefaultVelocity = 0.75f;
}  // namespace ArpParams
