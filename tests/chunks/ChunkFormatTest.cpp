/*
 * Checks the bytes the plug-in writes through effGetChunk. A chunk has a header, an identity
 * record, tag-0 value records in index order with 16-bit steps, and tag-1 mapping records. A bank
 * also has a tag-3 current program record and 16 tag-2 program records, each with its stored
 * values. The asserted sizes and offsets pin down this layout.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LoadedPlug.h"
#include "ChunkBytes.h"
#include "arp/ArpParams.h"
#include "plugcore/Plug.h"

using namespace vst;

namespace {

// Where the records of one kind start in a chunk: the offsets of every
// record whose tag is `tag`, walking the record sizes.
std::vector<size_t> recordsWithTag(const Bytes& chunk, uint8_t tag) {
    // Body lengths indexed by tag: value 3, mapping 3, program 25, current 1 and identity 31. The
    // walk expects only tags 0 to 4.
    const size_t body[] = {3, 3, 25, 1, 31};
    std::vector<size_t> found;
    for (size_t pos = 8; pos < chunk.size(); pos += 1 + body[chunk[pos]])
        if (chunk[pos] == tag) found.push_back(pos);
    return found;
}

Bytes slice(const Bytes& chunk, size_t at, size_t length) {
    return Bytes(chunk.begin() + static_cast<long>(at), chunk.begin() + static_cast<long>(at + length));
}

}  // namespace

TEST(ChunkFormat, PresetOfTheUnmappedPlugIn) {
    TestHost host;
    const Bytes preset = chunkOf(host, true);
    // 8 header bytes + 32 identity bytes + 100 value records of 4 bytes = 440.
    ASSERT_EQ(preset.size(), 440u) << "40 + 4 for each of the 100 defined parameters";
    EXPECT_EQ(slice(preset, 0, 8), (Bytes{0x75, 0x3D, 0x8C, 0x28, 0x05, 0x00, 0x00, 0x00}));

    Bytes identity = {0x04, 'W', 'i', 's', 'p', ' ', 'A', 'r', 'p'};
    identity.resize(32, 0);
    // Tag 4 plus a 31-byte zero-padded name makes the 32-byte identity record.
    EXPECT_EQ(slice(preset, 8, 32), identity);

    const auto values = recordsWithTag(preset, 0);
    ASSERT_EQ(values.size(), 100u);
    std::vector<uint8_t> indices;
    for (size_t at : values) indices.push_back(preset[at + 1]);
    EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
    EXPECT_EQ(std::count_if(indices.begin(), indices.end(), [](uint8_t i) { return i >= 3 && i <= 10; }), 0)
        << "spare slots are left out of the current values";
    // "steps" defaults to 1.0: parameter 11 at step 64000.
    const auto steps = std::find(indices.begin(), indices.end(), 11) - indices.begin();
    // Step 64000 = 0xFA00 is stored little-endian as 0x00, 0xFA after tag 0 and index 11.
    EXPECT_EQ(slice(preset, values[static_cast<size_t>(steps)], 4), (Bytes{0x00, 0x0B, 0x00, 0xFA}));
}

TEST(ChunkFormat, ValueMappingAndProgramRecords) {
    TestHost host;
    host.setParam(ArpParams::kGate, 0.5f);
    host.effect()->dispatcher(host.effect(), effSetProgram, 0, 3, nullptr, 0.0f);
    auto* plug = &loadedPlug(host.effect());
    plug->startLearning(2);
    host.controller(0, 7, 64);
    host.start();
    host.process(16);

    const Bytes preset = chunkOf(host, true);
    ASSERT_EQ(preset.size(), 444u) << "one mapping adds four bytes";
    // The mapping record for parameter 2 sits right after the values. Key 0xB007 is written
    // little-endian: controller 7 under status 0xB0.
    EXPECT_EQ(slice(preset, 440, 4), (Bytes{0x01, 0x02, 0x07, 0xB0}));

    const Bytes bank = chunkOf(host, false);
    // 7330 = a 2-byte current record + 16 programs × (26-byte program record + 108 × 4 value
    // bytes).
    ASSERT_EQ(bank.size(), 444u + 7330u);
    const auto current = recordsWithTag(bank, 3);
    ASSERT_EQ(current.size(), 1u);
    EXPECT_EQ(slice(bank, current[0], 2), (Bytes{0x03, 0x03}));
    const auto programs = recordsWithTag(bank, 2);
    ASSERT_EQ(programs.size(), 16u);
    EXPECT_EQ(bank[programs[15] + 1], 15);
    // The name starts 2 bytes into the record. Program 4 carries the default name "Init 5".
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bank[programs[4] + 2])), "Init 5");
    EXPECT_EQ(bank[programs[4] + 25], 0) << "the name field ends in a zero";

    host.setParam(ArpParams::kGate, 0.5f);
    const Bytes again = chunkOf(host, true);
    const auto values = recordsWithTag(again, 0);
    // 32000 = 0x7D00, stored as 0x00, 0x7D.
    EXPECT_EQ(slice(again, values[2], 4), (Bytes{0x00, 0x02, 0x00, 0x7D})) << "0.5 is step 32000";
}

TEST(ChunkFormat, BankCarriesEveryProgramsStoredValues) {
    TestHost host;
    host.dispatch(effSetProgram, 0, 7);
    host.setParam(ArpParams::kSeq + 4, 1.0f);
    host.dispatch(effSetProgram, 0, 0);  // stores program 7's edit
    const Bytes bank = chunkOf(host, false);
    const auto values = recordsWithTag(bank, 0);
    // Each of the 16 programs stores 108 values, spare slots included, and the current values add
    // 100.
    ASSERT_EQ(values.size(), 16u * 108u + 100u);
    // Indexing relies on each program's values lying in index order, and programs in number order.
    const size_t program7seq4 = values[7 * 108 + ArpParams::kSeq + 4];
    EXPECT_EQ(slice(bank, program7seq4, 4), (Bytes{0x00, uint8_t(ArpParams::kSeq + 4), 0x00, 0xFA}));
    const size_t program6seq4 = values[6 * 108 + ArpParams::kSeq + 4];
    EXPECT_EQ(slice(bank, program6seq4, 4), (Bytes{0x00, uint8_t(ArpParams::kSeq + 4), 0x00, 0x00}));
}
