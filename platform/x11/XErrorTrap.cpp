#include "platform/x11/XErrorTrap.h"

#include <X11/Xlibint.h>

namespace platform {

void noteError(Display* display, unsigned long serial);

namespace {

// The traps alive on this thread, innermost first. Each connection of ours is
// read by one thread at a time, the one whose requests are trapped.
thread_local XErrorTrap* innermost = nullptr;

Bool dropError(Display* display, XErrorEvent* event, xError*) {
    noteError(display, event->serial);
    return False;  // handled: Xlib passes it no further
}

}  // namespace

void noteError(Display* display, unsigned long serial) {
    for (XErrorTrap* trap = innermost; trap; trap = trap->outer)
        if (trap->display == display && serial >= trap->firstSerial) ++trap->errors;
}

void keepErrorsOnConnection(Display* display) {
    // Every error code, core and extension alike, goes through this table.
    if (XESetWireToError(display, 1, dropError) == dropError) return;
    for (int code = 2; code < 256; ++code) XESetWireToError(display, code, dropError);
}

XErrorTrap::XErrorTrap(Display* display) : display(display), outer(innermost) {
    keepErrorsOnConnection(display);
    firstSerial = NextRequest(display);
    innermost = this;
}

XErrorTrap::~XErrorTrap() { innermost = outer; }

bool XErrorTrap::failed() {
    XSync(display, False);
    return errors > 0;
}

}  // namespace platform
