#pragma once
#include <X11/X.h>

#include <optional>

#include "platform/MouseButton.h"

namespace platform {

// X buttons 1, 2, 3 are the left, middle and right buttons; nothing for any
// other button.
inline std::optional<MouseButton> editorButton(unsigned xButton) {
    switch (xButton) {
        case Button1: return MouseButton::Left;
        case Button3: return MouseButton::Right;
        case Button2: return MouseButton::Middle;
        default: return std::nullopt;
    }
}

}  // namespace platform
