/*
 * Implements the editor's child window on a private X display connection, turning X events into
 * ChildWindowEvents callbacks that behave as they would on Windows. create makes a window with the
 * GL visual under the host's parent, or under the root when there is none. The object owns the
 * window, colormap, cursors, GC and display until release frees them. Nothing is read until
 * pump(), which drains queued events through dispatch, then runs the timer tick, a pending paint
 * and pumped(). A callback may destroy or delete the object, so code after a callback first checks
 * a copy of the shared live flag.
 */
#include "platform/x11/X11ChildWindow.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/x11/GLXVisual.h"
#include "platform/x11/XButtons.h"
#include "platform/x11/XDisplay.h"
#include "platform/x11/XErrorTrap.h"

namespace platform {

namespace {

// StructureNotifyMask brings the map, unmap, configure and destroy events that dispatch tracks.
// VisibilityChangeMask lets shown() skip paints while the window is fully covered.
constexpr long kEventMask = PointerMotionMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask |
                            LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask | ExposureMask |
                            VisibilityChangeMask | StructureNotifyMask;
constexpr unsigned kGrabMask =
    PointerMotionMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask | LeaveWindowMask;
// A second press of the same button within 500 ms, and within 4 pixels of the first on each axis,
// is a double click.
constexpr uint32_t kDoubleClickMilliseconds = 500;
constexpr int kDoubleClickDistance = 4;
// Windows never ticks faster than this (USER_TIMER_MINIMUM).
constexpr int32_t kMinimumTimerMilliseconds = 10;
constexpr int kArrow = 0;
// Index 5 lies past the five font cursors. cursorFor builds it as a blank pixmap cursor.
constexpr int kHidden = 5;
// Font cursors by shape: arrow, hand, vertical, horizontal, cross.
constexpr unsigned kFontCursors[] = {XC_left_ptr, XC_hand2, XC_sb_v_double_arrow, XC_sb_h_double_arrow,
                                     XC_crosshair};

// Only Shift and Control reach the editor. Alt and the other state bits are dropped.
int32_t modifiers(unsigned state) {
    return ((state & ShiftMask) ? kShiftHeld : 0) | ((state & ControlMask) ? kControlHeld : 0);
}


}  // namespace

std::unique_ptr<ChildWindow> ChildWindow::create(ChildWindowEvents& events, uintptr_t parent, int32_t width,
                                                 int32_t height) {
    // Each window gets its own connection, which X11ChildWindow::create takes over and closes if
    // it fails.
    Display* display = openDisplay();
    if (!display) return nullptr;
    return X11ChildWindow::create(events, display, static_cast<Window>(parent), width, height);
}

std::unique_ptr<X11ChildWindow> X11ChildWindow::create(ChildWindowEvents& events, Display* display, Window parent,
                                                       int32_t width, int32_t height) {
    // The host may destroy its window, and ours with it, at any moment; a
    // request on a dead window must not end the host's process.
    keepErrorsOnConnection(display);
    XVisualInfo* visual = chooseGLXVisual(display);
    if (!visual) {
        XCloseDisplay(display);
        return nullptr;
    }
    const Window root = RootWindow(display, visual->screen);
    // A window whose visual may differ from its parent's needs its own colormap, or XCreateWindow
    // fails with BadMatch.
    const Colormap colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap;
    attributes.border_pixel = 0;
    // With no background the server never clears exposed areas. They stay as drawn until GL or
    // fillBlack paints them.
    attributes.background_pixmap = None;
    attributes.event_mask = kEventMask;
    // X rejects zero-sized windows, so 0 by 0 becomes 1 by 1.
    width = std::max(width, 1);
    height = std::max(height, 1);
    XErrorTrap trap(display);
    const Window window = XCreateWindow(display, parent ? parent : root, 0, 0, static_cast<unsigned>(width),
                                        static_cast<unsigned>(height), 0, visual->depth, InputOutput,
                                        visual->visual, CWColormap | CWBorderPixel | CWBackPixmap | CWEventMask,
                                        &attributes);
    XFree(visual);
    // A parent that is no window (never was, or is gone) makes no window.
    if (trap.failed()) {
        XFreeColormap(display, colormap);
        XCloseDisplay(display);
        return nullptr;
    }
    auto result = std::make_unique<X11ChildWindow>(events, display, root, window, colormap, width, height);
    // Only a top-level window asks the window manager for WM_DELETE_WINDOW, which clientMessage
    // turns into closeRequested.
    if (!parent) XSetWMProtocols(display, window, &result->wmDeleteWindow, 1);
    XDefineCursor(display, window, result->cursorFor(kArrow));  // the class cursor on Windows
    // Held keys repeat as presses only, as on Windows.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    XMapWindow(display, window);
    // Flushing sends the creation and map now; nothing else runs until the first pump.
    XFlush(display);
    return result;
}

X11ChildWindow::X11ChildWindow(ChildWindowEvents& events, Display* display, Window root, Window window,
                               Colormap colormap, int32_t width, int32_t height)
    : events(events),
      display(display),
      root(root),
      window(window),
      colormap(colormap),
      width(width),
      height(height),
      wmProtocols(XInternAtom(display, "WM_PROTOCOLS", False)),
      wmDeleteWindow(XInternAtom(display, "WM_DELETE_WINDOW", False)) {}

X11ChildWindow::~X11ChildWindow() {
    // After close() has released everything, nothing is left to free. Otherwise the window is
    // checked for destruction by the host first, so release never names a dead window.
    if (!*live) return;
    forgetIfDestroyed();
    if (captured) XUngrabPointer(display, CurrentTime);
    release();
}

NativeWindow X11ChildWindow::native() const { return {static_cast<uintptr_t>(window), display}; }

void X11ChildWindow::pump() {
    // A pump after close, or while a close waits, does nothing.
    if (!*live || closePending) return;
    ++pumpDepth;
    deliverQueued();
    --pumpDepth;
    // A close deferred by closeWhenUnwound runs here once no pump is left on the stack.
    if (pumpDepth == 0 && closePending) close();
}

void X11ChildWindow::deliverQueued() {
    // The loop stops reading as soon as a handler asks to close.
    while (XPending(display) > 0 && !closePending) {
        XEvent event;
        XNextEvent(display, &event);
        dispatch(event);
    }
    if (closePending) return;
    if (timerPeriod.count() > 0) {
        const auto now = Clock::now();
        // Ticks never queue up: each pump fires at most one timer(), and lastTick becomes now. A
        // 16 ms timer pumped after 50 ms fires once, not three times.
        if (now - lastTick >= timerPeriod) {
            lastTick = now;
            events.timer();
            if (closePending) return;
        }
    }
    // Painting after the queue is drained merges all pending exposures into one paint() call.
    if (paintPending && shown()) {
        paintPending = false;
        events.paint();
    }
    if (!closePending) events.pumped();
}

// No event tells a window that an ancestor was unmapped (hosts hide editors
// so), so the map state is asked before each paint until it says unviewable;
// a map, an exposure or a visibility change has it asked again.
bool X11ChildWindow::shown() {
    if (covered || unviewable || !window) return false;
    XErrorTrap trap(display);
    XWindowAttributes attributes;
    // A server error for a vanished window is caught by the trap and counts as unviewable.
    unviewable = !XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable;
    return !unviewable;
}

void X11ChildWindow::closeWhenUnwound() {
    // Inside a pump, closing now would free state that the pump and its callers still use.
    if (pumpDepth > 0)
        closePending = true;
    else
        close();
}

void X11ChildWindow::dispatch(XEvent& event) {
    switch (event.type) {
        case MotionNotify: motion(event.xmotion); break;
        case ButtonPress: buttonPress(event.xbutton); break;
        case ButtonRelease: buttonRelease(event.xbutton); break;
        case EnterNotify:
        case LeaveNotify: crossing(event.xcrossing); break;
        case KeyPress:
        case KeyRelease: key(event.xkey); break;
        case FocusOut: {
            const XFocusChangeEvent& focus = event.xfocus;
            // Focus moves caused by grabs, moves to a child window, and pointer-follow focus are
            // ignored, so only a real loss of focus reaches focusLost.
            const bool normal = focus.mode == NotifyNormal || focus.mode == NotifyWhileGrabbed;
            if (normal && focus.detail != NotifyInferior && focus.detail != NotifyPointer) events.focusLost();
            break;
        }
        case Expose:
            paintPending = true;
            unviewable = false;
            break;
        case VisibilityNotify:
            covered = event.xvisibility.state == VisibilityFullyObscured;
            unviewable = false;
            break;
        case MapNotify: unviewable = false; break;
        case ConfigureNotify:
            // The new size bounds inside() and the area fillBlack clears.
            width = event.xconfigure.width;
            height = event.xconfigure.height;
            break;
        // An unviewable window loses its pointer grab.
        case UnmapNotify:
            unviewable = true;
            // A grab lost to the unmap is announced as if released.
            if (captured) captureEnded();
            break;
        case DestroyNotify:
            // Only this window's own destruction closes it.
            if (event.xdestroywindow.window == window) {
                window = 0;  // destroyed with the host's window; never touched again
                closeWhenUnwound();
            }
            break;
        case ClientMessage: clientMessage(event.xclient); break;
        default: break;
    }
}

// Delivers one pointer event as Windows would: without capture the pointer
// first reverts to the arrow (WM_SETCURSOR) and the handler may choose another.
template <typename Deliver>
void X11ChildWindow::pointerEvent(Deliver deliver) {
    if (captured) {
        deliver();
        return;
    }
    // deliver may delete this object, so the flag is copied before the call and checked after it.
    const auto token = live;
    cursorScope = true;
    // While the handler runs, setCursor only records its shape. The cursor is then shown once, as
    // the arrow unless the handler chose another.
    wantedCursor = kArrow;
    deliver();
    if (!*token) return;
    cursorScope = false;
    showCursor(wantedCursor);
}

void X11ChildWindow::motion(const XMotionEvent& event) {
    // Without capture Windows reports nothing outside the window.
    if (!captured && !inside(event.x, event.y)) return;
    // A leave is reported only after some motion inside, and at most once per visit.
    leaveArmed = true;
    pointerEvent([&] { events.mouseMove(event.x, event.y, modifiers(event.state)); });
}

void X11ChildWindow::buttonPress(const XButtonEvent& event) {
    const int32_t x = event.x;
    const int32_t y = event.y;
    const int32_t mods = modifiers(event.state);
    if (!captured && !inside(x, y)) return;
    if (event.button == Button4 || event.button == Button5) {
        // Button4 is one notch away from the user (+1), Button5 one toward (-1).
        const float delta = event.button == Button4 ? 1.0f : -1.0f;
        pointerEvent([&] { events.mouseWheel(x, y, delta, mods); });
        return;
    }
    const std::optional<MouseButton> pressed = editorButton(event.button);
    // Buttons that editorButton does not map are ignored.
    if (!pressed) return;
    const MouseButton button = *pressed;
    // The cast lets the 32-bit server time wrap. A press at 4294967290 followed by one at 200
    // differs by 206 ms, which still counts.
    const bool again = lastPress.button == button &&
                       static_cast<uint32_t>(event.time - lastPress.time) <= kDoubleClickMilliseconds &&
                       std::abs(x - lastPress.x) <= kDoubleClickDistance &&
                       std::abs(y - lastPress.y) <= kDoubleClickDistance;
    if (again) {
        // Clearing the last press makes a third quick press start a new sequence rather than
        // another double click.
        lastPress = {};
        // The middle button has no double click: its second press is dropped.
        if (button != MouseButton::Middle) pointerEvent([&] { events.doubleClick(x, y, button, mods); });
        return;
    }
    lastPress = {button, event.time, x, y};
    pointerEvent([&] { events.mouseDown(x, y, button, mods); });
}

void X11ChildWindow::buttonRelease(const XButtonEvent& event) {
    const std::optional<MouseButton> button = editorButton(event.button);
    // A release outside the window without capture is dropped, like its press.
    if (!button || (!captured && !inside(event.x, event.y))) return;
    pointerEvent([&] { events.mouseUp(event.x, event.y, *button, modifiers(event.state)); });
}

void X11ChildWindow::crossing(const XCrossingEvent& event) {
    if (event.mode != NotifyNormal) {
        // Our grab ended, or another grab took the pointer away. Crossings caused
        // before our latest grab request belong to an older grab.
        const bool lost = event.type == LeaveNotify || event.mode == NotifyUngrab;
        if (captured && lost && event.serial >= grabSerial) {
            // A leave caused by the ungrab means the pointer ended outside, so a mouseLeave
            // follows the capture's end.
            leavePending = leavePending || (event.type == LeaveNotify && event.mode == NotifyUngrab);
            captureEnded();
        }
        return;
    }
    // Crossing into or out of a child window is not leaving this one.
    if (event.detail == NotifyInferior) return;
    if (event.type == EnterNotify) {
        leavePending = false;
    } else if (captured) {
        leavePending = true;  // Windows reports the leave once the capture ends
    } else {
        leave();
    }
}

void X11ChildWindow::leave() {
    // Re-armed only by motion inside the window, so repeated leaves report once.
    if (!leaveArmed) return;
    leaveArmed = false;
    events.mouseLeave();
}

void X11ChildWindow::key(XKeyEvent& event) {
    char text[8];
    KeySym typed = NoSymbol;
    // XLookupString applies the modifiers and gives the typed text.
    const int length = XLookupString(&event, text, sizeof text, &typed, nullptr);
    // The unshifted symbol, like a virtual-key code the same on press and release.
    const auto key = static_cast<int32_t>(XLookupKeysym(&event, 0));
    if (event.type == KeyRelease) {
        events.keyUp(key);
        return;
    }
    const auto token = live;
    events.keyDown(key);
    // One byte, control characters included, as WM_CHAR; Delete has none there.
    if (!*token || length != 1 || text[0] == 0x7f) return;
    const char character[2] = {text[0], 0};
    events.charTyped(character);
}

void X11ChildWindow::clientMessage(const XClientMessageEvent& event) {
    // Only WM_DELETE_WINDOW is handled; other client messages are ignored.
    if (event.message_type != wmProtocols || static_cast<Atom>(event.data.l[0]) != wmDeleteWindow) return;
    const auto token = live;
    // The window is destroyed only when the handler agrees and did not delete it.
    if (events.closeRequested() && *token) destroy();
}

void X11ChildWindow::invalidate() {
    // The paint itself waits for the next pump, so several invalidations give one paint.
    if (*live) paintPending = true;
}

void X11ChildWindow::setCapture() {
    if (!*live) return;
    // The grab request's serial lets crossing ignore crossings caused by earlier grabs.
    grabSerial = NextRequest(display);
    // None keeps the window's own cursor during the grab. Other shapes are passed explicitly.
    const ::Cursor cursor = shownCursor == kArrow ? 0 : cursorFor(shownCursor);
    if (XGrabPointer(display, window, True, kGrabMask, GrabModeAsync, GrabModeAsync, None, cursor, CurrentTime) ==
        GrabSuccess) {
        // A repeated grab keeps a leave that is already pending.
        if (!captured) leavePending = false;
        captured = true;
    }
}

void X11ChildWindow::releaseCapture() {
    if (!*live || !captured) return;
    XUngrabPointer(display, CurrentTime);
    // The ungrab is flushed now, since events are read only on the next pump.
    XFlush(display);
    captureEnded();
}

bool X11ChildWindow::hasCapture() const { return captured; }

void X11ChildWindow::captureEnded() {
    captured = false;
    const auto token = live;
    events.captureChanged();
    // captureChanged may delete the window.
    if (!*token || !leavePending) return;
    leavePending = false;
    leave();
}

void X11ChildWindow::takeFocus() {
    if (!*live) return;
    // Focusing an unviewable window is an error.
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return;
    // Focus returns to the parent if this window becomes unviewable.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
}

bool X11ChildWindow::startTimer(int32_t milliseconds) {
    if (!*live) return false;
    // Periods below the minimum are raised to it, so startTimer(1) ticks every 10 ms.
    timerPeriod = std::chrono::milliseconds(std::max(milliseconds, kMinimumTimerMilliseconds));
    lastTick = Clock::now();
    return true;
}

void X11ChildWindow::stopTimer() { timerPeriod = {}; }

void X11ChildWindow::setCursor(Cursor cursor) {
    int shape = static_cast<int>(cursor);
    // Out-of-range shapes fall back to the arrow.
    if (shape < 0 || shape >= kCursorShapes) shape = kArrow;
    if (cursorScope) {
        wantedCursor = shape;
    } else if (*live) {
        showCursor(shape);
    }
}

void X11ChildWindow::showCursor(int shape) {
    // Skips the X requests when the shape is already shown.
    if (shape == shownCursor) return;
    const ::Cursor cursor = cursorFor(shape);
    XDefineCursor(display, window, cursor);
    // During a grab, the grab's cursor overrides the window's, so it is changed too.
    if (captured) XChangeActivePointerGrab(display, kGrabMask, cursor, CurrentTime);
    XFlush(display);
    shownCursor = shape;
}

::Cursor X11ChildWindow::cursorFor(int shape) {
    ::Cursor& cursor = cursors[static_cast<size_t>(shape)];
    // Cursors are created on first use and kept until release.
    if (cursor) return cursor;
    if (shape == kHidden) {
        const char empty = 0;
        // A single zero bit serves as both image and mask, so the cursor draws no pixels.
        const Pixmap pixmap = XCreateBitmapFromData(display, window, &empty, 1, 1);
        XColor black{};
        cursor = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
        XFreePixmap(display, pixmap);
    } else {
        cursor = XCreateFontCursor(display, kFontCursors[shape]);
    }
    return cursor;
}

void X11ChildWindow::screenOrigin(int32_t& x, int32_t& y) const {
    x = y = 0;
    // A closed or destroyed window reports the origin 0,0.
    if (!*live || !window) return;
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    // Translates the window's 0,0 corner into root coordinates. On failure the origin stays 0,0.
    if (XTranslateCoordinates(display, window, root, 0, 0, &rootX, &rootY, &child)) {
        x = rootX;
        y = rootY;
    }
}

void X11ChildWindow::fillBlack() {
    if (!*live) return;
    // The GC is made once and freed in release.
    if (!blackGC) {
        XGCValues values{};
        values.foreground = 0;  // black in the GL visual's TrueColor
        blackGC = XCreateGC(display, window, GCForeground, &values);
    }
    XFillRectangle(display, window, blackGC, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display);
}

void X11ChildWindow::destroy() {
    // Closing twice, or while a close waits, does nothing.
    if (!*live || closePending) return;
    forgetIfDestroyed();
    closeWhenUnwound();
}

// The host may have destroyed its window, and ours with it, before telling us;
// then no request names the dead window again.
void X11ChildWindow::forgetIfDestroyed() {
    // XSync makes the server process all requests, so a DestroyNotify already caused is in the
    // queue for the check below.
    XSync(display, False);
    XEvent event;
    // The event is taken off the queue, so dispatch never sees it.
    if (XCheckTypedWindowEvent(display, window, DestroyNotify, &event)) window = 0;
}

// Ends capture, announces the end and frees everything; destroyed() comes last
// because the owner may delete this object inside it.
void X11ChildWindow::close() {
    const auto token = live;
    if (captured) {
        if (window) XUngrabPointer(display, CurrentTime);
        // Cleared so captureEnded reports no mouseLeave during the close.
        leavePending = false;
        captureEnded();
        if (!*token) return;
    }
    events.destroying();
    if (!*token) return;
    ChildWindowEvents& owner = events;
    release();
    owner.destroyed();
}

void X11ChildWindow::release() {
    // Cursors and the GC are freed before the window, and the colormap after it. The display is
    // closed last because every call uses it.
    for (::Cursor& cursor : cursors)
        if (cursor) XFreeCursor(display, cursor);
    cursors = {};
    if (blackGC) XFreeGC(display, blackGC);
    blackGC = nullptr;
    if (window) XDestroyWindow(display, window);
    window = 0;
    XFreeColormap(display, colormap);
    XCloseDisplay(display);
    display = nullptr;
    *live = false;
}

}  // namespace platform
