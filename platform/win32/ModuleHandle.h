#pragma once
#include <windows.h>

namespace platform {

// The plug-in DLL's own handle, kept by DllMain; null in a program that
// links the code without being loaded as the DLL.
HINSTANCE moduleHandle();

}  // namespace platform
