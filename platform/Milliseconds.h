#pragma once
#include <cstdint>

namespace platform {

// A steady clock in milliseconds that wraps at 32 bits; compare readings by
// their unsigned difference.
uint32_t milliseconds();

}  // namespace platform
