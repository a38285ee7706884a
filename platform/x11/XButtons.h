#pragma once
#include <X11/X.h>

#include <cstdint>

namespace platform {

// X buttons 1, 2, 3 are the left, middle and right buttons; the editor numbers
// them 1 left, 2 right, 3 middle. 0 for any other button.
inline int32_t editorButton(unsigned xButton) {
    switch (xButton) {
        case Button1: return 1;
        case Button3: return 2;
        case Button2: return 3;
        default: return 0;
    }
}

}  // namespace platform
