#pragma once

#include "Canvas.h"

// The editor background, 398 x 164, opaque. The frame stretches it over the
// whole 674 x 212 editor, so it is drawn in editor coordinates and scaled down.
Canvas drawPanelTexture();
