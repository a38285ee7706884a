#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Builds a byte string of big-endian fields.
class ByteWriter {
public:
    void u32(uint32_t value);
    void i32(int32_t value) { u32(static_cast<uint32_t>(value)); }
    void f32(float value);
    void bytes(std::span<const uint8_t> data);
    // `text` cut to width - 1 bytes and zero-padded to `width`.
    void text(std::string_view text, size_t width);
    void zeros(size_t count);
    // Overwrites four bytes written earlier.
    void u32At(size_t offset, uint32_t value);

    size_t size() const { return bytes_.size(); }
    const std::vector<uint8_t>& data() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};
