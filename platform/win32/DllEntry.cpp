// The DLL's entry point: keeps the module's handle for its resources and to
// recognise its own windows.
#include <windows.h>

#include "platform/win32/ModuleHandle.h"

namespace platform {
namespace {
HINSTANCE module = nullptr;
}  // namespace

HINSTANCE moduleHandle() { return module ? module : GetModuleHandleA(nullptr); }

}  // namespace platform

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) platform::module = instance;
    return TRUE;
}
