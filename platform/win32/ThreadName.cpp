#include "platform/ThreadName.h"

#include <windows.h>

namespace platform {
namespace {

constexpr DWORD kSetThreadNameException = 0x406D1388;

#pragma pack(push, 8)
struct ThreadNameInfo {
    DWORD type;         // 0x1000
    LPCSTR name;
    DWORD threadId;     // -1: the calling thread
    DWORD flags;
};
#pragma pack(pop)

// A debugger takes the naming exception first; without one, this handler
// lets the thread go on as if nothing had been raised.
LONG CALLBACK ignoreNamingException(EXCEPTION_POINTERS* exception) {
    return exception->ExceptionRecord->ExceptionCode == kSetThreadNameException ? EXCEPTION_CONTINUE_EXECUTION
                                                                                : EXCEPTION_CONTINUE_SEARCH;
}

bool onWindowsNt() {
    OSVERSIONINFOA version{};
    version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    const bool known = GetVersionExA(&version) != 0;
#pragma GCC diagnostic pop
    return known && version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

}  // namespace

// The debuggers' naming convention: a first-chance exception carrying the name.
void nameCurrentThread(const char* name) {
    if (!name || !onWindowsNt()) return;
    ThreadNameInfo info{0x1000, name, static_cast<DWORD>(-1), 0};
    void* handler = AddVectoredExceptionHandler(1, ignoreNamingException);
    RaiseException(kSetThreadNameException, 0, sizeof info / sizeof(ULONG_PTR),
                   reinterpret_cast<const ULONG_PTR*>(&info));
    if (handler) RemoveVectoredExceptionHandler(handler);
}

}  // namespace platform
