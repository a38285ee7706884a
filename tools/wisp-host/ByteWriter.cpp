/*
 * Appends big-endian fields to a growing vector. u32 grows the vector and then fills the new bytes
 * through u32At. u32At is also how a size first written as zero is patched once later fields are
 * known.
 */
#include "ByteWriter.h"

#include <algorithm>
#include <bit>

void ByteWriter::u32(uint32_t value) {
    bytes_.resize(bytes_.size() + 4);
    u32At(bytes_.size() - 4, value);
}

void ByteWriter::f32(float value) { u32(std::bit_cast<uint32_t>(value)); }

void ByteWriter::bytes(std::span<const uint8_t> data) {
    bytes_.insert(bytes_.end(), data.begin(), data.end());
}

void ByteWriter::text(std::string_view text, size_t width) {
    // One byte is always left for a terminating zero: width 28 with a 40-byte text writes 27 text
    // bytes and one zero, and width 0 writes nothing.
    const size_t length = std::min(text.size(), width > 0 ? width - 1 : 0);
    bytes_.insert(bytes_.end(), text.begin(), text.begin() + length);
    zeros(width - length);
}

void ByteWriter::zeros(size_t count) { bytes_.resize(bytes_.size() + count, 0); }

void ByteWriter::u32At(size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        // at() throws std::out_of_range when the four bytes lie past what was written.
        bytes_.at(offset + i) = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}
