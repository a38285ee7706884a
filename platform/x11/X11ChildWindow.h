#pragma once
#include "platform/ChildWindow.h"

#include <X11/Xlib.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>

namespace platform {

// The editor's window on X11, on a display connection of its own. Events are
// read only when pump() runs, on the calling thread.
class X11ChildWindow : public ChildWindow {
public:
    // Takes the display; null (display closed) when no GL visual is available.
    static std::unique_ptr<X11ChildWindow> create(ChildWindowEvents& events, Display* display, Window parent,
                                                  int32_t width, int32_t height);
    X11ChildWindow(ChildWindowEvents& events, Display* display, Window root, Window window, Colormap colormap,
                   int32_t width, int32_t height);
    // Frees everything without callbacks when destroy() has not run.
    ~X11ChildWindow() override;

    NativeWindow native() const override;
    void pump() override;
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

private:
    using Clock = std::chrono::steady_clock;
    static constexpr int kCursorShapes = 6;

    // The last press that could start a double click.
    struct Press {
        std::optional<MouseButton> button;
        Time time = 0;
        int32_t x = 0;
        int32_t y = 0;
    };

    void dispatch(XEvent& event);
    template <typename Deliver>
    void pointerEvent(Deliver deliver);
    void buttonPress(const XButtonEvent& event);
    void buttonRelease(const XButtonEvent& event);
    void motion(const XMotionEvent& event);
    void crossing(const XCrossingEvent& event);
    void key(XKeyEvent& event);
    void clientMessage(const XClientMessageEvent& event);
    void leave();
    void captureEnded();
    void showCursor(int shape);
    ::Cursor cursorFor(int shape);
    void forgetIfDestroyed();
    void close();
    void deliverQueued();
    // Whether a frame drawn now could be seen.
    bool shown();
    // Closes now, or when the outermost pump returns.
    void closeWhenUnwound();
    void release();
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    ChildWindowEvents& events;
    Display* display;
    Window root;
    Window window;
    Colormap colormap;
    int32_t width;
    int32_t height;
    GC blackGC = nullptr;
    std::array<::Cursor, kCursorShapes> cursors{};
    int shownCursor = 0;
    // While a pointer event without capture is delivered, the shape it asks for.
    bool cursorScope = false;
    int wantedCursor = 0;
    bool captured = false;
    unsigned long grabSerial = 0;
    bool leaveArmed = false;
    bool leavePending = false;
    bool paintPending = false;
    // Known unviewable (unmapped, or an ancestor unmapped), or covered whole.
    bool unviewable = false;
    bool covered = false;
    // Pumps on the stack, and a close waiting for the outermost to return.
    int pumpDepth = 0;
    bool closePending = false;
    Press lastPress;
    Clock::duration timerPeriod{};
    Clock::time_point lastTick;
    Atom wmProtocols;
    Atom wmDeleteWindow;
    // False once the window is gone; pump keeps a copy to notice its owner
    // deleting it from inside a callback.
    std::shared_ptr<bool> live = std::make_shared<bool>(true);
};

}  // namespace platform
