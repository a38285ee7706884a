/*
 * Exercises the fxp/fxb container code. write turns a preset or bank into big-endian bytes, read
 * parses them back against a Target describing the plug-in, and readFile and writeFile move the
 * bytes to and from disk. Builders make one sample of each of the four formats. The tests check
 * header fields at fixed offsets and round-trip every format. They also edit written bytes to
 * provoke each refusal, which arrives as a HostError whose text is checked.
 */
#include "CommandRunner.h"
#include "FileBytes.h"
#include "FxContainer.h"
#include "HostError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>

namespace {

constexpr int32_t kId = 1827943979;
// According to the refusal messages, this target accepts this ID, 3 parameters and 2 programs, and
// loads chunks. The refusal cases copy it and change one field.
const fx_container::Target kTarget{kId, 3, 2, true};

FxPreset chunkPreset() {
    FxPreset preset;
    preset.format = FxPreset::Format::Chunk;
    preset.fxId = kId;
    preset.fxVersion = 7;
    preset.numParams = 3;
    preset.name = "Pattern A";
    preset.chunk = {0x75, 0x3D, 0x00, 0xFF, 0x05};
    return preset;
}

// numParams follows the list length, so an empty list gives a preset with no values.
FxPreset listPreset(const std::string& name, std::vector<float> parameters) {
    FxPreset preset;
    preset.fxId = kId;
    preset.fxVersion = 7;
    preset.numParams = static_cast<int32_t>(parameters.size());
    preset.name = name;
    preset.parameters = std::move(parameters);
    return preset;
}

FxBank chunkBank() {
    FxBank bank;
    bank.format = FxBank::Format::Chunk;
    bank.fxId = kId;
    bank.fxVersion = 7;
    bank.numPrograms = 2;
    bank.currentProgram = 1;
    bank.chunk = {1, 2, 3, 4, 5, 6};
    return bank;
}

FxBank listBank() {
    FxBank bank;
    bank.fxId = kId;
    bank.fxVersion = 7;
    bank.numPrograms = 2;
    bank.currentProgram = 1;
    // Each program becomes a 68-byte record: a 56-byte preset header plus three 4-byte floats.
    bank.programs = {listPreset("Lead", {0.0f, 0.75f, 1.0f}), listPreset("Bass", {0.25f, 0.5f, 0.125f})};
    return bank;
}

TEST(FxContainer, EveryFormatRoundTripsAndLaysOutItsHeader) {
    struct Case {
        fx_container::File file;
        uint32_t fxMagic;
        uint32_t version;
        uint32_t count;  // numParams or numPrograms
        size_t size;
    };
    // Each size is header plus payload: 60 + 5 chunk bytes, 56 + 3 floats of 4 bytes, 160 + 6
    // chunk bytes, and 156 + two 68-byte program records.
    const Case cases[] = {
        {chunkPreset(), fx_container::kPresetChunk, 1, 3, 60 + 5},
        {listPreset("Lead", {0.0f, 0.75f, 1.0f}), fx_container::kPresetParams, 1, 3, 56 + 12},
        {chunkBank(), fx_container::kBankChunk, 2, 2, 160 + 6},
        {listBank(), fx_container::kBankPrograms, 2, 2, 156 + 2 * 68},
    };
    for (const auto& c : cases) {
        const auto bytes = std::visit([](const auto& f) { return fx_container::write(f); }, c.file);
        const std::string shown = fx_container::describe(c.file, bytes.size());
        ASSERT_EQ(bytes.size(), c.size) << shown;
        EXPECT_EQ(be32(bytes, 0), fx_container::kChunkMagic) << shown;
        // byteSize counts everything after the first 8 bytes. For example, the 65-byte chunk
        // preset stores 57.
        EXPECT_EQ(be32(bytes, 4), c.size - 8) << shown;
        EXPECT_EQ(be32(bytes, 8), c.fxMagic) << shown;
        EXPECT_EQ(be32(bytes, 12), c.version) << shown;
        EXPECT_EQ(be32(bytes, 16), static_cast<uint32_t>(kId)) << shown;
        EXPECT_EQ(be32(bytes, 20), 7u) << shown;
        EXPECT_EQ(be32(bytes, 24), c.count) << shown;
        // File is a variant, so comparing read's result with the original checks the format chosen
        // as well as every field.
        EXPECT_EQ(fx_container::read(bytes, kTarget), c.file) << shown;
    }
}

TEST(FxContainer, FieldsSitWhereOtherHostsLookForThem) {
    const auto preset = fx_container::write(listPreset("Lead", {0.0f, 0.75f, 1.0f}));
    // The name field starts at 28 and runs to 56, zero-padded after the text.
    EXPECT_EQ(std::string(preset.begin() + 28, preset.begin() + 33), std::string("Lead\0", 5));
    EXPECT_TRUE(std::all_of(preset.begin() + 33, preset.begin() + 56, [](uint8_t b) { return b == 0; }));
    // Parameter values begin at 56, so the second one, 0.75, sits at 60.
    EXPECT_EQ(be32(preset, 60), 0x3F400000u);  // 0.75 as a big-endian float

    const auto chunk = fx_container::write(chunkPreset());
    // A chunk preset stores the chunk length at 56 and the data from 60.
    EXPECT_EQ(be32(chunk, 56), 5u);
    EXPECT_EQ(chunk[60], 0x75);

    const auto bank = fx_container::write(listBank());
    EXPECT_EQ(be32(bank, 28), 1u);  // current program
    // Bytes 32 to 156 of the bank header stay zero.
    EXPECT_TRUE(std::all_of(bank.begin() + 32, bank.begin() + 156, [](uint8_t b) { return b == 0; }));
    for (const size_t record : {156u, 156u + 68u}) {
        EXPECT_EQ(be32(bank, record), fx_container::kChunkMagic) << record;
        // Each embedded record's own byteSize is 60: its 68 bytes less the first 8.
        EXPECT_EQ(be32(bank, record + 4), 60u) << record;
        EXPECT_EQ(be32(bank, record + 8), fx_container::kPresetParams) << record;
    }
    // The second record starts at 224, and its first value, 56 bytes into it, is Bass's 0.25.
    EXPECT_FLOAT_EQ(beFloat(bank, 156 + 68 + 56), 0.25f);

    // Names longer than the field keep a terminating zero.
    const auto longName = fx_container::write(listPreset(std::string(40, 'x'), {}));
    EXPECT_EQ(longName[28 + 26], 'x');
    // The name field holds 28 bytes, so at most 27 characters are kept and the last byte stays
    // zero.
    EXPECT_EQ(longName[28 + 27], 0);
}

// Stores the value most significant byte first, the inverse of be32.
void put32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    for (size_t i = 0; i < 4; ++i) {
        bytes.at(offset + i) = static_cast<uint8_t>(value >> (24 - 8 * i));
    }
}

// Drops the last `count` bytes and keeps byteSize consistent.
void cutEnd(std::vector<uint8_t>& bytes, size_t count) {
    bytes.resize(bytes.size() - count);
    // Rewriting byteSize keeps the outer size check passing, so the refusal comes from the inner
    // field under test.
    put32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
}

TEST(FxContainer, BrokenOrForeignFilesAreRefusedWithTheirReason) {
    using Edit = std::function<void(std::vector<uint8_t>&)>;
    fx_container::Target noChunks = kTarget;
    noChunks.programChunks = false;
    fx_container::Target twoParams = kTarget;
    twoParams.numParams = 2;
    struct Case {
        const char* what;
        fx_container::File file;
        Edit edit;
        const char* message;
        fx_container::Target target = kTarget;
    };
    // Example: the chunk preset is 65 bytes with byteSize 57. After cutEnd(b, 1) it is 64 bytes
    // with byteSize 56, leaving 4 chunk bytes where 5 are declared. "only a few bytes" instead
    // leaves byteSize unchanged on a 10-byte file.
    const Case cases[] = {
        {"bad magic", chunkPreset(), [](auto& b) { b[0] = 'X'; }, "starts with 'XcnK', not 'CcnK'"},
        {"byteSize too large", chunkPreset(), [](auto& b) { b[7] += 1; },
         "byteSize field says 58 bytes follow the first 8, but 57 do"},
        {"file cut short", chunkPreset(), [](auto& b) { b.pop_back(); },
         "byteSize field says 57 bytes follow the first 8, but 56 do"},
        {"only a few bytes", chunkBank(), [](auto& b) { b.resize(10); }, "the file is cut short"},
        {"chunk cut short", chunkPreset(), [](auto& b) { cutEnd(b, 1); },
         "chunk size field says 5 bytes, but 4 follow"},
        {"bank chunk cut short", chunkBank(), [](auto& b) { cutEnd(b, 2); },
         "chunk size field says 6 bytes, but 4 follow"},
        {"wrong fxID", chunkBank(), [](auto& b) { put32(b, 16, 1144210769); },
         "saved by the plug-in with ID 1144210769 ('D3EQ'), not by this one, ID 1827943979"},
        {"unknown fxMagic", chunkPreset(), [](auto& b) { put32(b, 8, 0x46784378); },
         "unknown fxMagic 'FxCx'"},
        {"bank header cut short", chunkBank(), [](auto& b) { cutEnd(b, 100); },
         "bank header is cut short"},
        {"parameter list cut short", listPreset("P", {0.1f, 0.2f}), [](auto& b) { cutEnd(b, 4); },
         "2 parameters take 8 bytes, but 4 follow"},
        {"more parameters than the plug-in", listPreset("P", {0.1f, 0.2f, 0.3f}), [](auto&) {},
         "it holds 3 parameters, but the plug-in has 2", twoParams},
        {"more programs than the plug-in", listBank(), [](auto& b) { put32(b, 24, 3); },
         "it holds 3 programs, but the plug-in has 2"},
        {"program record not a list", listBank(), [](auto& b) { put32(b, 156 + 68 + 8, fx_container::kPresetChunk); },
         "program record 1 is 'FPCh', not a parameter list 'FxCk'"},
        {"program record cut short", listBank(), [](auto& b) { cutEnd(b, 4); },
         "program record 1 says it has 60 bytes after its first 8, but 56 are left"},
        {"program record for another plug-in", listBank(), [](auto& b) { put32(b, 156 + 16, 1); },
         "program record 0: it was saved by the plug-in with ID 1 "},
        {"current program outside the bank", listBank(), [](auto& b) { put32(b, 28, 2); },
         "current program 2 is not one of its 2 programs"},
        {"chunk for a plug-in without chunks", chunkPreset(), [](auto&) {},
         "this plug-in does not load chunks", noChunks},
    };
    for (const auto& c : cases) {
        auto bytes = std::visit([](const auto& f) { return fx_container::write(f); }, c.file);
        c.edit(bytes);
        try {
            fx_container::read(bytes, c.target);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const HostError& error) {
            // Messages are matched as substrings, so a case may give only the telling part, as the
            // record-0 case does.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

TEST(FxContainer, FilesThatCannotBeReadOrAreTooLargeAreRefused) {
    TempDir dir;
    const std::string large = dir.file("large.fxb");
    std::ofstream(large).close();
    // Resizing an empty file puts it one byte over the limit without writing any contents.
    std::filesystem::resize_file(large, fx_container::kMaxFileSize + 1);
    // A path that does not exist and a directory both fail as unreadable.
    const std::pair<std::string, const char*> cases[] = {
        {dir.file("missing.fxp"), "cannot read"},
        {dir.path().string(), "cannot read"},
        {large, "files over 64 MiB are refused"},
    };
    for (const auto& [path, message] : cases) {
        try {
            fx_container::readFile(path);
            ADD_FAILURE() << path << ": accepted";
        } catch (const HostError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
        }
    }
    const auto bytes = fx_container::write(chunkBank());
    const std::string file = dir.file("bank.fxb");
    fx_container::writeFile(file, bytes);
    EXPECT_EQ(fx_container::readFile(file), bytes);
    // A missing parent directory makes writeFile throw.
    EXPECT_THROW(fx_container::writeFile(dir.file("no/such/dir.fxb"), bytes), HostError);
}

}  // namespace
