#pragma once
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

// Lets go of every pointer button and modifier key on the test display, so a
// test that ended with one held (or failed half-way through a gesture) cannot
// swallow the next test's first press. Releasing what is not held does nothing.
inline void releaseXInput(Display* display) {
    for (unsigned button = 1; button <= 5; ++button) XTestFakeButtonEvent(display, button, False, CurrentTime);
    for (KeySym key : {XK_Shift_L, XK_Shift_R, XK_Control_L, XK_Control_R, XK_Alt_L, XK_Alt_R}) {
        const KeyCode code = XKeysymToKeycode(display, key);
        if (code) XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
    XSync(display, False);
}
