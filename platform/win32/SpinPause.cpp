/*
 * Peeks at the thread's message queue without removing any message; the result is ignored.
 */
#include "platform/SpinPause.h"

#include <windows.h>

namespace platform {

void spinPause() {
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
}

}  // namespace platform
