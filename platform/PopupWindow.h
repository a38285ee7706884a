#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/MouseButton.h"
#include "platform/NativeWindow.h"

// A surface of the program's own beside the editor: a popup menu (no frame,
// pointer and keyboard grabbed while shown) or a dialog (a framed top-level
// window with a title). Nothing waits on it: its owner pumps it from the
// host's idle calls. It has the GL visual, so a GLSurface can be made on
// native().
namespace platform {

enum class PopupKind { Menu, Dialog };

// Keys the popups understand; anything else is Other (its typed character
// may still matter).
enum class PopupKey { Other, Up, Down, Left, Right, Home, End, Enter, Escape, Tab, BackTab, Space };

class PopupWindowEvents {
public:
    virtual ~PopupWindowEvents() = default;
    // Coordinates are the popup's own; with the grab they may lie outside it.
    virtual void pointerMove(int32_t x, int32_t y) = 0;
    virtual void pointerDown(int32_t x, int32_t y, MouseButton button) = 0;
    virtual void pointerUp(int32_t x, int32_t y, MouseButton button) = 0;
    // A press outside the popup, anywhere on the screen.
    virtual void pointerDownOutside() = 0;
    // `typed` is the character the key produced, or 0.
    virtual void keyPress(PopupKey key, char typed) = 0;
    virtual void expose() = 0;
    // The window manager asked a dialog to close, or a menu lost its grab.
    virtual void dismissed() = 0;
};

class PopupWindow {
public:
    // An unmapped popup of the given size on the user's display, or null when
    // no display (or no GL visual) is reachable.
    static std::unique_ptr<PopupWindow> create(PopupWindowEvents& events, PopupKind kind, int32_t width,
                                               int32_t height, const std::string& title);
    virtual ~PopupWindow() = default;

    virtual NativeWindow native() const = 0;
    virtual void screenSize(int32_t& width, int32_t& height) const = 0;
    // Before show: the popup's final size.
    virtual void resize(int32_t width, int32_t height) = 0;
    // Maps the popup with its top-left corner at a screen point and returns
    // without waiting for the user; once shown, a menu takes the pointer and
    // keyboard, a dialog the keyboard focus.
    virtual void show(int32_t x, int32_t y) = 0;
    // Delivers the events queued for the popup, without waiting. A menu that
    // cannot take the grab for a moment (another client holds it) is
    // dismissed.
    virtual void pump() = 0;
    // Lets go of the grab and unmaps the popup.
    virtual void hide() = 0;
};

}  // namespace platform
