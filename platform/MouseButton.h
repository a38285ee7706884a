#pragma once
#include <cstdint>

namespace platform {

// The mouse buttons the editor's windows report. The wheel comes as its own
// event, never as a button.
enum class MouseButton : int32_t { Left = 1, Right = 2, Middle = 3 };

}  // namespace platform
