/*
 * Reads and writes preset and bank containers. Each is a big-endian record that opens with
 * chunkMagic and byteSize, then an fxMagic naming a parameter-list or chunk preset, or a bank of
 * parameter-list presets or one chunk. The write functions build with ByteWriter, writing byteSize
 * as zero and patching it with u32At once the record's length is known. read checks the envelope
 * against the whole file and dispatches on fxMagic. It checks each count, the ID and chunk support
 * against the Target before reading on. Every failure throws HostError with a message that names
 * the field.
 */
#include "FxContainer.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "EffectDescription.h"
#include "HostError.h"

#include <filesystem>
#include <fstream>

namespace fx_container {

namespace {

constexpr int32_t kPresetVersion = 1;
constexpr int32_t kBankVersion = 2;
constexpr size_t kEnvelopeSize = 8;  // chunkMagic, byteSize
// These bank header bytes are written as zeros and skipped unchecked when read.
constexpr size_t kBankReservedSize = 124;

std::string quoted(uint32_t magic) {
    return "'" + effect_description::fourChars(static_cast<int32_t>(magic)) + "'";
}

// count(1, "byte") gives "1 byte"; count(3, "byte") gives "3 bytes".
std::string count(size_t n, const char* unit) {
    return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
}

// Writes one record at the writer's current end. The byteSize at start + 4 counts only this
// record, so presets nested in a bank carry their own sizes.
void writePreset(ByteWriter& out, const FxPreset& preset, FxPreset::Format format) {
    const size_t start = out.size();
    const bool chunk = format == FxPreset::Format::Chunk;
    out.u32(kChunkMagic);
    out.u32(0);  // byteSize, known at the end
    out.u32(chunk ? kPresetChunk : kPresetParams);
    out.i32(kPresetVersion);
    out.i32(preset.fxId);
    out.i32(preset.fxVersion);
    // A chunk preset keeps its stored numParams, while a list writes its own length so the count
    // matches the floats that follow.
    out.i32(chunk ? preset.numParams : static_cast<int32_t>(preset.parameters.size()));
    // The name is cut to kNameSize - 1 bytes, so it is always zero-terminated.
    out.text(preset.name, kNameSize);
    if (chunk) {
        out.u32(static_cast<uint32_t>(preset.chunk.size()));
        out.bytes(preset.chunk);
    } else {
        for (const float value : preset.parameters) {
            out.f32(value);
        }
    }
    // Patched last because the size depends on the data: with 3 parameters it is 20 bytes of
    // fields, plus kNameSize, plus 12 bytes of floats.
    out.u32At(start + 4, static_cast<uint32_t>(out.size() - start - kEnvelopeSize));
}

// Reads chunkMagic and byteSize; returns where the record ends. A whole
// file must end exactly there.
size_t readEnvelope(ByteReader& in, const std::string& what, bool wholeFile) {
    // The 8 envelope bytes plus the 4-byte fxMagic that every record has must be present before
    // any of them is read.
    if (in.remaining() < kEnvelopeSize + 4) {
        throw HostError(what + " is cut short: " + count(in.remaining(), "byte") + " left");
    }
    const uint32_t magic = in.u32();
    if (magic != kChunkMagic) {
        throw HostError(what + " starts with " + quoted(magic) + ", not 'CcnK'");
    }
    const uint32_t byteSize = in.u32();
    // For the whole file, byteSize must equal what follows exactly, so both trailing and missing
    // bytes fail.
    if (wholeFile && byteSize != in.remaining()) {
        throw HostError("its byteSize field says " + count(byteSize, "byte") +
                        " follow the first 8, but " + std::to_string(in.remaining()) + " do");
    }
    // A nested record may end before the data does, since later records follow it.
    if (byteSize > in.remaining()) {
        throw HostError(what + " says it has " + count(byteSize, "byte") + " after its first 8, but " +
                        std::to_string(in.remaining()) + " are left");
    }
    // The result is an absolute offset into the reader's bytes.
    return in.position() + byteSize;
}

void checkId(int32_t fxId, const Target& target) {
    if (fxId != target.uniqueId) {
        throw HostError("it was saved by the plug-in with ID " + std::to_string(fxId) + " ('" +
                        effect_description::fourChars(fxId) + "'), not by this one, ID " +
                        std::to_string(target.uniqueId) + " ('" +
                        effect_description::fourChars(target.uniqueId) + "')");
    }
}

std::vector<uint8_t> readChunk(ByteReader& in, size_t end, const Target& target) {
    // This is refused before the size is read, whatever the chunk holds.
    if (!target.programChunks) {
        throw HostError("it holds a chunk, but this plug-in does not load chunks");
    }
    const uint32_t size = in.u32();
    const size_t available = end - in.position();
    // The size field must fill the record exactly up to `end`, so nothing can trail a chunk.
    if (size != available) {
        throw HostError("its chunk size field says " + count(size, "byte") + ", but " +
                        std::to_string(available) + " follow");
    }
    const auto bytes = in.bytes(size);
    return {bytes.begin(), bytes.end()};
}

// The rest of a preset after its fxMagic, up to `end`.
FxPreset readPreset(ByteReader& in, uint32_t fxMagic, size_t end, const Target& target) {
    const bool chunk = fxMagic == kPresetChunk;
    // The header length from the record's start, less the envelope and fxMagic already read, plus
    // the 4-byte size field of a chunk preset.
    const size_t header = kPresetHeaderSize - kEnvelopeSize - 4 + (chunk ? 4 : 0);
    if (end - in.position() < header) {
        throw HostError("its preset header is cut short");
    }
    FxPreset preset;
    preset.format = chunk ? FxPreset::Format::Chunk : FxPreset::Format::Parameters;
    // The preset's own version is read to stay aligned but is neither checked nor kept.
    in.i32();  // version
    preset.fxId = in.i32();
    checkId(preset.fxId, target);
    preset.fxVersion = in.i32();
    preset.numParams = in.i32();
    preset.name = in.text(kNameSize);
    if (chunk) {
        preset.chunk = readChunk(in, end, target);
        return preset;
    }
    // A list may hold fewer parameters than the plug-in has, but not more and not a negative
    // count; a chunk preset's numParams is never checked.
    if (preset.numParams < 0 || preset.numParams > target.numParams) {
        throw HostError("it holds " + std::to_string(preset.numParams) +
                        " parameters, but the plug-in has " + std::to_string(target.numParams));
    }
    const size_t needed = static_cast<size_t>(preset.numParams) * 4;
    // Four bytes per float must fill the record to `end` exactly: 10 parameters need 40 bytes.
    if (needed != end - in.position()) {
        throw HostError(count(static_cast<size_t>(preset.numParams), "parameter") + " take " +
                        std::to_string(needed) + " bytes, but " +
                        std::to_string(end - in.position()) + " follow the preset header");
    }
    for (int32_t i = 0; i < preset.numParams; ++i) {
        preset.parameters.push_back(in.f32());
    }
    return preset;
}

FxBank readBank(ByteReader& in, uint32_t fxMagic, size_t end, const Target& target) {
    const bool chunk = fxMagic == kBankChunk;
    const size_t header = kBankHeaderSize - kEnvelopeSize - 4 + (chunk ? 4 : 0);
    if (end - in.position() < header) {
        throw HostError("its bank header is cut short");
    }
    FxBank bank;
    bank.format = chunk ? FxBank::Format::Chunk : FxBank::Format::Programs;
    const int32_t version = in.i32();
    bank.fxId = in.i32();
    checkId(bank.fxId, target);
    bank.fxVersion = in.i32();
    bank.numPrograms = in.i32();
    const int32_t current = in.i32();
    // A version 1 file leaves currentProgram unset, though its field is still read to keep the
    // offsets right.
    if (version >= 2) {
        bank.currentProgram = current;
    }
    // These bytes are skipped through the checked reader, so a short file still throws.
    in.skip(kBankReservedSize);
    if (chunk) {
        bank.chunk = readChunk(in, end, target);
        return bank;
    }
    if (bank.numPrograms < 0 || bank.numPrograms > target.numPrograms) {
        throw HostError("it holds " + std::to_string(bank.numPrograms) +
                        " programs, but the plug-in has " + std::to_string(target.numPrograms));
    }
    // Checked only when present, so a version 1 bank passes this whatever its program count.
    if (bank.currentProgram && (*bank.currentProgram < 0 || *bank.currentProgram >= bank.numPrograms)) {
        throw HostError("its current program " + std::to_string(*bank.currentProgram) +
                        " is not one of its " + count(bank.numPrograms, "program"));
    }
    for (int32_t p = 0; p < bank.numPrograms; ++p) {
        const std::string what = "program record " + std::to_string(p);
        // Each program is a full nested record with its own envelope; only parameter lists are
        // accepted inside a bank.
        const size_t recordEnd = readEnvelope(in, what, false);
        const uint32_t recordMagic = in.u32();
        if (recordMagic != kPresetParams) {
            throw HostError(what + " is " + quoted(recordMagic) + ", not a parameter list 'FxCk'");
        }
        try {
            bank.programs.push_back(readPreset(in, recordMagic, recordEnd, target));
        } catch (const HostError& error) {
            // The record number is prefixed, e.g. "program record 2: its preset header is cut
            // short".
            throw HostError(what + ": " + error.what());
        }
    }
    // This catches bytes left after the last record that the file's byteSize still covers.
    if (in.position() != end) {
        throw HostError(count(end - in.position(), "byte") + " follow the last program record");
    }
    return bank;
}

}  // namespace

std::vector<uint8_t> write(const FxPreset& preset) {
    ByteWriter out;
    writePreset(out, preset, preset.format);
    return out.data();
}

std::vector<uint8_t> write(const FxBank& bank) {
    const bool chunk = bank.format == FxBank::Format::Chunk;
    ByteWriter out;
    out.u32(kChunkMagic);
    out.u32(0);  // byteSize, known at the end
    out.u32(chunk ? kBankChunk : kBankPrograms);
    out.i32(kBankVersion);
    out.i32(bank.fxId);
    out.i32(bank.fxVersion);
    out.i32(chunk ? bank.numPrograms : static_cast<int32_t>(bank.programs.size()));
    // Banks are always written as version 2 and an unset current program as 0, so reading one back
    // gives currentProgram 0 rather than none.
    out.i32(bank.currentProgram.value_or(0));
    out.zeros(kBankReservedSize);
    if (chunk) {
        out.u32(static_cast<uint32_t>(bank.chunk.size()));
        out.bytes(bank.chunk);
    } else {
        for (const FxPreset& program : bank.programs) {
            // Parameter-list records are written regardless of each program's own format, since
            // read accepts only those inside a bank.
            writePreset(out, program, FxPreset::Format::Parameters);
        }
    }
    // The bank's byteSize covers everything after its first 8 bytes, including the nested records,
    // which have already patched their own sizes.
    out.u32At(4, static_cast<uint32_t>(out.size() - kEnvelopeSize));
    return out.data();
}

// Returns whichever of FxPreset or FxBank the fxMagic names.
File read(std::span<const uint8_t> bytes, const Target& target) {
    ByteReader in(bytes);
    const size_t end = readEnvelope(in, "the file", true);
    const uint32_t fxMagic = in.u32();
    switch (fxMagic) {
        case kPresetParams:
        case kPresetChunk:
            return readPreset(in, fxMagic, end, target);
        case kBankPrograms:
        case kBankChunk:
            return readBank(in, fxMagic, end, target);
        default:
            throw HostError("unknown fxMagic " + quoted(fxMagic) +
                            " (known: 'FxCk', 'FPCh', 'FxBk', 'FBCh')");
    }
}

std::string describe(const File& file, size_t bytes) {
    const auto* preset = std::get_if<FxPreset>(&file);
    // The magic is rebuilt from the parsed format rather than kept from the file; `bytes` is the
    // size the caller passes.
    const bool chunk = preset ? preset->format == FxPreset::Format::Chunk
                              : std::get<FxBank>(file).format == FxBank::Format::Chunk;
    const uint32_t magic = preset ? (chunk ? kPresetChunk : kPresetParams)
                                  : (chunk ? kBankChunk : kBankPrograms);
    return std::string(preset ? "preset (" : "bank (") +
           effect_description::fourChars(static_cast<int32_t>(magic)) + ", " +
           count(bytes, "byte") + ")";
}

std::vector<uint8_t> readFile(const std::string& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) {
        throw HostError("cannot read " + path + ": " + error.message());
    }
    // The size is checked before anything is allocated, so an oversized file never reaches the
    // vector.
    if (size > kMaxFileSize) {
        throw HostError(path + " has " + std::to_string(size) +
                        " bytes; files over 64 MiB are refused");
    }
    std::vector<uint8_t> bytes(size);
    std::ifstream in(path, std::ios::binary);
    // Getting fewer bytes than file_size reported, e.g. from a file that shrank, fails the stream.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        throw HostError("cannot read " + path);
    }
    return bytes;
}

void writeFile(const std::string& path, std::span<const uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // close() flushes, so a failure while flushing shows in the stream state checked next.
    out.close();
    if (!out) {
        throw HostError("cannot write " + path);
    }
}

}  // namespace fx_container
