/*
 * Opens an X display, creates a window on a GLX visual chosen by platform::chooseGLXVisual, and
 * waits until the server reports it mapped before storing the window and connection in the
 * NativeWindow. FrameGrab runs a caller-supplied draw function as the scene for one frame, waits
 * for GL to finish, and copies the back buffer into `pixels` with rows flipped so that row 0 is
 * the top.
 */
#include "GLTestWindow.h"

#include <GL/glx.h>

#include "platform/x11/GLXVisual.h"
#include "platform/x11/XDisplay.h"

GLTestWindow::GLTestWindow(int width, int height) : width(width), height(height) {
    Display* display = platform::openDisplay();
    if (!display) return;
    XVisualInfo* visual = platform::chooseGLXVisual(display);
    // The display is closed here because window.connection has not been set yet, so the destructor
    // would not close it.
    if (!visual) {
        XCloseDisplay(display);
        return;
    }
    const Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    attributes.event_mask = StructureNotifyMask;
    const Window created = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), 0,
                                         visual->depth, InputOutput, visual->visual, CWColormap | CWEventMask, &attributes);
    XFree(visual);
    XMapWindow(display, created);
    // Blocks until MapNotify arrives for this window, so drawing never starts on an unmapped
    // window. StructureNotifyMask in the attributes is what makes the server send the event, and
    // every other event read here is discarded.
    for (XEvent event;;) {
        XNextEvent(display, &event);
        if (event.type == MapNotify && event.xmap.window == created) break;
    }
    // Both fields are set only after mapping, so ok() is true only for a mapped window.
    window.handle = created;
    window.connection = display;
}

GLTestWindow::~GLTestWindow() {
    auto* display = static_cast<Display*>(window.connection);
    if (!display) return;
    XDestroyWindow(display, window.handle);
    XCloseDisplay(display);
}

void FrameGrab::draw(DXBlit::Context& context) {
    drawer(context);
    // Waits for the drawer's GL commands to complete so that the read below sees the finished
    // frame.
    glFinish();
    std::vector<uint32_t> upsideDown(static_cast<size_t>(width) * height);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // With 4-byte BGRA pixels and a pack alignment of 4, rows carry no padding. On a little-endian
    // host, each word reads as 0xAARRGGBB.
    glReadPixels(0, 0, width, height, GL_BGRA, GL_UNSIGNED_BYTE, upsideDown.data());
    pixels.resize(upsideDown.size());
    // glReadPixels returns the bottom row first, so output row y takes read row height-1-y. For
    // example, with height 3, the top row takes read row 2.
    for (int y = 0; y < height; ++y)
        std::copy_n(&upsideDown[static_cast<size_t>(height - 1 - y) * width], width, &pixels[static_cast<size_t>(y) * width]);
}
