#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

// Big-endian fields of a file's bytes (a std::string or a byte vector).
template <typename Bytes>
uint32_t be32(const Bytes& bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<uint8_t>(bytes.at(offset + i));
    }
    return value;
}

template <typename Bytes>
float beFloat(const Bytes& bytes, size_t offset) {
    return std::bit_cast<float>(be32(bytes, offset));
}
