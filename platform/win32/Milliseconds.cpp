/*
 * Milliseconds since Windows started, from timeGetTime, which wraps around after 2^32.
 */
#include "platform/Milliseconds.h"

#include <windows.h>
#include <mmsystem.h>

namespace platform {

uint32_t milliseconds() { return timeGetTime(); }

}  // namespace platform
