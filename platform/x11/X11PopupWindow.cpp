/*
 * Implements PopupWindow on X11. Each popup owns its own display connection, a colormap for the
 * GLX visual chosen at creation, and one window that is either an override-redirect menu or a
 * dialog managed by the window manager. Callers create, resize and show it, then call pump()
 * repeatedly. pump() alone reads events and hands each to dispatch(), which turns it into a
 * PopupWindowEvents callback. A shown menu grabs pointer and keyboard; if the grab is refused,
 * pump() retries until kGrabPatience has passed and then reports dismissal. A dialog instead takes
 * focus when its MapNotify arrives, and hide() releases any grab and unmaps.
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>

#include "platform/x11/XButtons.h"
#include "platform/PopupWindow.h"
#include "platform/x11/GLXVisual.h"
#include "platform/x11/XDisplay.h"
#include "platform/x11/XErrorTrap.h"

namespace platform {
namespace {

constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                            StructureNotifyMask;
// The grab is made with owner_events False, so every pointer event goes to the popup in its own
// coordinates, even outside it; dispatch() therefore checks inside().
constexpr unsigned kGrabMask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
// How long a menu keeps asking for the grab another client holds.
constexpr auto kGrabPatience = std::chrono::milliseconds(250);

// Main and keypad variants map to the same key. Shift+Tab usually arrives as ISO_Left_Tab and
// becomes BackTab. Unlisted keys become Other.
PopupKey translate(KeySym symbol) {
    switch (symbol) {
        case XK_Up: case XK_KP_Up: return PopupKey::Up;
        case XK_Down: case XK_KP_Down: return PopupKey::Down;
        case XK_Left: case XK_KP_Left: return PopupKey::Left;
        case XK_Right: case XK_KP_Right: return PopupKey::Right;
        case XK_Home: case XK_KP_Home: return PopupKey::Home;
        case XK_End: case XK_KP_End: return PopupKey::End;
        case XK_Return: case XK_KP_Enter: return PopupKey::Enter;
        case XK_Escape: return PopupKey::Escape;
        case XK_Tab: return PopupKey::Tab;
        case XK_ISO_Left_Tab: return PopupKey::BackTab;
        case XK_space: return PopupKey::Space;
        default: return PopupKey::Other;
    }
}


}  // namespace

// A popup on its own display connection; events are read only by pump().
class X11PopupWindow final : public PopupWindow {
public:
    X11PopupWindow(PopupWindowEvents& events, Display* display, XVisualInfo& visual, PopupKind kind, int32_t width,
                   int32_t height, const std::string& title);
    ~X11PopupWindow() override;

    NativeWindow native() const override { return {static_cast<uintptr_t>(window), display}; }
    void screenSize(int32_t& w, int32_t& h) const override;
    void resize(int32_t w, int32_t h) override;
    void show(int32_t x, int32_t y) override;
    void pump() override;
    void hide() override;

private:
    void dispatch(XEvent& event);
    bool grab();
    void takeFocus();
    // Window-relative test: with a width of 200, x = 199 is inside and x = 200 is not; grabbed
    // clicks elsewhere on the screen give negative or oversized coordinates.
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }

    PopupWindowEvents& events;
    Display* display;
    PopupKind kind;
    int32_t width, height;
    int screen;
    Colormap colormap;
    Window window = 0;
    bool grabbed = false;
    // A shown menu without its grab yet, and since when.
    bool wantsGrab = false;
    // Start of the grab retry window that pump() measures against kGrabPatience.
    std::chrono::steady_clock::time_point shownAt;
    Atom wmProtocols, wmDeleteWindow;
};

// Errors on the connection are diverted before any request is made with it. The constructor keeps
// only the screen number from the visual info, so it can be freed once the constructor returns.
std::unique_ptr<PopupWindow> PopupWindow::create(PopupWindowEvents& events, PopupKind kind, int32_t width,
                                                 int32_t height, const std::string& title) {
    Display* display = openDisplay();
    if (!display) return nullptr;
    keepErrorsOnConnection(display);
    XVisualInfo* visual = chooseGLXVisual(display);
    if (!visual) {
        XCloseDisplay(display);
        return nullptr;
    }
    auto popup = std::make_unique<X11PopupWindow>(events, display, *visual, kind, width, height, title);
    XFree(visual);
    return popup;
}

// Sizes are clamped to at least 1 because a zero-sized X window is refused with BadValue.
X11PopupWindow::X11PopupWindow(PopupWindowEvents& events, Display* display, XVisualInfo& visual, PopupKind kind,
                               int32_t width, int32_t height, const std::string& title)
    : events(events),
      display(display),
      kind(kind),
      width(std::max(width, 1)),
      height(std::max(height, 1)),
      screen(visual.screen),
      wmProtocols(XInternAtom(display, "WM_PROTOCOLS", False)),
      wmDeleteWindow(XInternAtom(display, "WM_DELETE_WINDOW", False)) {
    const Window root = RootWindow(display, screen);
    // A window whose visual may differ from its parent's needs a matching colormap and an explicit
    // border pixel, or creation fails with BadMatch.
    colormap = XCreateColormap(display, root, visual.visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap;
    attributes.border_pixel = 0;
    attributes.background_pixel = 0x202226;
    attributes.event_mask = kEventMask;
    // A menu bypasses the window manager, so it gets no frame and no placement of its own, and
    // asks the server to save what it covers.
    attributes.override_redirect = kind == PopupKind::Menu;
    attributes.save_under = kind == PopupKind::Menu;
    window = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(this->width),
                           static_cast<unsigned>(this->height), 0, visual.depth, InputOutput, visual.visual,
                           CWColormap | CWBorderPixel | CWBackPixel | CWEventMask | CWOverrideRedirect | CWSaveUnder,
                           &attributes);
    XStoreName(display, window, title.c_str());
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // _NET_WM_NAME carries the title as UTF-8 alongside the Latin-1 WM_NAME set by XStoreName.
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    const Atom type = XInternAtom(display,
                                  kind == PopupKind::Menu ? "_NET_WM_WINDOW_TYPE_POPUP_MENU" : "_NET_WM_WINDOW_TYPE_DIALOG",
                                  False);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    // Only dialogs register WM_DELETE_WINDOW, whose ClientMessage dispatch() reports as dismissed;
    // _NET_WM_STATE_ABOVE is set before mapping, as the initial state.
    if (kind == PopupKind::Dialog) {
        XSetWMProtocols(display, window, &wmDeleteWindow, 1);
        const Atom above = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&above), 1);
    }
}

// Any grab is released before the window goes, and the colormap is freed only after the window
// that used it.
X11PopupWindow::~X11PopupWindow() {
    if (grabbed) {
        XUngrabKeyboard(display, CurrentTime);
        XUngrabPointer(display, CurrentTime);
    }
    XDestroyWindow(display, window);
    XFreeColormap(display, colormap);
    XSync(display, False);
    XCloseDisplay(display);
}

void X11PopupWindow::screenSize(int32_t& w, int32_t& h) const {
    w = DisplayWidth(display, screen);
    h = DisplayHeight(display, screen);
}

void X11PopupWindow::resize(int32_t w, int32_t h) {
    width = std::max(w, 1);
    height = std::max(h, 1);
    XResizeWindow(display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // Equal minimum and maximum sizes pin the dialog so the window manager offers no resizing.
    if (kind == PopupKind::Dialog) {
        XSizeHints* hints = XAllocSizeHints();
        hints->flags = PPosition | PMinSize | PMaxSize;
        hints->min_width = hints->max_width = width;
        hints->min_height = hints->max_height = height;
        XSetWMNormalHints(display, window, hints);
        XFree(hints);
    }
}

// x and y are root coordinates for the window's top-left corner.
void X11PopupWindow::show(int32_t x, int32_t y) {
    XMoveWindow(display, window, x, y);
    XMapRaised(display, window);
    if (kind == PopupKind::Dialog) {
        XFlush(display);  // the focus follows with its MapNotify
        return;
    }
    // An override-redirect window is viewable as soon as the server has
    // mapped it.
    XSync(display, False);
    shownAt = std::chrono::steady_clock::now();
    // If the first grab attempt is refused, pump() keeps retrying from shownAt.
    wantsGrab = !grab();
}

// Another client may still hold a grab for a moment (the press that opened
// us): pump() asks again.
bool X11PopupWindow::grab() {
    if (XGrabPointer(display, window, False, kGrabMask, GrabModeAsync, GrabModeAsync, None, None, CurrentTime) !=
        GrabSuccess)
        return false;
    // A refused keyboard grab undoes the pointer grab, so the popup never holds only half a grab.
    if (XGrabKeyboard(display, window, False, GrabModeAsync, GrabModeAsync, CurrentTime) != GrabSuccess) {
        XUngrabPointer(display, CurrentTime);
        return false;
    }
    grabbed = true;
    return true;
}

// Focusing a window that is not viewable is an error that would end the
// process.
void X11PopupWindow::takeFocus() {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) return;
    // RevertToParent sends focus to the parent, the root, when this window stops being viewable.
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
}

// Drains every queued event first, then retries a pending menu grab. Example: refused at 0 ms and
// on every pump up to 250 ms, the first pump after that reports dismissed once, and clearing
// wantsGrab stops any repeat.
void X11PopupWindow::pump() {
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        dispatch(event);
    }
    if (wantsGrab) {
        if (grab()) {
            wantsGrab = false;
        } else if (std::chrono::steady_clock::now() - shownAt > kGrabPatience) {
            wantsGrab = false;
            events.dismissed();
        }
    }
    // Sends the requests the callbacks may have made, without waiting for replies.
    XFlush(display);
}

void X11PopupWindow::hide() {
    // Cleared first so a later pump() does not grab a hidden menu again.
    wantsGrab = false;
    if (grabbed) {
        XUngrabKeyboard(display, CurrentTime);
        XUngrabPointer(display, CurrentTime);
        grabbed = false;
    }
    XUnmapWindow(display, window);
    // Waits until the unmap and ungrabs have reached the server before returning.
    XSync(display, False);
}

void X11PopupWindow::dispatch(XEvent& event) {
    switch (event.type) {
        case Expose:
            // Expose arrives as a series of rectangles; only the last one, with count 0, triggers
            // a single redraw.
            if (event.xexpose.count == 0) events.expose();
            break;
        case MotionNotify: events.pointerMove(event.xmotion.x, event.xmotion.y); break;
        case ButtonPress: {
            const std::optional<MouseButton> button = editorButton(event.xbutton.button);
            // Any button outside counts as a dismissing click. Inside, buttons without a
            // MouseButton, such as wheel buttons 4 and 5, are ignored.
            if (!inside(event.xbutton.x, event.xbutton.y))
                events.pointerDownOutside();
            else if (button)
                events.pointerDown(event.xbutton.x, event.xbutton.y, *button);
            break;
        }
        case ButtonRelease: {
            const std::optional<MouseButton> button = editorButton(event.xbutton.button);
            // Releases are passed on wherever they happen, so a drag that leaves the popup still
            // ends.
            if (button) events.pointerUp(event.xbutton.x, event.xbutton.y, *button);
            break;
        }
        case KeyPress: {
            char text[8] = {};
            KeySym symbol = NoSymbol;
            const int length = XLookupString(&event.xkey, text, sizeof text, &symbol, nullptr);
            // Text is given only when the key produced exactly one byte; no text or multibyte text
            // gives 0.
            events.keyPress(translate(symbol), length == 1 ? text[0] : 0);
            break;
        }
        case MapNotify:
            if (kind == PopupKind::Dialog) takeFocus();
            break;
        case ClientMessage:
            if (event.xclient.message_type == wmProtocols &&
                static_cast<Atom>(event.xclient.data.l[0]) == wmDeleteWindow)
                events.dismissed();
            break;
        default: break;
    }
}

}  // namespace platform
