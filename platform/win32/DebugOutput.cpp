/*
 * Sends text to an attached debugger's output window; a null pointer sends nothing.
 */
#include "platform/DebugOutput.h"

#include <windows.h>

namespace platform {

void debugOutput(const char* text) {
    if (text) OutputDebugStringA(text);
}

}  // namespace platform
