#pragma once
#include <X11/Xlib.h>

namespace platform {

// X errors on a connection of the plug-in's own never reach the process's
// error handler, which is the host's: Xlib's default one would end the host's
// process. They are counted by the traps in scope on the thread that reads
// them, and otherwise dropped. The process's handler is never touched, and the
// hook goes with the connection when it is closed.
void keepErrorsOnConnection(Display* display);

// Notes the X errors of the requests made on the display while it lives (on
// this thread). The connection is kept as above.
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display);
    ~XErrorTrap();
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    // Whether a request made so far failed (waits for the server's answers).
    bool failed();

private:
    friend void noteError(Display* display, unsigned long serial);

    Display* display;
    unsigned long firstSerial;
    int errors = 0;
    XErrorTrap* outer;
};

}  // namespace platform
