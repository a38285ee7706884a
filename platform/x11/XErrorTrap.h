#pragma once
#include <X11/Xlib.h>

namespace platform {

// Catches the X errors of the requests made while it lives, instead of
// Xlib's default handler ending the host's process: a host may destroy its
// window (and with it the editor's) before it closes the editor. The handler
// is the process's, so it is swapped in only around a few requests.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Whether an error arrived so far (waits for the server's answers).
    bool failed();

private:
    Display* display;
    XErrorHandler previous;
    bool outerFailed;
};

}  // namespace platform
