#pragma once

#include "Canvas.h"

// The pattern editor's atlas, 128 x 128: note cells, grid overlay, tie
// connectors, length and velocity bars, the outer frame and the menu button.
Canvas drawPatternAtlas();
