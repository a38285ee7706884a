#pragma once
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace platform {

// The visual a window needs for the editor's GL context: RGBA, 24 colour,
// 24 depth and 8 stencil bits, double-buffered. Free with XFree; null if the
// display has none.
XVisualInfo* chooseGLXVisual(Display* display);

}  // namespace platform
