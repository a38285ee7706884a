/*
 * Reads the system's font smoothing settings from Windows, and whether Shift, Control and Alt are
 * all held down.
 */
#include "platform/FontSmoothing.h"

#include <windows.h>

namespace platform {

FontSmoothing systemFontSmoothing() {
    FontSmoothing result;
    BOOL smoothing = FALSE;
    UINT type = 0;
    // Any failed query, or smoothing switched off, returns the default-constructed result with
    // known left as FontSmoothing sets it.
    if (!SystemParametersInfoA(SPI_GETFONTSMOOTHING, 0, &smoothing, 0) || !smoothing ||
        !SystemParametersInfoA(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0))
        return result;
    result.known = true;
    result.subpixel = type == FE_FONTSMOOTHINGCLEARTYPE;
    if (result.subpixel) {
        UINT orientation = FE_FONTSMOOTHINGORIENTATIONRGB;
        // If the orientation can't be read, RGB order is assumed.
        result.rgbOrder = !SystemParametersInfoA(SPI_GETFONTSMOOTHINGORIENTATION, 0, &orientation, 0) ||
                          orientation == FE_FONTSMOOTHINGORIENTATIONRGB;
    }
    return result;
}

bool shiftControlAltHeld() {
    // The high bit of GetKeyState's result means the key was down as of the message being handled.
    auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
    return held(VK_SHIFT) && held(VK_CONTROL) && held(VK_MENU);
}

}  // namespace platform
