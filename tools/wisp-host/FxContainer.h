#pragma once

#include "FxBank.h"
#include "FxPreset.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

// The .fxp and .fxb file layouts: big-endian headers around a parameter
// list or a plug-in's chunk.
namespace fx_container {

constexpr uint32_t kChunkMagic = 0x43636E4B;      // 'CcnK'
constexpr uint32_t kPresetParams = 0x4678436B;    // 'FxCk'
constexpr uint32_t kPresetChunk = 0x46504368;     // 'FPCh'
constexpr uint32_t kBankPrograms = 0x4678426B;    // 'FxBk'
constexpr uint32_t kBankChunk = 0x46424368;       // 'FBCh'
constexpr size_t kPresetHeaderSize = 56;
constexpr size_t kBankHeaderSize = 156;
constexpr size_t kNameSize = 28;
constexpr size_t kMaxFileSize = size_t{64} << 20;

// What a file must match to be loaded into a plug-in.
struct Target {
    int32_t uniqueId = 0;
    int32_t numParams = 0;
    int32_t numPrograms = 0;
    bool programChunks = false;  // takes chunks as well as parameter lists
};

using File = std::variant<FxPreset, FxBank>;

std::vector<uint8_t> write(const FxPreset& preset);
std::vector<uint8_t> write(const FxBank& bank);

// Decides preset or bank by the fxMagic field. Throws HostError for a file
// that is malformed, inconsistent, or meant for another plug-in.
File read(std::span<const uint8_t> bytes, const Target& target);

// "preset (FPCh, 1234 bytes)" and the like, for messages.
std::string describe(const File& file, size_t bytes);

// Throw HostError when the file cannot be read or written, or is too large.
std::vector<uint8_t> readFile(const std::string& path);
void writeFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace fx_container
