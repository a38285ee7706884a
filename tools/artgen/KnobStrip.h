#pragma once

#include "Canvas.h"

// The knob film strip, 321 x 480: 96 frames of 40 x 40, 8 to a row, row-major
// from the top-left. The cap and its lighting are the same in every frame;
// only the pointer turns, from -135 degrees (frame 0) to +135 degrees (frame 95).
inline constexpr int knobFrameSize = 40;
inline constexpr int knobFramesPerRow = 8;
inline constexpr int knobFrameCount = 96;

Canvas drawKnobStrip();
