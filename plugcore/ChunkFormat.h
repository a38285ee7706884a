#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The plug-in's own state format: an 8-byte header and tagged records, all
// little-endian. Presets, banks, the defaults file and the factory bank all
// use it.
namespace ChunkFormat {

constexpr uint32_t kMagic = 0x288C3D75;
constexpr int16_t kVersion = 5;
constexpr size_t kHeaderSize = 8;
constexpr size_t kProductNameSize = 31;
constexpr size_t kProgramNameSize = 24;
// No chunk the plug-in writes comes near this; larger ones are refused
// unread, so a broken size cannot keep the caller busy.
constexpr size_t kSizeLimit = 0x100000;

enum Tag : uint8_t { kValue = 0, kMapping = 1, kProgram = 2, kCurrentProgram = 3, kIdentity = 4 };
// Bytes each record needs after its tag, by tag.
constexpr size_t kRecordBody[] = {3, 3, 1 + kProgramNameSize, 1, kProductNameSize};

inline uint16_t readU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t readU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
inline void appendU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void appendU32(std::vector<uint8_t>& out, uint32_t v) {
    appendU16(out, static_cast<uint16_t>(v));
    appendU16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace ChunkFormat
