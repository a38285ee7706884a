#pragma once

namespace DXBlit {

// Base of every object of the drawing layer with an identity of its own.
struct NonCopyable {
    NonCopyable() = default;
    virtual ~NonCopyable() = default;
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;
};

}  // namespace DXBlit
