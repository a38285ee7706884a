/*
 * Test helpers for the plug-in's chunk format. chunkOf copies the chunk the effect returns through
 * effGetChunk, and loadChunk hands bytes back through effSetChunk. In both, index 1 selects a
 * preset and 0 a bank. ChunkBuilder starts from the 8-byte header and appends tagged records.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "TestHost.h"

using Bytes = std::vector<uint8_t>;

// The chunk an effect hands out through effGetChunk.
inline Bytes chunkOf(TestHost& host, bool preset) {
    void* data = nullptr;
    const intptr_t size = host.dispatch(vst::effGetChunk, preset ? 1 : 0, 0, &data);
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Copies `size` bytes from the pointer the effect filled in.
    return Bytes(bytes, bytes + size);
}

inline void loadChunk(TestHost& host, Bytes bytes, bool preset) {
    host.dispatch(vst::effSetChunk, preset ? 1 : 0, static_cast<intptr_t>(bytes.size()), bytes.data());
}

// Builds chunks byte by byte for the loading tests.
struct ChunkBuilder {
    // The header the plug-in writes; ChunkFormatTest expects these same 8 bytes.
    Bytes bytes{0x75, 0x3D, 0x8C, 0x28, 0x05, 0x00, 0x00, 0x00};

    // Tag 0 is a value record: the index, then the step as little-endian 16 bits. For example,
    // 16000 = 0x3E80 gives 0x80, 0x3E.
    ChunkBuilder& value(uint8_t index, uint16_t step) { return add({0, index, uint8_t(step), uint8_t(step >> 8)}); }
    ChunkBuilder& mapping(uint8_t index, uint16_t key) { return add({1, index, uint8_t(key), uint8_t(key >> 8)}); }
    // Tag 2 is a program record: the number, then a 24-byte name field that is zero-padded or cut
    // to length.
    ChunkBuilder& program(uint8_t number, const std::string& name) {
        bytes.push_back(2);
        bytes.push_back(number);
        std::string field = name;
        field.resize(24, '\0');
        bytes.insert(bytes.end(), field.begin(), field.end());
        return *this;
    }
    ChunkBuilder& current(uint8_t number) { return add({3, number}); }
    // Tag 4 is an identity record with a 31-byte product field, so longer names are cut.
    ChunkBuilder& identity(const std::string& product) {
        bytes.push_back(4);
        std::string field = product;
        field.resize(31, '\0');
        bytes.insert(bytes.end(), field.begin(), field.end());
        return *this;
    }
    ChunkBuilder& add(std::initializer_list<uint8_t> raw) {
        bytes.insert(bytes.end(), raw);
        return *this;
    }
};
