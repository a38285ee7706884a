/*
 * Wraps dlopen, dlsym and dlclose around one handle. The last failure's text is kept in error_.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

namespace {

std::string lastError(const char* fallback) {
    const char* text = dlerror();
    return text ? text : fallback;
}

}  // namespace

bool SharedLibrary::open(const std::string& path) {
    // Opening again first releases any module already held.
    close();
    // Clearing the error state lets lastError report only this call's failure.
    dlerror();
    // RTLD_LOCAL keeps the module's symbols from clashing with another module's.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = lastError("dlopen failed");
        return false;
    }
    error_.clear();
    return true;
}

void SharedLibrary::close() {
    if (handle_) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) {
        error_ = "no module is open";
        return nullptr;
    }
    // dlsym can return null for a symbol that exists, so the error state is cleared first. The
    // fallback text is used only when dlerror reports nothing.
    dlerror();
    void* address = dlsym(handle_, name);
    if (!address) {
        error_ = lastError("symbol not found");
    }
    return address;
}
