#pragma once
#include <cstdint>

// A native window as the platform knows it: on X11 the window id and the
// display connection it belongs to; on Windows the HWND (connection unused).
namespace platform {

struct NativeWindow {
    uintptr_t handle = 0;
    void* connection = nullptr;
};

}  // namespace platform
