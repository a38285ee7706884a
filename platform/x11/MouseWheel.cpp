#include "platform/MouseWheel.h"

namespace platform {

// X servers send wheel buttons straight to the editor's window; hosts have
// nothing to forward.
bool forwardMouseWheel(float) { return false; }

}  // namespace platform
