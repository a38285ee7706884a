#pragma once

namespace WispNUT {

// Base of the toolkit's objects with an identity: deleted through the base,
// never copied or assigned.
class NoCopy {
public:
    NoCopy() = default;
    virtual ~NoCopy() = default;
    NoCopy(const NoCopy&) = delete;
    NoCopy& operator=(const NoCopy&) = delete;
};

}  // namespace WispNUT
