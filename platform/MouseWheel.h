#pragma once

namespace platform {

// Hands a wheel turn that the host reported (in notches, one away from the
// user is +1) to the plug-in's own window under the pointer, where the system
// has such a convention (Windows hosts that keep wheel messages to
// themselves); false when no window of ours took it.
bool forwardMouseWheel(float notches);

}  // namespace platform
