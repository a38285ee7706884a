#pragma once

#include "Canvas.h"

// The frame's shared artwork, 256 x 256: the knob plate at (0, 0)-(80, 80)
// and the maker's logo at (102, 50)-(192, 80), drawn white to be tinted with
// the theme colour. The rest stays transparent.
Canvas drawCommonTextures();
