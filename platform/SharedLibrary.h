#pragma once
// A loadable module (shared object / DLL) opened by path. Each platform
// provides its own backend in platform/<os>/SharedLibrary.cpp.

#include <string>

class SharedLibrary {
public:
    SharedLibrary() = default;
    ~SharedLibrary();
    SharedLibrary(SharedLibrary&& other) noexcept;
    SharedLibrary& operator=(SharedLibrary&& other) noexcept;
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Opens the module; on failure returns false and error() tells why.
    bool open(const std::string& path);
    void close();
    bool isOpen() const { return handle_ != nullptr; }

    // The address of an exported symbol, or nullptr (error() tells why).
    void* symbol(const char* name);

    const std::string& error() const { return error_; }

private:
    void* handle_ = nullptr;
    std::string error_;
};
