#pragma once
#include <cstdint>
#include <ostream>

#include "platform/MouseButton.h"

// Test logs and failure messages name the button.
namespace platform {
inline std::ostream& operator<<(std::ostream& out, MouseButton button) {
    switch (button) {
        case MouseButton::Left: return out << "left";
        case MouseButton::Right: return out << "right";
        case MouseButton::Middle: return out << "middle";
    }
    return out << "button " << static_cast<int32_t>(button);
}
}  // namespace platform
