/*
 * Writes a numbered failed-check message to the debugger output, then throws Exception, so the
 * caller never continues past the check.
 */
#include "blit/Exception.h"

#include <cstdio>

#include "platform/DebugOutput.h"

namespace DXBlit {

void checkFailed(int number) {
    char message[123];
    std::snprintf(message, sizeof message, "Tonewright GL: check failed at line %d (please report this bug).\r\n", number);
    platform::debugOutput(message);
    throw Exception();
}

}  // namespace DXBlit
