#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A top-level window that plays the host's part for a plug-in editor (the
// window the editor opens inside), and the user's part through synthesised
// input. Used by wisp-host, never by the plug-in.
namespace platform {

class HostWindow {
public:
    // The user's pointer buttons, numbered as X numbers them; a press of
    // WheelAway or WheelTowards turns the wheel one notch.
    enum class Button : int32_t { Left = 1, Middle = 2, Right = 3, WheelAway = 4, WheelTowards = 5 };

    // Null when no display is reachable.
    static std::unique_ptr<HostWindow> create(int32_t width, int32_t height, const std::string& title);
    virtual ~HostWindow() = default;

    // What the editor gets as its parent window.
    virtual uintptr_t handle() const = 0;
    // Handles the window's own events; false once the user has closed it.
    virtual bool pump() = 0;

    // Input as a user gives it, in the window's coordinates. These and
    // screenshot may be called from one other thread while pump runs.
    virtual void movePointer(int32_t x, int32_t y) = 0;
    virtual void button(Button button, bool down) = 0;
    // A key by its name ("Shift_L", "Escape", "a"); false for an unknown name.
    virtual bool key(const std::string& name, bool down) = 0;

    // The window's content as 0xAARRGGBB words, rows from the top, widened
    // to take in popup menus and dialogs shown at the time.
    virtual bool screenshot(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) = 0;
};

}  // namespace platform
