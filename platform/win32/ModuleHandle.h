#pragma once
#include <windows.h>

namespace platform {

// The plug-in DLL's own handle, kept by DllMain; in a program that links the
// code without being loaded as the DLL, the program's handle.
HINSTANCE moduleHandle();

}  // namespace platform
