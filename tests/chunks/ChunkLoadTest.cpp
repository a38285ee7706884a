/*
 * Round-trips banks and presets between TestHost instances and checks how loading treats failing,
 * foreign or out-of-range chunks. makeDistinctState gives every kind of record a value that
 * differs from the default and from the other programs. captureWithoutChanging reads everything
 * back through the dispatcher and then reloads the instance's own bank, so an instance can be
 * captured and then saved again unchanged. MessageRecorder collects the message boxes the plug-in
 * shows and supplies scripted Yes/No answers, so each test can assert on exactly which messages
 * appear.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "LoadedPlug.h"
#include "ChunkBytes.h"
#include "MessageRecorder.h"
#include "arp/ArpParams.h"
#include "plugcore/Plug.h"

using namespace vst;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

Plug& plugOf(TestHost& host) { return loadedPlug(host.effect()); }

// A state that touches every kind of record: program names and values,
// the current program, current values off their defaults, and mappings.
void makeDistinctState(TestHost& host) {
    // Each program gets its own name, a sequence value, a velocity at the mirrored index 31-p and
    // a steps value. Edits made after switching to p are stored into p when the next switch leaves
    // it.
    for (int p = 0; p < 16; ++p) {
        host.dispatch(effSetProgram, 0, p);
        host.dispatch(effSetProgramName, 0, 0, const_cast<char*>(("Pattern " + std::to_string(p * 3)).c_str()));
        host.setParam(ArpParams::kSeq + p, (p + 1.5f) / 256.0f);
        host.setParam(ArpParams::kVel + 31 - p, 0.01f * p);
        host.setParam(ArpParams::kSteps, (p + 0.5f) / 32.0f);
    }
    // Program 9 ends up current. The values set after this switch stay current only and are not
    // stored into any program.
    host.dispatch(effSetProgram, 0, 9);
    host.setParam(ArpParams::kTie + 2, 0.3f);  // current value not stored in program 9
    host.setParam(ArpParams::kGate, 0.77f);
    host.setParam(ArpParams::kFirstSpare, 0.4f);
    Plug& plug = plugOf(host);
    host.start();
    // Each pair is a parameter to learn and a controller to send. The controller message is
    // processed within the block and binds to the parameter waiting in startLearning. Parameter 20
    // mapped to controller 74 is checked later as key 0xB04A.
    for (const auto& [param, controller] : {std::pair{2, 7}, {20, 74}, {107, 1}}) {
        plug.startLearning(param);
        host.controller(0, controller, 0);
        host.process(8);
    }
}

struct State {
    std::vector<float> current;
    std::vector<int32_t> mappings;
    std::vector<std::string> names;
    std::vector<std::vector<float>> stored;
    int32_t program;
};

// Everything a bank holds, read through the C interface. Stored program
// values are read by visiting each program; the visit order restores the
// current program and values afterwards by reloading the captured chunk.
State captureWithoutChanging(TestHost& host) {
    State s;
    Plug& plug = plugOf(host);
    // Spare slots are recorded as 0 in both captures, so the comparison ignores them.
    for (int32_t i = 0; i < Plug::kNumParams; ++i) {
        // Spare slots have no current value in a chunk; nothing reads them.
        const bool spare = i >= ArpParams::kFirstSpare && i <= ArpParams::kLastSpare;
        s.current.push_back(spare ? 0.0f : host.param(i));
        s.mappings.push_back(plug.mappingOf(i));
    }
    s.program = static_cast<int32_t>(host.dispatch(effGetProgram));
    char name[32];
    for (int32_t p = 0; p < 16; ++p) {
        host.dispatch(effGetProgramNameIndexed, p, 0, name);
        s.names.push_back(name);
    }
    // The bank is saved before the visits. Every effSetProgram below stores the current values
    // into the program it leaves, and reloading this chunk undoes those changes.
    const Bytes saved = chunkOf(host, false);
    for (int32_t p = 0; p < 16; ++p) {
        // `stored` therefore holds 15 entries and never includes the current program.
        if (p == s.program) continue;  // switching saves the current values into it
        host.dispatch(effSetProgram, 0, p);
        std::vector<float> values;
        for (int32_t i = 0; i < Plug::kNumParams; ++i)
            if (!(plug.params()[i].flags & ParamRecord::kGlobal)) values.push_back(host.param(i));
        s.stored.push_back(values);
    }
    loadChunk(host, saved, false);
    return s;
}

}  // namespace

TEST(ChunkRoundTrip, BankRestoresEverythingInAFreshInstance) {
    MessageRecorder messages;
    TestHost source;
    makeDistinctState(source);
    // Saved before the capture; the capture reloads this same chunk, so the source's state is
    // unchanged.
    const Bytes bank = chunkOf(source, false);
    const State before = captureWithoutChanging(source);

    TestHost fresh;
    loadChunk(fresh, bank, false);
    const State after = captureWithoutChanging(fresh);
    EXPECT_EQ(after.current, before.current);
    EXPECT_EQ(after.mappings, before.mappings);
    EXPECT_EQ(after.names, before.names);
    EXPECT_EQ(after.stored, before.stored);
    EXPECT_EQ(after.program, before.program);
    // The last program was named with 15 × 3 = 45.
    EXPECT_EQ(after.names[15], "Pattern 45");
    EXPECT_EQ(after.program, 9);
    // Status 0xB0 with controller 74 = 0x4A, as learned for parameter 20. mappingOf returns the
    // key as a signed 16-bit value.
    EXPECT_EQ(after.mappings[20], static_cast<int16_t>(0xB04A));
    // A fresh instance that loaded the bank must write it back byte for byte.
    EXPECT_EQ(chunkOf(fresh, false), bank) << "saving again gives the same bytes";
    EXPECT_TRUE(messages.shown.empty());
}

TEST(ChunkRoundTrip, PresetRestoresCurrentValuesAndMappings) {
    MessageRecorder messages;
    TestHost source;
    makeDistinctState(source);
    const Bytes preset = chunkOf(source, true);

    TestHost fresh;
    // Cleared so the count below covers only the automations made by the load.
    fresh.automations.clear();
    loadChunk(fresh, preset, true);
    for (int32_t i = 0; i < Plug::kNumParams; ++i) {
        if (i >= ArpParams::kFirstSpare && i <= ArpParams::kLastSpare) continue;
        EXPECT_EQ(plugOf(fresh).mappingOf(i), plugOf(source).mappingOf(i)) << i;
        if (i == ArpParams::kPatternSelect) continue;
        EXPECT_EQ(fresh.param(i), source.param(i)) << i;
    }
    EXPECT_EQ(fresh.param(ArpParams::kPatternSelect), 0.0f) << "the selector stays on the program the preset landed in";
    EXPECT_EQ(fresh.param(ArpParams::kFirstSpare), 0.0f) << "spare slots are not in a preset";
    // One automation per value record, which is 100 because spare slots are not in a preset.
    EXPECT_EQ(fresh.automations.size(), 100u) << "the host hears every loaded value";
    EXPECT_EQ(fresh.dispatch(effGetProgram), 0) << "a preset does not switch programs";
    char name[32];
    fresh.dispatch(effGetProgramNameIndexed, 15, 0, name);
    // A preset has no program records, so program names keep their defaults.
    EXPECT_STREQ(name, "Init 16");
}

// A preset saved on one program and loaded on another lands in the current
// program and plays there; the selector it carries is not followed.
TEST(ChunkRoundTrip, APresetLoadsIntoTheCurrentProgram) {
    MessageRecorder messages;
    TestHost host;
    host.start(48000.0f, 256);
    host.dispatch(effSetProgram, 0, 3);
    // The preset is taken on program 3 with sequence step 5.5/256.
    host.setParam(ArpParams::kSeq, 5.5f / 256.0f);
    host.setParam(ArpParams::kSteps, 3.5f / 32.0f);
    const Bytes preset = chunkOf(host, true);
    // Edited after saving, and then stored into program 3 by the switch to program 0.
    host.setParam(ArpParams::kSeq, 9.5f / 256.0f);
    host.dispatch(effSetProgram, 0, 0);
    host.process(256);
    const Bytes bankBefore = chunkOf(host, false);

    loadChunk(host, preset, true);
    host.processFor(4096, 256);
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
    EXPECT_EQ(host.param(ArpParams::kSeq), ParamRegistry::quantize(5.5f / 256.0f)) << "the preset's pattern plays";
    EXPECT_EQ(host.param(ArpParams::kSteps), ParamRegistry::quantize(3.5f / 32.0f));
    const Bytes bankAfter = chunkOf(host, false);
    // Program records start after the 8-byte header and the 32-byte identity. Each program spans
    // 108 value records plus its 26-byte record, 458 bytes in all; for example, program 1 starts
    // at 498. Program 0 is skipped because the preset loads into it.
    constexpr size_t kFirstProgram = 8 + 32, kProgramBytes = 108 * 4 + 26;
    for (size_t p = 1; p < 16; ++p) {
        const auto at = static_cast<std::ptrdiff_t>(kFirstProgram + p * kProgramBytes);
        EXPECT_TRUE(std::equal(bankBefore.begin() + at, bankBefore.begin() + at + kProgramBytes, bankAfter.begin() + at))
            << "program " << p << " is untouched";
    }
    host.dispatch(effSetProgram, 0, 3);
    // Program 3 kept the edit made after the preset was saved, not the preset's value.
    EXPECT_EQ(host.param(ArpParams::kSeq), ParamRegistry::quantize(9.5f / 256.0f));
    host.dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(host.param(ArpParams::kSeq), ParamRegistry::quantize(5.5f / 256.0f)) << "program 0 keeps the preset";
    EXPECT_TRUE(messages.shown.empty());
}

namespace {

struct Failure {
    const char* what;
    Bytes chunk;
    // Empty: the row expects no message box at all.
    const char* reason;  // null: no message
    // Whether the gate value of step 16000 after the header took effect, leaving gate at 0.25
    // rather than its default of 0.5.
    bool appliedFirstValue;
};

const char* const kLater = "Program or bank was saved with a later version.\nPlease update the plugin and try again.";

}  // namespace

TEST(ChunkLoad, EveryFailureShowsItsReasonAndKeepsWhatWasApplied) {
    // Overwrites the builder's header with the given 8 bytes and then adds one gate value record.
    auto withHeader = [](Bytes header) {
        ChunkBuilder c;
        std::copy(header.begin(), header.end(), c.bytes.begin());
        c.value(ArpParams::kGate, 16000);
        return c.bytes;
    };
    // A mebibyte of well-formed value records: refused unread.
    ChunkBuilder huge;
    while (huge.bytes.size() < 0x100000) huge.value(ArpParams::kGate, 16000);
    // Versions above 5, or a nonzero word at offset 6, are refused with kLater before any record
    // is read. Older versions, including 0xFFFF read as negative, load silently. In the rows with
    // a bad trailing record, the earlier gate value stays applied even though the chunk is
    // reported corrupted.
    const Failure rows[] = {
        {"empty", {}, "No header", false},
        {"seven bytes", {0x75, 0x3D, 0x8C, 0x28, 0x05, 0x00, 0x00}, "No header", false},
        {"wrong magic", withHeader({0x75, 0x3D, 0x8C, 0x29, 5, 0, 0, 0}), "Invalid header", false},
        {"version 6", withHeader({0x75, 0x3D, 0x8C, 0x28, 6, 0, 0, 0}), kLater, false},
        {"word at 6", withHeader({0x75, 0x3D, 0x8C, 0x28, 5, 0, 1, 0}), kLater, false},
        {"version 4", withHeader({0x75, 0x3D, 0x8C, 0x28, 4, 0, 0, 0}), nullptr, true},
        {"negative version", withHeader({0x75, 0x3D, 0x8C, 0x28, 0xFF, 0xFF, 0, 0}), nullptr, true},
        {"header only", ChunkBuilder{}.bytes, nullptr, false},
        {"tag 5", ChunkBuilder{}.value(ArpParams::kGate, 16000).add({5, 0, 0, 0}).bytes, "Chunk appears corrupted.", true},
        {"short value", ChunkBuilder{}.value(ArpParams::kGate, 16000).add({0, 2, 0}).bytes, "Chunk appears corrupted.", true},
        {"short identity", ChunkBuilder{}.value(ArpParams::kGate, 16000).add({4, 'W'}).bytes, "Chunk appears corrupted.", true},
        {"short program", ChunkBuilder{}.value(ArpParams::kGate, 16000).add({2, 1, 'x'}).bytes, "Chunk appears corrupted.", true},
        {"a mebibyte", huge.bytes, "Chunk appears corrupted.", false},
    };
    for (const Failure& row : rows) {
        MessageRecorder messages;
        TestHost host;
        loadChunk(host, row.chunk, false);
        // The default gate is 0.5, and step 16000 gives 0.25.
        EXPECT_EQ(host.param(ArpParams::kGate), row.appliedFirstValue ? 0.25f : 0.5f) << row.what;
        if (!row.reason) {
            EXPECT_TRUE(messages.shown.empty()) << row.what;
            continue;
        }
        ASSERT_EQ(messages.shown.size(), 1u) << row.what;
        EXPECT_EQ(messages.shown[0].caption, "Wisp Arp error") << row.what;
        EXPECT_EQ(messages.shown[0].text, std::string("Error loading chunk: ") + row.reason) << row.what;
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Error) << row.what;
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok) << row.what;
    }
}

TEST(ChunkLoad, ForeignIdentityAsksBeforeGoingOn) {
    // Runs once refusing and once accepting the question about another product's preset.
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Yes}) {
        MessageRecorder messages;
        messages.answers.push_back(answer);
        TestHost host;
        // The builder cuts the name to its 31-byte field, "Wisp Arp Deluxe Edition with a " with
        // its trailing space, and the message quotes all 31 bytes.
        const Bytes chunk = ChunkBuilder{}.identity("Wisp Arp Deluxe Edition with a very long name").value(2, 16000).bytes;
        loadChunk(host, chunk, true);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].caption, "Wisp Arp");
        EXPECT_EQ(messages.shown[0].text,
                  "Trying to load a preset for \"Wisp Arp Deluxe Edition with a \"\nDo you want to continue?");
        EXPECT_EQ(messages.shown[0].icon, MessageIcon::Question);
        EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
        // The value after the identity record applies only when the user answers Yes.
        EXPECT_EQ(host.param(2), answer == MessageAnswer::Yes ? 0.25f : 0.5f);
    }
}

TEST(ChunkLoad, OwnIdentityAsksNothing) {
    MessageRecorder messages;
    TestHost host;
    loadChunk(host, ChunkBuilder{}.identity("Wisp Arp").value(2, 16000).bytes, true);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(host.param(2), 0.25f);
}

TEST(ChunkLoad, RecordsForMissingParametersOrProgramsAreSkipped) {
    MessageRecorder messages;
    TestHost host;
    host.automations.clear();
    // Every record but the last is out of range: indices kNumParams and 255, mapping index 200,
    // and program number 16 against programs 0 to 15. Those records are skipped without a message,
    // and only parameter 2 reaches the host.
    loadChunk(host,
              ChunkBuilder{}
                  .value(Plug::kNumParams, ParamRegistry::kTopStep)
                  .value(255, 1)
                  .mapping(200, 0xB007)
                  .program(16, "Nope")
                  .current(16)
                  .value(2, ParamRegistry::kTopStep)
                  .bytes,
              false);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(host.automations.size(), 1u) << "the host hears of no parameter it does not have";
    EXPECT_EQ(host.automations[0].index, 2);
    EXPECT_EQ(host.dispatch(effGetProgram), 0);
}

TEST(ChunkLoad, StepsAboveTheTopClampToOne) {
    TestHost host;
    // 0xFFFF is above kTopStep and clamps to 1.0, kTopStep itself is 1.0, and step 0 is 0.0.
    loadChunk(host, ChunkBuilder{}.value(2, 0xFFFF).value(11, ParamRegistry::kTopStep).value(12, 0).bytes, false);
    EXPECT_EQ(host.param(2), 1.0f);
    EXPECT_EQ(host.param(11), 1.0f);
    EXPECT_EQ(host.param(12), 0.0f);
}

// Learning never keeps a channel, but a saved key may carry one; the editor is
// told both as they were saved.
TEST(ChunkLoad, AMappingReadsBackAsTheChannelAndControllerOfItsKey) {
    TestHost host;
    Plug& plug = plugOf(host);
    // In key 0xB305, the low nibble of the high byte gives channel 3 and the low byte gives
    // controller 5.
    loadChunk(host, ChunkBuilder{}.mapping(30, 0xB305).bytes, false);
    int32_t channel = -1, controller = -1;
    ASSERT_TRUE(plug.mappedController(30, channel, controller));
    EXPECT_EQ(channel, 3);
    EXPECT_EQ(controller, 5);
    EXPECT_FALSE(plug.mappedController(31, channel, controller));
    // An index past the last parameter reports no mapping instead of failing.
    EXPECT_FALSE(plug.mappedController(Plug::kNumParams, channel, controller));
}

TEST(ChunkLoad, MappingMovesTheKeyAndProgramRecordsStoreCurrentValues) {
    MessageRecorder messages;
    TestHost host;
    Plug& plug = plugOf(host);
    // A key mapped twice ends on the later parameter, so 5 loses it to 30. Key 0xFFFF reads back
    // as -1, the same as unmapped.
    loadChunk(host, ChunkBuilder{}.mapping(5, 0xB007).mapping(30, 0xB007).mapping(31, 0xFFFF).bytes, false);
    EXPECT_EQ(plug.mappingOf(5), -1);
    EXPECT_EQ(plug.mappingOf(30), static_cast<int16_t>(0xB007));
    EXPECT_EQ(plug.mappingOf(31), -1);

    // Parameter 12 is 0.5 when the program 4 record is read, so program 4 stores 0.5. The later
    // value of 0 stays current only.
    loadChunk(host, ChunkBuilder{}.value(12, 32000).program(4, "Stored here").value(12, 0).bytes, false);
    host.dispatch(effSetProgram, 0, 4);
    EXPECT_EQ(host.param(12), 0.5f) << "the program record stored the values current at that point";
    char name[32];
    host.dispatch(effGetProgramName, 0, 0, name);
    EXPECT_STREQ(name, "Stored here");

    // The current record sets the program number but does not load that program's stored values,
    // so parameter 12 keeps the 0.25 just loaded.
    loadChunk(host, ChunkBuilder{}.value(12, 16000).current(7).bytes, false);
    EXPECT_EQ(host.dispatch(effGetProgram), 7) << "the current program number is taken";
    EXPECT_EQ(host.param(12), 0.25f) << "without loading the program";
}

TEST(ChunkLoad, ProgramNameIsAlwaysTerminated) {
    TestHost host;
    ChunkBuilder chunk;
    chunk.bytes.push_back(2);
    chunk.bytes.push_back(1);
    // The 24-byte name field is filled with no zero byte. Reading back gives 23 characters,
    // because the last byte becomes the terminator.
    chunk.bytes.insert(chunk.bytes.end(), 24, 'Z');
    loadChunk(host, chunk.bytes, false);
    char name[64];
    host.dispatch(effGetProgramNameIndexed, 1, 0, name);
    EXPECT_EQ(std::string(name), std::string(23, 'Z'));
}
