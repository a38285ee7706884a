#pragma once
#include <cstdint>

// Indices of the arpeggiator's parameters. 3 to 10 are spare slots.
namespace ArpParams {
constexpr int32_t kPatternSelect = 0;
constexpr int32_t kStepDivision = 1;
constexpr int32_t kGate = 2;
constexpr int32_t kFirstSpare = 3;
constexpr int32_t kLastSpare = 10;
constexpr int32_t kSteps = 11;
constexpr int32_t kSeq = 12;  // note masks of slots 0 to 31
constexpr int32_t kTie = 44;  // tie masks
constexpr int32_t kVel = 76;  // velocities
constexpr int32_t kSlots = 32;
constexpr int32_t kRows = 8;
constexpr int32_t kCount = 108;

constexpr float kDefaultStepDivision = 0.654f;
constexpr float kDefaultGate = 0.5f;
constexpr float kDefaultVelocity = 0.75f;
}  // namespace ArpParams
