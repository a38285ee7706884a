/*
 * Tests the factory bank embedded as a module resource. New instances start from it, and the
 * user's defaults file is applied on top of it. A broken bank container gives exactly one error
 * message and leaves the state unchanged. Expected values come from FactoryBankRecipe, the recipe
 * MakeFactoryBank uses to build the bank, quantized as the registry stores them.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "LoadedPlug.h"
#include "ChunkBytes.h"
#include "FactoryBankRecipe.h"
#include "MessageRecorder.h"
#include "TempConfigFolder.h"
#include "platform/ModuleResources.h"
#include "plugcore/Plug.h"

using namespace vst;

namespace {

Plug& plugOf(TestHost& host) { return loadedPlug(host.effect()); }

// Copies the bank out of the module's resources, or returns empty bytes when it is not found.
Bytes embeddedBank() {
    const auto bank = platform::findResource("fxb", "FACTORYBANK");
    return bank ? Bytes(bank->begin(), bank->end()) : Bytes{};
}

// Writes v most significant byte first into bytes[at] to bytes[at + 3]; for example, 0x01020304
// becomes 01 02 03 04.
void putBigEndian(Bytes& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

TEST(FactoryBank, NewInstancesStartFromIt) {
    MessageRecorder messages;
    TestHost host;
    EXPECT_TRUE(messages.shown.empty());
    // The bank was saved on program 2, so that becomes the current program.
    EXPECT_EQ(host.dispatch(effGetProgram), FactoryBankRecipe::kCurrentProgram);
    char name[32];
    for (int p = 0; p < 16; ++p) {
        host.dispatch(effGetProgramNameIndexed, p, 0, name);
        EXPECT_EQ(name, FactoryBankRecipe::name(p));
    }
    EXPECT_EQ(host.param(ArpParams::kSeq), ParamRegistry::quantize(FactoryBankRecipe::seq0(2)));
    host.dispatch(effSetProgram, 0, 11);
    EXPECT_EQ(host.param(ArpParams::kSteps), ParamRegistry::quantize(FactoryBankRecipe::steps(11)));
    // Unlike the defaults file, the factory bank sets values without changing the registered
    // defaults.
    EXPECT_EQ(plugOf(host).params()[ArpParams::kSeq].defaultValue, 0.0f) << "the registered defaults stay";
}

// A file saved with only program 0 renamed is applied over the bank: program 0 shows the user's
// name, and program 5 keeps the factory name.
TEST(FactoryBank, TheUsersDefaultsFileComesAfterIt) {
    TempConfigFolder config;
    {
        TestHost saver;
        saver.dispatch(effSetProgramName, 0, 0, const_cast<char*>("Mine"));
        ASSERT_TRUE(plugOf(saver).saveDefaultsFile());
    }
    TestHost host;
    char name[32];
    host.dispatch(effGetProgramName, 0, 0, name);
    EXPECT_STREQ(name, "Mine");
    host.dispatch(effGetProgramNameIndexed, 5, 0, name);
    EXPECT_STREQ(name, "Factory 5");
}

TEST(FactoryBank, BrokenContainersAreReportedAndLeaveTheDefaults) {
    const Bytes good = embeddedBank();
    // Makes sure the offsets 11, 156 and 100 used below all lie inside the bank.
    ASSERT_GT(good.size(), 160u);
    struct Row {
        const char* what;
        Bytes bank;
        const char* message;
    };
    Bytes badMagic = good, badType = good, longByteSize = good, longChunk = good;
    badMagic[0] = 'X';
    // Byte 11 is the last byte of the type field at offset 8.
    badType[11] = 'X';
    // The byte size at offset 4 counts everything after the first 8 bytes; one more than that
    // points past the end.
    putBigEndian(longByteSize, 4, static_cast<uint32_t>(good.size() - 8 + 1));
    // The chunk size at offset 156 is set one past the bytes that follow the 160-byte header.
    putBigEndian(longChunk, 156, static_cast<uint32_t>(good.size() - 160 + 1));
    // Three bytes cannot hold the four-byte magic, so that row reports bad magic rather than
    // truncation.
    const Row rows[] = {
        {"bad magic", badMagic, "Bad chunk magic in factory bank!"},
        {"bad type", badType, "Invalid chunk type in factory bank!"},
        {"byte size past the end", longByteSize, "Truncated or corrupt factory bank!"},
        {"chunk past the end", longChunk, "Truncated or corrupt factory bank!"},
        {"header cut short", Bytes(good.begin(), good.begin() + 100), "Truncated or corrupt factory bank!"},
        {"three bytes", Bytes(good.begin(), good.begin() + 3), "Bad chunk magic in factory bank!"},
    };
    for (const Row& row : rows) {
        MessageRecorder messages;
        TestHost host;
        // Each row starts from the embedded bank with program 0 renamed, so an unchanged name
        // proves the broken bank was not applied.
        plugOf(host).loadFactoryDefaults();  // back to the embedded bank
        host.dispatch(effSetProgram, 0, 0);
        host.dispatch(effSetProgramName, 0, 0, const_cast<char*>("Before"));
        messages.shown.clear();
        plugOf(host).applyFactoryBank(row.bank.data(), row.bank.size());
        ASSERT_EQ(messages.shown.size(), 1u) << row.what;
        EXPECT_EQ(messages.shown[0].caption, "Wisp Arp") << row.what;
        EXPECT_EQ(messages.shown[0].text, row.message) << row.what;
        EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Error) << row.what;
        char name[32];
        host.dispatch(effGetProgramName, 0, 0, name);
        EXPECT_STREQ(name, "Before") << row.what;
    }
}
