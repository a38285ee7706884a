#include "platform/ModuleResources.h"

#include <windows.h>

#include "platform/win32/ModuleHandle.h"

namespace platform {

// The module's own resources, compiled in from its .rc file; the system
// compares names without regard to case.
std::optional<std::span<const uint8_t>> findResource(const char* type, const char* name) {
    const HMODULE module = moduleHandle();
    HRSRC found = module ? FindResourceA(module, name, type) : nullptr;
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(module, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    return std::span(static_cast<const uint8_t*>(data), SizeofResource(module, found));
}

}  // namespace platform
