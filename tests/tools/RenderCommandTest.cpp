/*
 * Tests the render subcommand, which runs a module over an input MIDI file and writes the MIDI the
 * module sends to a new file. Inputs are written by wisp-host write-chords through writeChord. The
 * tests check the output's tempo and end tick, --set by number or by display text, and the error
 * messages. After failures no output file may be left. The info tests check load errors, which
 * must exit with 1 and print nothing on standard output.
 */
#include "CommandRunner.h"
#include "MidiFileReader.h"
#include "TestModules.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A four-beat C major chord at `bpm`, written by wisp-host itself.
std::string writeChord(const TempDir& dir, const std::string& bpm) {
    // The bpm is part of the name so inputs at different tempos can sit in one TempDir.
    const std::string file = dir.file("chord-" + bpm + ".mid");
    const auto result = runWispHost({"write-chords", "--out", file, "--bpm", bpm, "C4 E4 G4"});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
    // returning void.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return file;
}

TEST(Render, ModuleThatSendsNoMidiGivesAValidEmptyFileCoveringTheSongAndTail) {
    SKIP_WITHOUT_MODULE(kEqModule);
    TempDir dir;
    // Three note-ons and three note-offs, which is the "6 events in" checked below.
    const std::string in = writeChord(dir, "120");
    struct Case {
        std::vector<std::string> extra;
        double bpm;
        double quarters;  // song + tail
        double sampleRate;
        double block;
    };
    // The first row shows the default tail is 4 quarters (4 song + 4 tail = 8). The other rows
    // take 1 + 4 = 5 and 0 + 4 = 4.
    const Case cases[] = {
        {{}, 120.0, 8.0, 48000, 256},
        {{"--bpm", "150", "--tail", "1"}, 150.0, 5.0, 48000, 256},
        {{"--stopped", "--sample-rate", "44100", "--block", "100"}, 120.0, 8.0, 44100, 100},
        {{"--tail", "0", "--block", "4096"}, 120.0, 4.0, 48000, 4096},
    };
    for (const auto& c : cases) {
        const std::string out = dir.file("out.mid");
        std::vector<std::string> args = {"render", kEqModule, "--in", in, "--out", out};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        const auto result = runWispHost(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The module sends no MIDI, so no events come out.
        EXPECT_NE(result.err.find("6 events in, 0 events out"), std::string::npos) << result.err;

        const MidiSong song = MidiFileReader::read(out);
        EXPECT_EQ(song.ppqn, 960);
        EXPECT_TRUE(song.events.empty());
        ASSERT_TRUE(song.firstTempoBpm);
        EXPECT_NEAR(*song.firstTempoBpm, c.bpm, 1e-3);
        // The track ends where rendering stopped: the whole block holding the end.
        const double blockTicks = c.block * c.bpm * 960 / (60 * c.sampleRate);
        EXPECT_GE(song.lastEventTick, c.quarters * 960 - 1);
        // The end may fall anywhere from the song-plus-tail end up to one whole block later, with
        // one tick of slack on each side for rounding.
        EXPECT_LE(song.lastEventTick, c.quarters * 960 + blockTicks + 1);
    }
}

TEST(Render, TempoDefaultsToTheInputFilesFirstTempo) {
    SKIP_WITHOUT_MODULE(kEqModule);
    TempDir dir;
    const std::string in = writeChord(dir, "90");
    const std::string out = dir.file("out.mid");
    const auto result = runWispHost({"render", kEqModule, "--in", in, "--out", out});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Without --bpm, the tempo comes from the input file. It must show in the log and also in the
    // output's first tempo.
    EXPECT_NE(result.err.find("at 90 bpm"), std::string::npos) << result.err;
    EXPECT_NEAR(*MidiFileReader::read(out).firstTempoBpm, 90.0, 1e-3);
}

TEST(Render, SetAcceptsNumbersAndDisplayTexts) {
    SKIP_WITHOUT_MODULE(kEqModule);
    TempDir dir;
    const std::string in = writeChord(dir, "120");
    // 3 Band EQ shows gains of -24..24 dB and Low-Mid Freq of 0..1000 Hz.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Master=0.75", "set 'Master' (#3) to 0.75", "('12.000000')"},
        {"Low=-24.000000", "set 'Low' (#0) to 0 ", "('-24.000000')"},
        {"Low-Mid Freq=220.000000", "set 'Low-Mid Freq' (#4) to 0.22 ", "('220.000000')"},
        {"High=1", "set 'High' (#2) to 1 ", "('24.000000')"},
    };
    for (const auto& [assignment, set, display] : cases) {
        const auto result = runWispHost(
            {"render", kEqModule, "--in", in, "--out", dir.file("out.mid"), "--set", assignment});
        ASSERT_EQ(result.exitCode, 0) << assignment << ": " << result.err;
        EXPECT_NE(result.err.find(set), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(display), std::string::npos) << result.err;
    }
}

TEST(Render, ErrorsAreReportedWithANonZeroExit) {
    SKIP_WITHOUT_MODULE(kPlainLibrary);
    TempDir dir;
    const std::string in = writeChord(dir, "120");
    const std::string fake = dir.file("fake.so");
    std::ofstream(fake) << "not a module";
    const std::string out = dir.file("out.mid");
    struct Case {
        std::vector<std::string> args;
        const char* message;
        bool needsEq;
    };
    // Cases marked needsEq use kEqModule and are skipped below when it is missing. The others need
    // only files made here or kPlainLibrary.
    const Case cases[] = {
        {{"render", dir.file("missing.so"), "--in", in, "--out", out}, "module not found", false},
        {{"render", fake, "--in", in, "--out", out}, "cannot load module", false},
        {{"render", kPlainLibrary, "--in", in, "--out", out}, "no VST 2.4 entry point", false},
        {{"render", kEqModule, "--in", dir.file("none.mid"), "--out", out}, "cannot read MIDI file", true},
        {{"render", kEqModule, "--in", in, "--out", out, "--set", "Lo=1"},
         "no parameter named 'Lo'; valid names: 'Low', 'Mid', 'High', 'Master'", true},
        {{"render", kEqModule, "--in", in, "--out", out, "--set", "Low=loud"},
         "parameter 'Low' never shows 'loud'; give a number in 0..1 or one of: '-24.000000'", true},
        {{"render", kEqModule, "--in", in, "--out", out, "--set", "Low"}, "--set needs NAME=VALUE", true},
        {{"render", kEqModule, "--in", in, "--out", out, "--program", "3"}, "program 3 does not exist", true},
        {{"render", kEqModule, "--in", in, "--out", out, "--block", "0"}, "--block", true},
        {{"render", kEqModule, "--in", in}, "--out", true},
    };
    for (const auto& c : cases) {
        if (c.needsEq && !std::filesystem::exists(kEqModule)) {
            continue;
        }
        const auto result = runWispHost(c.args);
        EXPECT_NE(result.exitCode, 0) << c.message;
        EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    }
    // None of the failing renders may leave an output file behind.
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(Info, LoadErrorsAreReportedWithANonZeroExit) {
    SKIP_WITHOUT_MODULE(kPlainLibrary);
    TempDir dir;
    const std::string fake = dir.file("fake.so");
    std::ofstream(fake) << "not a module";
    // Each module path is paired with text that must appear in stderr. The cases range from a
    // missing file to a module whose entry point loads but fails.
    const std::pair<std::string, std::string> cases[] = {
        {dir.file("missing.so"), "module not found: "},
        {fake, "cannot load module " + fake + ": "},
        {kPlainLibrary, "no VST 2.4 entry point"},
        {WISP_NULL_ENTRY_MODULE, "returned no effect"},
        {WISP_BAD_MAGIC_MODULE, "bad magic 0x12345678"},
    };
    for (const auto& [module, message] : cases) {
        const auto result = runWispHost({"info", module});
        EXPECT_EQ(result.exitCode, 1) << module;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        EXPECT_TRUE(result.out.empty()) << result.out;
    }
}

}  // namespace
