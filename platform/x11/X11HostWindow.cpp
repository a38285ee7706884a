#include "platform/HostWindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "platform/x11/XDisplay.h"

namespace platform {
namespace {

class X11HostWindow : public HostWindow {
public:
    X11HostWindow(Display* display, int32_t width, int32_t height, const std::string& title) : display(display) {
        const int screen = DefaultScreen(display);
        window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, static_cast<unsigned>(width),
                                     static_cast<unsigned>(height), 0, BlackPixel(display, screen),
                                     BlackPixel(display, screen));
        XStoreName(display, window, title.c_str());
        deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
        XSetWMProtocols(display, window, &deleteWindow, 1);
        XSelectInput(display, window, StructureNotifyMask);
        XMapWindow(display, window);
        for (XEvent event;;) {
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.window == window) break;
        }
        XSync(display, False);
    }
    ~X11HostWindow() override {
        XDestroyWindow(display, window);
        XCloseDisplay(display);
    }

    uintptr_t handle() const override { return window; }

    bool pump() override {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == ClientMessage && static_cast<Atom>(event.xclient.data.l[0]) == deleteWindow) open = false;
            if (event.type == DestroyNotify && event.xdestroywindow.window == window) open = false;
        }
        return open;
    }

    void movePointer(int32_t x, int32_t y) override {
        int rootX = 0, rootY = 0;
        Window child;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
        XSync(display, False);
    }

    void button(int32_t number, bool down) override {
        XTestFakeButtonEvent(display, static_cast<unsigned>(number), down, CurrentTime);
        XSync(display, False);
    }

    bool key(const std::string& name, bool down) override {
        const KeySym symbol = XStringToKeysym(name.c_str());
        const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(display, symbol);
        if (!code) return false;
        XTestFakeKeyEvent(display, code, down, CurrentTime);
        XSync(display, False);
        return true;
    }

    bool screenshot(std::vector<uint32_t>& pixels, int32_t& width, int32_t& height) override {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes)) return false;
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image) return false;
        width = attributes.width;
        height = attributes.height;
        pixels.resize(static_cast<size_t>(width) * height);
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
                pixels[static_cast<size_t>(y) * width + x] = 0xFF000000u | channel(p, image->red_mask) << 16 |
                                                             channel(p, image->green_mask) << 8 |
                                                             channel(p, image->blue_mask);
            }
        XDestroyImage(image);
        return true;
    }

private:
    Display* display;
    Window window = 0;
    Atom deleteWindow = 0;
    bool open = true;
};

}  // namespace

std::unique_ptr<HostWindow> HostWindow::create(int32_t width, int32_t height, const std::string& title) {
    Display* display = openDisplay();
    if (!display) return nullptr;
    return std::make_unique<X11HostWindow>(display, width, height, title);
}

}  // namespace platform
