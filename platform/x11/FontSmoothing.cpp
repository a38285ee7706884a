/*
 * Reads the desktop's font-smoothing settings from the X resource database and checks whether
 * Shift, Control and Alt are all held. Each function opens its own display connection through
 * DisplayConnection, which closes it when the function returns. Any step that fails returns the
 * result as it was constructed.
 */
#include "platform/FontSmoothing.h"

#include "platform/x11/XDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/keysym.h>

#include <cstring>
#include <string>

namespace platform {
namespace {

// A short-lived connection of our own; null when no display is reachable.
struct DisplayConnection {
    // Null here makes both functions return their defaults without touching X.
    Display* display = openDisplay();
    ~DisplayConnection() {
        if (display) XCloseDisplay(display);
    }
};

// Returns the named resource's text, or empty when it is absent. The name is passed as both the
// resource name and its class.
std::string resource(XrmDatabase database, const char* name) {
    char* type = nullptr;
    XrmValue value{};
    if (!XrmGetResource(database, name, name, &type, &value) || !value.addr) return {};
    // The size of a string value counts its terminating NUL, so one byte is dropped. A size of
    // zero gives empty.
    return std::string(value.addr, value.size ? value.size - 1 : 0);
}

}  // namespace

// Xft.antialias says whether text is smoothed; Xft.rgba "rgb" or "bgr" turns
// subpixel text on in that order, anything else leaves it off.
FontSmoothing systemFontSmoothing() {
    FontSmoothing result;
    DisplayConnection connection;
    if (!connection.display) return result;
    const char* resources = XResourceManagerString(connection.display);
    if (!resources) return result;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database) return result;
    const std::string antialias = resource(database, "Xft.antialias");
    const std::string rgba = resource(database, "Xft.rgba");
    XrmDestroyDatabase(database);
    const bool smoothed = antialias == "1" || antialias == "true" || antialias == "True";
    // With antialiasing off or no rgba setting, known stays as constructed.
    if (!smoothed || rgba.empty()) return result;
    result.known = true;
    result.subpixel = rgba == "rgb" || rgba == "bgr";
    // Any value except "bgr" keeps RGB order, so "vrgb" gives subpixel off with rgbOrder true.
    result.rgbOrder = rgba != "bgr";
    return result;
}

bool shiftControlAltHeld() {
    DisplayConnection connection;
    if (!connection.display) return false;
    char keys[32];
    XQueryKeymap(connection.display, keys);
    auto held = [&](KeySym left, KeySym right) {
        for (KeySym symbol : {left, right}) {
            const KeyCode code = XKeysymToKeycode(connection.display, symbol);
            // The keymap is a 256-bit vector, one bit per keycode: keycode 50 is bit 2 of byte 6.
            // A keysym with no keycode yields 0 and is skipped.
            if (code && (keys[code / 8] & (1 << (code % 8)))) return true;
        }
        return false;
    };
    return held(XK_Shift_L, XK_Shift_R) && held(XK_Control_L, XK_Control_R) && held(XK_Alt_L, XK_Alt_R);
}

}  // namespace platform
