#pragma once
#include <windows.h>

namespace platform {

// Test seam: the function the native message box calls instead of
// MessageBoxA; null restores MessageBoxA. Returns the one it replaces.
using MessageBoxFunction = int(WINAPI*)(HWND owner, LPCSTR text, LPCSTR caption, UINT flags);
MessageBoxFunction setMessageBoxFunction(MessageBoxFunction function);

}  // namespace platform
