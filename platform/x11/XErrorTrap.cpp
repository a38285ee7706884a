#include "platform/x11/XErrorTrap.h"

namespace platform {
namespace {

thread_local bool trappedError = false;

int recordError(Display*, XErrorEvent*) {
    trappedError = true;
    return 0;
}

}  // namespace

XErrorTrap::XErrorTrap(Display* display) : display(display), outerFailed(trappedError) {
    XSync(display, False);
    trappedError = false;
    previous = XSetErrorHandler(recordError);
}

XErrorTrap::~XErrorTrap() {
    XSync(display, False);
    XSetErrorHandler(previous);
    trappedError = outerFailed || trappedError;
}

bool XErrorTrap::failed() {
    XSync(display, False);
    return trappedError;
}

}  // namespace platform
