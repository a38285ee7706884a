#pragma once
#include <cstdint>
#include <memory>

#include "platform/MenuItem.h"
#include "platform/MouseButton.h"
#include "platform/NativeWindow.h"

// The editor's native child window inside the host's window: what it reports
// and what it can be asked to do. The editor's root control (Winwrapper)
// implements ChildWindowEvents; each platform backend implements ChildWindow.
namespace platform {

// Modifier bits that come with mouse events.
constexpr int32_t kShiftHeld = 1;
constexpr int32_t kControlHeld = 2;

// Mouse pointer shapes.
enum class Cursor { Arrow = 0, Hand = 1, ResizeVertical = 2, ResizeHorizontal = 3, Cross = 4, Hidden = 5 };

class ChildWindowEvents {
public:
    virtual ~ChildWindowEvents() = default;
    // Window client coordinates.
    virtual void mouseMove(int32_t x, int32_t y, int32_t mods) = 0;
    virtual void mouseDown(int32_t x, int32_t y, MouseButton button, int32_t mods) = 0;
    virtual void mouseUp(int32_t x, int32_t y, MouseButton button, int32_t mods) = 0;
    // The second press of a left or right double click (never the middle button).
    virtual void doubleClick(int32_t x, int32_t y, MouseButton button, int32_t mods) = 0;
    // One notch away from the user is +1.0.
    virtual void mouseWheel(int32_t x, int32_t y, float delta, int32_t mods) = 0;
    virtual void mouseLeave() = 0;
    // The window's pointer capture changed (taken elsewhere, released, or lost).
    virtual void captureChanged() = 0;
    virtual void focusLost() = 0;
    // The platform's key code (an X keysym, a Windows virtual-key code).
    virtual void keyDown(int32_t key) = 0;
    virtual void keyUp(int32_t key) = 0;
    // One typed character, control characters included, NUL-terminated.
    virtual void charTyped(const char* text) = 0;
    // The window needs drawing; on a rendering failure call fillBlack().
    virtual void paint() = 0;
    // The periodic timer fired.
    virtual void timer() = 0;
    // Asked before the window closes; false keeps it open.
    virtual bool closeRequested() = 0;
    // The window is being destroyed (resources may still be released).
    virtual void destroying() = 0;
    // The window is gone; the owner may delete itself now.
    virtual void destroyed() = 0;
    // The item `id` was chosen in a system menu (see trackSystemMenu).
    virtual void command(int32_t id) = 0;
    // A pump has delivered what was queued (backends whose events come
    // through pump()): the owner drives what it keeps open beside the window.
    // A close it asks for waits until the pump returns, as in any handler.
    virtual void pumped() {}
};

class ChildWindow {
public:
    // A visible child of `parent` (a window id or handle; 0 makes a top-level
    // window), or null when the system refuses.
    static std::unique_ptr<ChildWindow> create(ChildWindowEvents& events, uintptr_t parent, int32_t width,
                                               int32_t height);
    // Frees the native window without calling back.
    virtual ~ChildWindow() = default;

    virtual NativeWindow native() const = 0;
    // Delivers whatever the system has queued for the window: events, due
    // timer ticks and paints. The host's idle call drives it.
    virtual void pump() = 0;
    virtual void invalidate() = 0;
    virtual void setCapture() = 0;
    virtual void releaseCapture() = 0;
    virtual bool hasCapture() const = 0;
    virtual void takeFocus() = 0;
    virtual bool startTimer(int32_t milliseconds) = 0;
    virtual void stopTimer() = 0;
    virtual void setCursor(Cursor cursor) = 0;
    // The window's top-left corner in screen coordinates.
    virtual void screenOrigin(int32_t& x, int32_t& y) const = 0;
    // Paints the client area black without the rendering layer.
    virtual void fillBlack() = 0;
    // Destroys the native window; destroying() and destroyed() follow. While
    // the window's events are being delivered (a menu or dialog loop inside a
    // handler, a host closing the editor from a callback) the window closes
    // when the outermost pump returns, so no handler loses its control.
    virtual void destroy() = 0;
    // True from a deferred close until it happens; nested loops end on it.
    virtual bool closing() const { return false; }
    // Whether menus and message boxes are the system's own (Windows) rather
    // than the program's.
    virtual bool hasSystemMenus() const { return false; }
    // Shows the system's popup menu aligned at a window point; a chosen item
    // arrives later through ChildWindowEvents::command. Only where
    // hasSystemMenus().
    virtual void trackSystemMenu(const MenuItems&, int32_t, int32_t, MenuAlign) {}
};

}  // namespace platform
