/*
 * Re-posts a wheel movement, in notches, as a WM_MOUSEWHEEL to this module's window under the
 * pointer.
 */
#include "platform/MouseWheel.h"

#include <windows.h>

#include <cstdint>

#include "platform/win32/ModuleHandle.h"

namespace platform {

bool forwardMouseWheel(float notches) {
    POINT pointer{};
    if (!GetCursorPos(&pointer)) return false;
    HWND window = WindowFromPoint(pointer);
    if (!window) return false;
    // Windows made by other modules don't get the message, and false is returned.
    if (reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)) != moduleHandle()) return false;
    auto down = [](int key) { return GetAsyncKeyState(key) < 0; };
    const WPARAM keys = (down(VK_CONTROL) ? MK_CONTROL : 0) + (down(VK_SHIFT) ? MK_SHIFT : 0);
    // One notch is 120 units, placed in the high word; for example -0.5 notches gives -60.
    const auto delta = static_cast<WPARAM>(static_cast<int32_t>(notches * 120.0f)) << 16;
    // Screen position packed with x in the low word and y in the high word.
    const LPARAM position = (static_cast<LPARAM>(pointer.y) << 16) | (pointer.x & 0xFFFF);
    PostMessageA(window, WM_MOUSEWHEEL, keys + delta, position);
    return true;
}

}  // namespace platform
