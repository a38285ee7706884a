#pragma once
#include <cstdint>

// A controller mapping key: 0xB000 plus the controller number, the channel
// never kept. Stored sign-extended in 32 bits; -1 is "no mapping".
namespace ControllerKey {
constexpr int32_t kNone = -1;
constexpr int32_t fromController(int controller) { return static_cast<int16_t>(0xB000 | (controller & 0x7F)); }
constexpr int controllerOf(int32_t key) { return key & 0x7F; }
constexpr int channelOf(int32_t key) { return (key >> 8) & 0x0F; }
}  // namespace ControllerKey
