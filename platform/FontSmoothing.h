#pragma once

// How the desktop wants text drawn, read when a font is built.
namespace platform {

struct FontSmoothing {
    bool known = false;     // the desktop said whether it smooths text
    bool subpixel = false;  // per-colour-channel (subpixel) smoothing
    bool rgbOrder = true;   // subpixels run red, green, blue from the left
};

FontSmoothing systemFontSmoothing();

// Shift, Control and Alt all held down right now.
bool shiftControlAltHeld();

}  // namespace platform
