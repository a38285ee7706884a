// save-preset, save-bank and render --load, each step in a fresh process.

#include "CommandRunner.h"
#include "FileBytes.h"
#include "TestModules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The fxID that both Wisp Arp files must carry at offset 16.
constexpr uint32_t kWispArpId = 1827943979;

// Puts a space before each argument, so failure messages show the command.
std::string joined(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& arg : args) {
        out += " " + arg;
    }
    return out;
}

// Runs a command that must succeed.
void expectRuns(const std::vector<std::string>& args) {
    // Uses EXPECT rather than ASSERT, so a failing step is reported and the test goes on.
    const auto result = runWispHost(args);
    EXPECT_EQ(result.exitCode, 0) << joined(args) << ": " << result.err;
}

// Renders a held C major chord through Wisp Arp and returns the MIDI file's bytes.
std::string renderArp(const TempDir& dir, const std::vector<std::string>& extra) {
    const std::string in = dir.file("chord.mid");
    expectRuns({"write-chords", "--out", in, "C4 E4 G4"});
    const std::string out = dir.file("arp.mid");
    // Removing the old output first means a render that writes nothing cannot pass by returning
    // the previous call's file.
    std::filesystem::remove(out);
    std::vector<std::string> args = {"render", kWispArpModule, "--in", in, "--out", out};
    args.insert(args.end(), extra.begin(), extra.end());
    expectRuns(args);
    return readFile(out);
}

// Program 3 is saved under the name "Init 4", so these edits belong to pattern 4.
const std::vector<std::string> kPattern4Edits = {"--program", "3", "--set", "seq0=0x5",
                                                 "--set", "steps=4"};
// There is no --program here, so these land in whichever pattern is current when they are applied.
const std::vector<std::string> kPattern6Steps = {"--set", "seq0=0x2", "--set", "seq1=0x4",
                                                 "--set", "steps=2"};

std::vector<std::string> plus(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The first file leaves pattern 6 selected, so the second run's edits land there.
TEST(WispArpFxFiles, BankKeepsTheEditsOfTwoPatterns) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    TempDir dir;
    const std::string first = dir.file("first.fxb");
    const std::string bank = dir.file("bank.fxb");
    // The edits reach program 3 before pat.sel moves on, so the first bank holds pattern 4's
    // edits.
    expectRuns(plus({"save-bank", kWispArpModule, "--out", first},
                    plus(kPattern4Edits, {"--set", "pat.sel=Init 6"})));
    // Loading the first bank before the --set options makes these step edits apply to pattern 6,
    // while pattern 4's edits stay in the file.
    expectRuns(plus({"save-bank", kWispArpModule, "--out", bank, "--load", first}, kPattern6Steps));

    const std::string bytes = readFile(bank);
    ASSERT_GE(bytes.size(), 168u);
    EXPECT_EQ(be32(bytes, 8), 0x46424368u);  // 'FBCh'
    EXPECT_EQ(be32(bytes, 16), kWispArpId);
    // A chunk bank keeps its chunk length at 156 and the data from 160.
    EXPECT_EQ(be32(bytes, 156), bytes.size() - 160);
    // The chunk's opening bytes must match exactly.
    EXPECT_EQ(bytes.substr(160, 8), std::string("\x75\x3D\x8C\x28\x05\x00\x00\x00", 8));

    // Reference renders: one with nothing edited and one with each pattern edited on its own. All
    // three must differ for the comparisons below to mean anything.
    const std::string silent = renderArp(dir, {});
    const std::string pattern4 = renderArp(dir, kPattern4Edits);
    const std::string pattern6 = renderArp(dir, plus({"--program", "5"}, kPattern6Steps));
    ASSERT_NE(pattern4, silent);
    ASSERT_NE(pattern6, silent);
    ASSERT_NE(pattern6, pattern4);
    EXPECT_EQ(renderArp(dir, {"--load", bank}), pattern6);
    // Selecting pattern 4 after loading shows that the bank kept its edits too, not only pattern
    // 6's.
    EXPECT_EQ(renderArp(dir, {"--load", bank, "--set", "pat.sel=Init 4"}), pattern4);
}

// A preset carries every current value; loaded into the program it was saved
// from, it brings back that program's pattern.
TEST(WispArpFxFiles, PresetRestoresThePatternItWasSavedFrom) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    TempDir dir;
    const std::string preset = dir.file("pattern.fxp");
    expectRuns(plus({"save-preset", kWispArpModule, "--out", preset}, kPattern4Edits));

    const std::string bytes = readFile(preset);
    ASSERT_GE(bytes.size(), 64u);
    EXPECT_EQ(be32(bytes, 8), 0x46504368u);  // 'FPCh'
    EXPECT_EQ(be32(bytes, 16), kWispArpId);
    // The program name, zero-terminated, fills the name field at 28.
    EXPECT_EQ(bytes.substr(28, 7), std::string("Init 4\0", 7));
    EXPECT_EQ(be32(bytes, 56), bytes.size() - 60);

    const std::string edited = renderArp(dir, kPattern4Edits);
    // Program 3 without the edits renders differently, so the equality below proves that the
    // preset restored them.
    ASSERT_NE(renderArp(dir, {"--program", "3"}), edited);
    EXPECT_EQ(renderArp(dir, {"--program", "3", "--load", preset}), edited);
}

// 3 Band EQ saves no chunks: its files are parameter lists.
TEST(ThirdPartyFxFiles, ParameterListsComeBackInAFreshInstance) {
    SKIP_WITHOUT_MODULE(kEqModule);
    TempDir dir;
    struct Case {
        const char* command;
        size_t values;  // offset of the first parameter value
        const char* assignment;
        size_t index;
        float value;
    };
    // A preset's values start at 56, and a bank's at 156 + 56, inside its program record.
    const Case cases[] = {
        {"save-preset", 56, "Master=0.75", 3, 0.75f},
        {"save-bank", 156 + 56, "Low=1", 0, 1.0f},
    };
    constexpr size_t kMid = 1;
    for (const auto& c : cases) {
        const std::string saved = dir.file("saved");
        const std::string again = dir.file("again");
        const std::string tweaked = dir.file("tweaked");
        const std::string plain = dir.file("plain");
        expectRuns({c.command, kEqModule, "--out", saved, "--set", c.assignment});
        expectRuns({c.command, kEqModule, "--out", again, "--load", saved});
        expectRuns({c.command, kEqModule, "--out", tweaked, "--load", saved, "--set", "Mid=0.125"});
        expectRuns({c.command, kEqModule, "--out", plain});

        const std::string bytes = readFile(saved);
        // The file ends after six 4-byte values, for example 56 + 24 = 80 bytes for the preset.
        ASSERT_EQ(bytes.size(), c.values + 6 * 4) << c.command;
        EXPECT_FLOAT_EQ(beFloat(bytes, c.values + 4 * c.index), c.value) << c.command;
        // plain holds defaults, so differing from it shows the assignment took effect. again is
        // saved from a load of saved, so matching it shows loading reproduces the file byte for
        // byte.
        EXPECT_NE(readFile(plain), bytes) << c.command;
        EXPECT_EQ(readFile(again), bytes) << c.command;
        // --set comes after --load and changes only its parameter.
        const std::string tweakedBytes = readFile(tweaked);
        EXPECT_FLOAT_EQ(beFloat(tweakedBytes, c.values + 4 * c.index), c.value) << c.command;
        EXPECT_FLOAT_EQ(beFloat(tweakedBytes, c.values + 4 * kMid), 0.125f) << c.command;
        // Mid must not already be 0.125 in the saved file, or the tweak check would pass without
        // --set doing anything.
        EXPECT_NE(beFloat(bytes, c.values + 4 * kMid), 0.125f) << c.command;
    }
}

TEST(FxFileCommands, BadFilesStopTheCommandBeforeItWritesAnything) {
    SKIP_WITHOUT_MODULE(kEqModule);
    SKIP_WITHOUT_MODULE(kWispArpModule);
    TempDir dir;
    const std::string eqPreset = dir.file("eq.fxp");
    expectRuns({"save-preset", kEqModule, "--out", eqPreset});
    const std::string cut = dir.file("cut.fxp");
    // Keeps 70 of the preset's 80 bytes, so its byteSize field claims more than follows.
    std::ofstream(cut, std::ios::binary) << readFile(eqPreset).substr(0, 70);
    const std::string in = dir.file("chord.mid");
    expectRuns({"write-chords", "--out", in, "C4 E4 G4"});
    const std::string out = dir.file("out");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"render", kWispArpModule, "--in", in, "--out", out, "--load", eqPreset},
         "cannot load " + eqPreset + ": it was saved by the plug-in with ID 1144210769 ('D3EQ'), "
         "not by this one, ID 1827943979"},
        {{"render", kEqModule, "--in", in, "--out", out, "--load", cut},
         "cannot load " + cut + ": its byteSize field says"},
        {{"save-bank", kEqModule, "--out", out, "--load", dir.file("none.fxb")}, "cannot read"},
    };
    for (const auto& [args, message] : cases) {
        const auto result = runWispHost(args);
        EXPECT_EQ(result.exitCode, 1) << joined(args);
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        // All cases share one output path, which no failing command may create.
        EXPECT_FALSE(std::filesystem::exists(out)) << joined(args);
    }
}

}  // namespace
