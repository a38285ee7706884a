#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// Reads big-endian fields from a byte string, front to back. Reading past
// the end throws HostError.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    float f32();
    std::span<const uint8_t> bytes(size_t count);
    // A zero-padded text field of `width` bytes, up to its first zero.
    std::string text(size_t width);
    void skip(size_t count) { bytes(count); }

    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }

private:
    std::span<const uint8_t> bytes_;
    size_t position_ = 0;
};
