/*
 * Makes a top-level host window for tests and drives it with synthetic input. Pointer moves,
 * buttons, wheel notches and named keys all go through SendInput, and pump runs the thread's
 * message loop so the input is delivered. screenshot copies the client area from the screen,
 * widened over any visible popup menu, as 32-bit pixels. Closing the window destroys it, after
 * which pump returns false.
 */
#include "platform/HostWindow.h"

#include <windows.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace platform {
namespace {

constexpr char kClassName[] = "WispHostWindow";

// WM_CLOSE destroys the window at once; nothing posts WM_QUIT, so pump notices the closed window
// through IsWindow.
LRESULT CALLBACK hostProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Virtual-key codes for the X key names scripts use.
UINT virtualKey(const std::string& name) {
    static const std::map<std::string, UINT> named{
        {"Shift_L", VK_LSHIFT},  {"Shift_R", VK_RSHIFT},     {"Control_L", VK_LCONTROL}, {"Control_R", VK_RCONTROL},
        {"Alt_L", VK_LMENU},     {"Alt_R", VK_RMENU},        {"Escape", VK_ESCAPE},      {"Return", VK_RETURN},
        {"Tab", VK_TAB},         {"space", VK_SPACE},        {"BackSpace", VK_BACK},     {"Delete", VK_DELETE},
        {"Up", VK_UP},           {"Down", VK_DOWN},          {"Left", VK_LEFT},          {"Right", VK_RIGHT},
        {"Home", VK_HOME},       {"End", VK_END},
    };
    if (const auto found = named.find(name); found != named.end()) return found->second;
    // A single letter or digit maps to its upper-case character code, which is its virtual-key
    // code; "a" gives 'A'.
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0])))
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(name[0])));
    // Unknown names give 0, which key reports as false without sending anything.
    return 0;
}

class Win32HostWindow : public HostWindow {
public:
    explicit Win32HostWindow(HWND window) : window(window) {}
    ~Win32HostWindow() override {
        // The window may already be gone after a close.
        if (IsWindow(window)) DestroyWindow(window);
    }

    uintptr_t handle() const override { return reinterpret_cast<uintptr_t>(window); }

    bool pump() override {
        MSG message;
        // Drains every message queued for this thread's windows, then reports whether the host
        // window still exists.
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        return IsWindow(window) != FALSE;
    }

    void movePointer(int32_t x, int32_t y) override {
        POINT point{x, y};
        // x and y are client coordinates, turned into screen ones.
        ClientToScreen(window, &point);
        INPUT input{};
        input.type = INPUT_MOUSE;
        // Absolute moves span 0 to 65535 over the primary screen; x 959 on a 1920-wide screen
        // gives 959 × 65535 / 1919, about 32750.
        input.mi.dx = MulDiv(point.x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        input.mi.dy = MulDiv(point.y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
        SendInput(1, &input, sizeof input);
    }

    void button(Button button, bool down) override {
        INPUT input{};
        input.type = INPUT_MOUSE;
        switch (button) {
            case Button::Left: input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP; break;
            case Button::Middle: input.mi.dwFlags = down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP; break;
            case Button::Right: input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP; break;
            case Button::WheelAway:
            case Button::WheelTowards:
                if (!down) return;  // a notch is one event
                input.mi.dwFlags = MOUSEEVENTF_WHEEL;
                // WheelAway is +120 and WheelTowards -120, stored as two's complement in the
                // unsigned field.
                input.mi.mouseData = static_cast<DWORD>(button == Button::WheelAway ? WHEEL_DELTA : -WHEEL_DELTA);
                break;
            // Any other button sends nothing.
            default: return;
        }
        SendInput(1, &input, sizeof input);
    }

    bool key(const std::string& name, bool down) override {
        const UINT code = virtualKey(name);
        if (!code) return false;
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = static_cast<WORD>(code);
        // Left and right modifier names send their side-specific key codes.
        input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
        SendInput(1, &input, sizeof input);
        return true;
    }

    // The window's client area, widened over any popup menu shown at the time,
    // read from the screen.
    bool screenshot(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) override {
        RECT area{};
        if (!GetClientRect(window, &area)) return false;
        // The client corners are mapped to screen coordinates, since the copy is taken from the
        // screen DC.
        MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
        // Visible popup menus anywhere on screen widen the area.
        EnumWindows(&widenByMenu, reinterpret_cast<LPARAM>(&area));
        width = area.right - area.left;
        height = area.bottom - area.top;
        // An empty area, such as a minimised window's, fails.
        if (width <= 0 || height <= 0) return false;
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = width;
        format.bmiHeader.biHeight = -height;  // rows from the top
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        const bool ok = bitmap && bits;
        if (ok) {
            HGDIOBJ previous = SelectObject(memory, bitmap);
            // Copies whatever is on screen there, so any window covering the area appears in the
            // capture.
            BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
            SelectObject(memory, previous);
            // Makes sure the copy has reached the DIB's memory before it is read.
            GdiFlush();
            const auto* words = static_cast<const uint32_t*>(bits);
            pixels.assign(words, words + static_cast<size_t>(width) * height);
            // The alpha byte is set opaque, whatever the copy left in it.
            for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
        }
        // Cleanup runs whether or not the copy succeeded.
        if (bitmap) DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        return ok;
    }

private:
    // Popup menus are top-level windows of the class "#32768".
    static BOOL CALLBACK widenByMenu(HWND candidate, LPARAM parameter) {
        char name[16] = {};
        // Longer class names are cut to fit the buffer and can't match "#32768".
        if (!IsWindowVisible(candidate) || !GetClassNameA(candidate, name, sizeof name) ||
            std::string(name) != "#32768")
            return TRUE;
        RECT menu{};
        if (!GetWindowRect(candidate, &menu)) return TRUE;
        auto* area = reinterpret_cast<RECT*>(parameter);
        // The area becomes the union of itself and the menu's rectangle.
        area->left = std::min(area->left, menu.left);
        area->top = std::min(area->top, menu.top);
        area->right = std::max(area->right, menu.right);
        area->bottom = std::max(area->bottom, menu.bottom);
        // Returning TRUE keeps the enumeration going over every top-level window.
        return TRUE;
    }

    HWND window;
};

}  // namespace

std::unique_ptr<HostWindow> HostWindow::create(int32_t width, int32_t height, const std::string& title) {
    // Registered once per process on the first call; a failure is kept, and every later create
    // returns null.
    static const ATOM registered = [] {
        WNDCLASSEXA description{};
        description.cbSize = sizeof description;
        description.lpfnWndProc = hostProcedure;
        description.hInstance = GetModuleHandleA(nullptr);
        description.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
        description.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        description.lpszClassName = kClassName;
        return RegisterClassExA(&description);
    }();
    if (!registered) return nullptr;
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    RECT frame{0, 0, width, height};
    // Grows the rectangle so that the client area, not the outer frame, is width by height.
    AdjustWindowRect(&frame, style, FALSE);
    const int outerWidth = frame.right - frame.left, outerHeight = frame.bottom - frame.top;
    // Centred, so that drags have room on every side.
    const int x = (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - outerHeight) / 2;
    HWND window = CreateWindowExA(0, kClassName, title.c_str(), style | WS_VISIBLE, x, y, outerWidth, outerHeight,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window) return nullptr;
    // Paints the window before create returns.
    UpdateWindow(window);
    return std::make_unique<Win32HostWindow>(window);
}

}  // namespace platform
