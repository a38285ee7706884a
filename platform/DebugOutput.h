#pragma once

// Text for a developer watching the plug-in (the debugger's output window on
// Windows, standard error elsewhere); users never see it.
namespace platform {
void debugOutput(const char* text);
}
