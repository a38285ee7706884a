/*
 * Provides a plain X11 top-level window plus a second display connection that sends synthetic
 * pointer and key input through the XTest extension and reads pixels back from the screen. The
 * constructor maps the window and waits until the server reports it mapped. pump() drains only the
 * window connection's queue and reports whether the window is still open. Input and screenshot
 * calls use the second connection, so they never read the queue that pump() drains. screenshot()
 * widens its capture to take in override-redirect windows that are children of the root.
 */
#include "platform/HostWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

#include "platform/x11/XDisplay.h"

namespace platform {
namespace {

class X11HostWindow : public HostWindow {
public:
    X11HostWindow(Display* display, Display* input, int32_t width, int32_t height, const std::string& title)
        : display(display), input(input) {
        const int screen = DefaultScreen(display);
        // Centred, so that drags have room on every side.
        const int x = (DisplayWidth(display, screen) - width) / 2;
        // For an 800 by 600 window on a 1920 by 1080 screen this gives x = 560 and y = 240; a
        // window larger than the screen gets a negative origin.
        const int y = (DisplayHeight(display, screen) - height) / 2;
        window = XCreateSimpleWindow(display, RootWindow(display, screen), x, y, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), 0, BlackPixel(display, screen),
                                     BlackPixel(display, screen));
        XStoreName(display, window, title.c_str());
        XSizeHints hints{};
        // Marks the centred position as user-specified, so the window manager is asked to keep it
        // rather than place the window itself.
        hints.flags = USPosition;
        hints.x = x;
        hints.y = y;
        XSetWMNormalHints(display, window, &hints);
        // With WM_DELETE_WINDOW registered, the close button arrives as a ClientMessage that
        // pump() turns into a closed state, instead of the connection being killed.
        deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display, window, &deleteWindow, 1);
        // StructureNotifyMask delivers the MapNotify awaited below and the DestroyNotify that
        // pump() watches for.
        XSelectInput(display, window, StructureNotifyMask);
        XMapWindow(display, window);
        // Blocks until this window's MapNotify arrives; every other event read here is discarded.
        for (XEvent event;;) {
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.window == window) break;
        }
        XSync(display, False);
    }
    ~X11HostWindow() override {
        XDestroyWindow(display, window);
        // The window owns both connections handed over by create(), so both are closed here.
        XCloseDisplay(display);
        XCloseDisplay(input);
    }

    uintptr_t handle() const override { return window; }

    bool pump() override {
        // XPending does not block, so this returns at once when nothing is queued; once open turns
        // false it never becomes true again.
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            // For WM protocol messages the first data long carries the protocol atom.
            if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) open = false;
            if (event.type == DestroyNotify && event.xdestroywindow.window == window) open = false;
        }
        return open;
    }

    void movePointer(int32_t x, int32_t y) override {
        int rootX = 0, rootY = 0;
        Window child;
        // XTestFakeMotionEvent with screen -1 takes root coordinates, so window-relative points
        // are translated first: with the window at (560, 240), the point (10, 20) becomes (570,
        // 260).
        XTranslateCoordinates(input, window, DefaultRootWindow(input), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(input, -1, rootX, rootY, CurrentTime);
        // Waits until the server has processed the fake event, so it has taken effect before the
        // call returns.
        XSync(input, False);
    }

    void button(Button button, bool down) override {
        XTestFakeButtonEvent(input, static_cast<unsigned>(button), down, CurrentTime);
        XSync(input, False);
    }

    bool key(const std::string& name, bool down) override {
        const KeySym symbol = XStringToKeysym(name.c_str());
        // A name Xlib does not know, or one without a keycode in the current keymap, gives 0:
        // nothing is sent and the call returns false.
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(input, symbol);
        if (!code) return false;
        XTestFakeKeyEvent(input, code, down, CurrentTime);
        XSync(input, False);
        return true;
    }

    // The window, widened to take in any popup menu or dialog shown over or
    // beside it, read from the screen.
    bool screenshot(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) override {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(input, window, &attributes)) return false;
        const Window root = DefaultRootWindow(input);
        int left = 0, top = 0;
        Window child;
        // The window's top-left corner in root coordinates, the starting rectangle for widening.
        XTranslateCoordinates(input, window, root, 0, 0, &left, &top, &child);
        int right = left + attributes.width, bottom = top + attributes.height;
        Drawable source = root;
        // widenByPopups clamps the rectangle even when it finds no popup, so the window-relative
        // rectangle is set again here before reading from the window itself.
        if (!widenByPopups(left, top, right, bottom)) {
            source = window;
            left = top = 0;
            right = attributes.width;
            bottom = attributes.height;
        }
        XImage* image = XGetImage(input, source, left, top, static_cast<unsigned>(right - left),
                                  static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap);
        if (!image) return false;
        width = right - left;
        height = bottom - top;
        pixels.resize(static_cast<size_t>(width) * height);
        // Shifts the mask down to its lowest set bit and scales that field to 0 to 255. Example:
        // red mask 0xF800 gives shift 11 and mask 0x1F, so field 31 gives 255 and field 16 gives
        // 16 * 255 / 31 = 131. A zero mask gives 0.
        auto channel = [](unsigned long pixel, unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return static_cast<uint32_t>(((pixel >> shift) & mask) * 255 / (mask ? mask : 1));
        };
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                // Packs each pixel as opaque 0xAARRGGBB.
                pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | channel(p, image->red_mask) << 16 |
                                                             channel(p, image->green_mask) << 8 |
                                                             channel(p, image->blue_mask);
            }
        XDestroyImage(image);
        return true;
    }

private:
    // Grows the rectangle (screen coordinates) over every shown popup, kept
    // within the screen; true if there was one.
    bool widenByPopups(int& left, int& top, int& right, int& bottom) {
        const Window root = DefaultRootWindow(input);
        Window rootReturn = 0, parentReturn = 0, *children = nullptr;
        unsigned count = 0;
        // If the tree cannot be read, the rectangle is left unclamped and false is returned.
        if (!XQueryTree(input, root, &rootReturn, &parentReturn, &children, &count)) return false;
        bool widened = false;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            // Only viewable override-redirect children of the root count, the kind of window popup
            // menus use. Since they are root children, their x and y are already screen
            // coordinates.
            if (!XGetWindowAttributes(input, children[i], &a) || !a.override_redirect || a.map_state != IsViewable)
                continue;
            left = std::min(left, a.x);
            top = std::min(top, a.y);
            right = std::max(right, a.x + a.width);
            bottom = std::max(bottom, a.y + a.height);
            widened = true;
        }
        if (children) XFree(children);
        // XGetImage on the root needs a rectangle lying within the screen, so the union is clamped
        // to its bounds.
        left = std::max(left, 0);
        top = std::max(top, 0);
        right = std::min(right, DisplayWidth(input, DefaultScreen(input)));
        bottom = std::min(bottom, DisplayHeight(input, DefaultScreen(input)));
        return widened;
    }

    Display* display;  // the window and its events
    Display* input;    // the user's side, usable from another thread
    Window window = 0;
    Atom deleteWindow = 0;
    bool open = true;
};

}  // namespace

// Each connection is opened separately. If the second one fails, the first is closed here.
// Otherwise the window takes ownership of both.
std::unique_ptr<HostWindow> HostWindow::create(int32_t width, int32_t height, const std::string& title) {
    Display* display = openDisplay();
    if (!display) return nullptr;
    Display* input = openDisplay();
    if (!input) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<X11HostWindow>(display, input, width, height, title);
}

}  // namespace platform
