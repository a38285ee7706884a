/*
 * Opens an address through the shell's open verb; ShellExecuteA reports success with a value above
 * 32.
 */
#include "platform/WebAddress.h"

#include <windows.h>
#include <shellapi.h>

namespace platform {

bool openWebAddress(const char* address) {
    const auto result = reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", address, nullptr, nullptr, SW_SHOWDEFAULT));
    return result > 32;
}

}  // namespace platform
