/*
 * Activates the activation context built from the module's manifest for the lifetime of a scope.
 * The context is created once and shared by every scope.
 */
#include "platform/win32/ActivationScope.h"

#include "platform/win32/ModuleHandle.h"

namespace platform {
namespace {

// Made once from the module's manifest (resource 2, as for any DLL).
HANDLE moduleContext() {
    // The static initialiser runs once. A failure leaves INVALID_HANDLE_VALUE cached, so later
    // scopes do nothing.
    static HANDLE context = [] {
        ACTCTXW description{};
        description.cbSize = sizeof description;
        description.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
        description.hModule = moduleHandle();
        description.lpResourceName = MAKEINTRESOURCEW(2);
        return description.hModule ? CreateActCtxW(&description) : INVALID_HANDLE_VALUE;
    }();
    return context;
}

}  // namespace

ActivationScope::ActivationScope() {
    const HANDLE context = moduleContext();
    // `active` ensures the destructor deactivates only a context this constructor activated, using
    // its cookie.
    if (context != INVALID_HANDLE_VALUE) active = ActivateActCtx(context, &cookie) != FALSE;
}

ActivationScope::~ActivationScope() {
    if (active) DeactivateActCtx(0, cookie);
}

}  // namespace platform
