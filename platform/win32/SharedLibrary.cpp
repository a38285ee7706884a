/*
 * Loads a DLL and looks up its exports, keeping the handle and a readable text for the most recent
 * failure in error_.
 */
#include "platform/SharedLibrary.h"

#include <windows.h>

namespace {

// The system's text for the thread's last error code, or "error N" when it has none, with trailing
// line breaks removed.
std::string lastError() {
    const DWORD code = GetLastError();
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = text ? text : "error " + std::to_string(code);
    if (text) LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
    return message;
}

}  // namespace

bool SharedLibrary::open(const std::string& path) {
    // Any library already open is freed first, so one object holds at most one handle.
    close();
    handle_ = reinterpret_cast<void*>(LoadLibraryA(path.c_str()));
    // The message names the path, e.g. "x.dll: The specified module could not be found."
    if (!handle_) error_ = path + ": " + lastError();
    return handle_ != nullptr;
}

void SharedLibrary::close() {
    if (handle_) FreeLibrary(static_cast<HMODULE>(handle_));
    handle_ = nullptr;
}

void* SharedLibrary::symbol(const char* name) {
    if (!handle_) return nullptr;
    void* address = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
    // A failed lookup leaves the library open and only records the error.
    if (!address) error_ = std::string(name) + ": " + lastError();
    return address;
}
