#pragma once
#include <X11/Xlib.h>

namespace platform {

// Opens a connection to the user's display. A busy X server can refuse a new
// connection for a moment (EAGAIN), so this tries a few times before giving
// up; null when no display is reachable.
Display* openDisplay();

}  // namespace platform
