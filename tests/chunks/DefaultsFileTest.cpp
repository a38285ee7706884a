/*
 * Tests the per-user defaults file. A plug can save its current bank chunk there, and each new
 * instance loads that file and makes the loaded values its registered parameter defaults. Each
 * test first sets up a TempConfigFolder so the file lives in a fresh folder. A TestHost is ended
 * by leaving its scope before the next instance reads the file. The helpers build one distinctive
 * state through host calls and a loaded chunk, so a round trip can be checked with a single call.
 * Further tests cover the factory reset, early host calls, missing folders, the size limit and
 * failed saves.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "LoadedPlug.h"
#include "ChunkBytes.h"
#include "MessageRecorder.h"
#include "TempConfigFolder.h"
#include "arp/ArpParams.h"
#include "host/EffectEntry.h"
#include "plugcore/Plug.h"

using namespace vst;

namespace {

// Gives the Plug behind the host's effect, so tests can call its save, load and reset methods
// directly.
Plug& plugOf(TestHost& host) { return loadedPlug(host.effect()); }

// Reads the whole file as bytes; a missing file leaves the stream failed and the iterator range
// empty, giving empty Bytes.
Bytes readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Makes the parent folders first, so a test can plant a file before any plug has created the
// folder.
void writeAll(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A recognisable state: gate 0.25, seq0 0x05 in program 0, a mapping, and a
// program name.
void makeRecognisable(TestHost& host) {
    host.setParam(ArpParams::kGate, 0.25f);
    host.setParam(ArpParams::kSeq, 5.5f / 256.0f);
    host.dispatch(effSetProgramName, 0, 0, const_cast<char*>("Saved"));
    // The chunk carries only a mapping, and isRecognisable still expects the gate, seq and name
    // set above, so loading it must leave them in place.
    loadChunk(host, ChunkBuilder{}.mapping(ArpParams::kGate, 0xB00B).bytes, false);
}

bool isRecognisable(TestHost& host) {
    char name[32];
    host.dispatch(effGetProgramName, 0, 0, name);
    // The seq is compared with its quantized form, not the raw 5.5 / 256. The mapping is compared
    // as a signed 16-bit value, so 0xB00B comes back negative.
    return host.param(ArpParams::kGate) == 0.25f && host.param(ArpParams::kSeq) == ParamRegistry::quantize(5.5f / 256.0f) &&
           plugOf(host).mappingOf(ArpParams::kGate) == static_cast<int16_t>(0xB00B) && std::string(name) == "Saved";
}

}  // namespace

// Saving writes exactly the bank chunk and adopts the saved values as defaults at once.
TEST(DefaultsFile, NewInstancesStartFromTheSavedState) {
    TempConfigFolder config;
    MessageRecorder messages;
    {
        TestHost first;
        makeRecognisable(first);
        ASSERT_TRUE(plugOf(first).saveDefaultsFile());
        EXPECT_EQ(readAll(config.defaultsFile()), chunkOf(first, false)) << "the file is exactly one bank chunk";
        EXPECT_EQ(plugOf(first).params()[ArpParams::kGate].defaultValue, 0.25f) << "saving makes them the defaults";
        // The 0.9 is never saved, so the second instance showing 0.25 proves it read the file and
        // not some state left in memory.
        first.setParam(ArpParams::kGate, 0.9f);
    }
    TestHost second;
    EXPECT_TRUE(isRecognisable(second));
    EXPECT_EQ(plugOf(second).params()[ArpParams::kGate].defaultValue, 0.25f) << "loading makes them the defaults";
    // Neither the save nor the load shows any message.
    EXPECT_TRUE(messages.shown.empty());
}

// A factory reset replaces the values, the registered defaults and the stored program, while
// loadDefaultsFile can still bring the user's file back afterwards.
TEST(DefaultsFile, FactoryDefaultsIgnoreTheUsersSavedValues) {
    TempConfigFolder config;
    {
        TestHost first;
        makeRecognisable(first);
        ASSERT_TRUE(plugOf(first).saveDefaultsFile());
    }
    TestHost host;
    ASSERT_TRUE(isRecognisable(host));
    plugOf(host).loadFactoryDefaults();
    EXPECT_EQ(host.param(ArpParams::kGate), ArpParams::kDefaultGate);
    EXPECT_EQ(host.param(ArpParams::kSeq), 0.0f);
    EXPECT_EQ(plugOf(host).params()[ArpParams::kGate].defaultValue, ArpParams::kDefaultGate)
        << "resetting a control goes to the factory value too";
    // Switching away and back reloads program 0 from the bank, which shows the reset reached the
    // stored program and not only the live parameters.
    host.dispatch(effSetProgram, 0, 1);
    host.dispatch(effSetProgram, 0, 0);
    EXPECT_EQ(host.param(ArpParams::kSeq), 0.0f) << "the program holds the factory values";

    // Resetting first shows that the load restores 0.25, rather than leftover state.
    plugOf(host).loadFactoryDefaults();
    plugOf(host).loadDefaultsFile();
    EXPECT_EQ(host.param(ArpParams::kGate), 0.25f) << "\"Load defaults\" still ends at the user's values";
}

namespace {

// Reset to zero before each effect is made, then read after vstPluginMain returns.
std::atomic<int> earlyCalls{0};

// Answers the version query with 2400 and counts every other opcode, so any callback made during
// creation is seen.
intptr_t countingHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    if (opcode == audioMasterVersion) return 2400;
    ++earlyCalls;
    return 0;
}

}  // namespace

// Creating the effect must make no host callback beyond the version query, with or without a
// defaults file, and the effect must still work and apply the file.
TEST(DefaultsFile, NoHostCallBeforeTheHostHoldsTheEffect) {
    TempConfigFolder config;
    for (const bool withFile : {false, true}) {
        if (withFile) {
            TestHost first;
            makeRecognisable(first);
            ASSERT_TRUE(plugOf(first).saveDefaultsFile());
        }
        earlyCalls = 0;
        AEffect* fx = vstPluginMain(&countingHost);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(earlyCalls, 0) << "defaults file: " << withFile;
        // The effect is used right away to show it is fully usable without those callbacks.
        fx->setParameter(fx, ArpParams::kGate, 0.5f);
        char name[64] = {};
        fx->dispatcher(fx, effGetParamName, ArpParams::kGate, 0, name, 0.0f);
        EXPECT_STREQ(name, "gate");
        const float seq = withFile ? ParamRegistry::quantize(5.5f / 256.0f) : 0.0f;
        EXPECT_EQ(fx->getParameter(fx, ArpParams::kSeq), seq) << "the defaults file still applies";
        // effClose ends this effect, so the second round starts from a new one.
        fx->dispatcher(fx, effClose, 0, 0, nullptr, 0.0f);
    }
}

// First the config folder exists but its subfolder does not, and the save creates it. Then both
// XDG_CONFIG_HOME and HOME are unset, so there is nowhere to save: the save fails, the gate stays
// at 0.5, and no message appears.
TEST(DefaultsFile, MissingFolderFileOrConfigIsSilent) {
    MessageRecorder messages;
    {
        TempConfigFolder config;
        TestHost fresh;
        EXPECT_EQ(fresh.param(ArpParams::kGate), 0.5f);
        EXPECT_FALSE(std::filesystem::exists(config.defaultsFile()));
        makeRecognisable(fresh);
        EXPECT_TRUE(plugOf(fresh).saveDefaultsFile()) << "the Tonewright folder is made when missing";
        EXPECT_TRUE(std::filesystem::exists(config.defaultsFile()));
    }
    TempConfigFolder config;
    // HOME is copied into a string before unsetenv, because a pointer from getenv need not stay
    // valid once the environment changes.
    const char* home = std::getenv("HOME");
    const std::string savedHome = home ? home : "";
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("HOME");
    {
        TestHost nowhere;
        EXPECT_EQ(nowhere.param(ArpParams::kGate), 0.5f);
        EXPECT_FALSE(plugOf(nowhere).saveDefaultsFile());
    }
    // Restored only if it was set before; the TempConfigFolder destructor puts back
    // XDG_CONFIG_HOME.
    if (home) ::setenv("HOME", savedHome.c_str(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

// At 1048575 bytes, one under a mebibyte, the file is read; at 1048576 bytes it is skipped
// silently.
TEST(DefaultsFile, FilesOfOneMebibyteOrMoreAreNotRead) {
    TempConfigFolder config;
    Bytes file;
    {
        TestHost source;
        makeRecognisable(source);
        file = chunkOf(source, false);
    }
    // Padded with current-program records; the odd last byte is a cut record.
    while (file.size() + 2 <= 1048575) file.insert(file.end(), {3, 0});
    // Two bytes are added while room remains, ending at 1048574, and this single byte lands
    // exactly on 1048575.
    file.push_back(3);
    ASSERT_EQ(file.size(), 1048575u);
    {
        MessageRecorder messages;
        writeAll(config.defaultsFile(), file);
        TestHost host;
        // The cut record gives one corruption message, but the state before it is still applied
        // and becomes the defaults.
        EXPECT_TRUE(isRecognisable(host)) << "one byte under the limit is read";
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Error loading chunk: Chunk appears corrupted.");
        EXPECT_EQ(plugOf(host).params()[ArpParams::kGate].defaultValue, 0.25f) << "the read succeeded";
    }
    // One more byte makes 1048576: the file is skipped, no message appears, and the gate stays at
    // 0.5.
    file.push_back(0);
    {
        MessageRecorder messages;
        writeAll(config.defaultsFile(), file);
        TestHost host;
        EXPECT_EQ(host.param(ArpParams::kGate), 0.5f) << "exactly 1048576 bytes is ignored";
        EXPECT_TRUE(messages.shown.empty());
    }
}

// Saves go through a temporary file next to the target, so a failure to write or to create it
// leaves both the old file and the old defaults.
TEST(DefaultsFile, AFailedSaveKeepsTheOldFileAndDefaults) {
    TempConfigFolder config;
    TestHost host;
    makeRecognisable(host);
    ASSERT_TRUE(plugOf(host).saveDefaultsFile());
    const Bytes saved = readAll(config.defaultsFile());
    host.setParam(ArpParams::kGate, 0.75f);

    const auto temporary = config.defaultsFile().string() + ".tmp";
    // The disk fills up during the write.
    std::filesystem::create_symlink("/dev/full", temporary);
    EXPECT_FALSE(plugOf(host).saveDefaultsFile());
    EXPECT_EQ(readAll(config.defaultsFile()), saved);
    EXPECT_EQ(plugOf(host).params()[ArpParams::kGate].defaultValue, 0.25f);
    // symlink_status checks the link itself, since /dev/full behind it always exists.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(temporary))) << "nothing is left behind";

    // The temporary file cannot even be made.
    std::filesystem::create_directory(temporary);
    std::filesystem::create_directory(temporary + "/x");
    EXPECT_FALSE(plugOf(host).saveDefaultsFile());
    EXPECT_EQ(readAll(config.defaultsFile()), saved);

    // With the path clear, the save works again and adopts the 0.75 set earlier as the default.
    std::filesystem::remove_all(temporary);
    EXPECT_TRUE(plugOf(host).saveDefaultsFile());
    EXPECT_NE(readAll(config.defaultsFile()), saved);
    EXPECT_EQ(plugOf(host).params()[ArpParams::kGate].defaultValue, 0.75f);
}
