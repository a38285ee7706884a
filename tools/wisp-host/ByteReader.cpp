/*
 * Reads big-endian numbers and fixed-width fields from a span by moving one cursor forward. Every
 * read goes through bytes(), the one place that checks the length and throws.
 */
#include "ByteReader.h"

#include "HostError.h"

#include <algorithm>
#include <bit>

uint32_t ByteReader::u32() {
    uint32_t value = 0;
    for (const uint8_t byte : bytes(4)) {
        // Each byte is shifted in, most significant first: bytes 00 00 01 02 give 258.
        value = (value << 8) | byte;
    }
    return value;
}

float ByteReader::f32() { return std::bit_cast<float>(u32()); }

std::span<const uint8_t> ByteReader::bytes(size_t count) {
    // The check comes before any move, so a failed read leaves the position where it was.
    if (count > remaining()) {
        throw HostError("the data ends after " + std::to_string(bytes_.size()) +
                        " bytes, inside a field at byte " + std::to_string(position_));
    }
    const auto field = bytes_.subspan(position_, count);
    position_ += count;
    return field;
}

std::string ByteReader::text(size_t width) {
    const auto field = bytes(width);
    // A field with no zero byte becomes text over its whole width.
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return std::string(field.begin(), end);
}
