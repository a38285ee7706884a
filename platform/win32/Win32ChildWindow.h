#pragma once
#include <windows.h>

#include <memory>

#include "platform/ChildWindow.h"

namespace platform {

// The editor's window on Windows: a child of the host's window (or a
// top-level window) of the class "WispNUTWinwrapper", whose window procedure
// turns messages into ChildWindowEvents calls. The host's message loop
// delivers them, so pump has nothing to do.
class Win32ChildWindow : public ChildWindow {
public:
    Win32ChildWindow(ChildWindowEvents& events, HWND window) : events(events), window(window) {}
    // Destroys the window if it still exists, without calling back.
    ~Win32ChildWindow() override;

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    NativeWindow native() const override { return {reinterpret_cast<uintptr_t>(window), nullptr}; }
    void pump() override {}
    void invalidate() override;
    void setCapture() override;
    void releaseCapture() override;
    bool hasCapture() const override;
    void takeFocus() override;
    bool startTimer(int32_t milliseconds) override;
    void stopTimer() override;
    void setCursor(Cursor cursor) override;
    void screenOrigin(int32_t& x, int32_t& y) const override;
    void fillBlack() override;
    void destroy() override;
    bool closing() const override { return closePending; }
    bool hasSystemMenus() const override { return true; }
    void trackSystemMenu(const MenuItems& items, int32_t x, int32_t y, MenuAlign align) override;

private:
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    void pointer(UINT message, WPARAM wParam, LPARAM lParam);

    ChildWindowEvents& events;
    HWND window;
    // Messages being handled (a destroy inside one waits for the loop), and a
    // close waiting for that.
    int handling = 0;
    bool closePending = false;
    // False once the window is gone (and this object with it).
    std::shared_ptr<bool> live = std::make_shared<bool>(true);
};

}  // namespace platform
