#pragma once
#include <windows.h>

namespace platform {

// Runs a stretch of code inside the module's own activation context, taken
// from its manifest resource, so that windows and common controls it makes
// use the versions the module asks for. Without a manifest it does nothing.
class ActivationScope {
public:
    ActivationScope();
    ~ActivationScope();
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;

private:
    ULONG_PTR cookie = 0;
    bool active = false;
};

}  // namespace platform
