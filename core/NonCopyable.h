#pragma once

namespace CoreWisp {

// Base of objects with identity: they can be neither copied nor assigned.
struct NonCopyable {
    NonCopyable() = default;
    NonCopyable(const NonCopyable&) = delete;
    NonCopyable& operator=(const NonCopyable&) = delete;

protected:
    ~NonCopyable() = default;
};

}  // namespace CoreWisp
