// Wisp Arp driven end to end through wisp-host.

#include "CommandRunner.h"
#include "InfoOutput.h"
#include "MidiFileReader.h"
#include "TestModules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

TEST(WispArpModule, InfoShowsIdentityParametersProgramsAndMidiOutput) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    const auto result = runWispHost({"info", kWispArpModule});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto info = InfoOutput::parse(result.out);
    EXPECT_EQ(info.fields.at("Effect name"), "Wisp Arp");
    EXPECT_EQ(info.fields.at("Vendor"), "Tonewright");
    EXPECT_EQ(info.fields.at("Category"), "2 (instrument)");

    // Every one of the 108 parameters needs a name and a shown text, since render's --set finds
    // parameters by name and values by shown text, as the tests below use.
    ASSERT_EQ(info.declaredParameters, 108);
    ASSERT_EQ(info.parameters.size(), 108u);
    EXPECT_EQ(info.parameters[2].name, "gate");
    EXPECT_EQ(info.parameters[2].label, "%");
    for (const auto& parameter : info.parameters) {
        EXPECT_FALSE(parameter.name.empty()) << parameter.index;
        EXPECT_FALSE(parameter.display.empty()) << parameter.index;
    }

    ASSERT_EQ(info.declaredPrograms, 16);
    ASSERT_EQ(info.programs.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        // Programs are numbered from 1 in their names: index 0 is "Init 1" and index 15 is "Init
        // 16".
        EXPECT_EQ(info.programs[i], "Init " + std::to_string(i + 1));
    }
    EXPECT_EQ(info.canDo.at("sendVstEvents"), 1);
    EXPECT_EQ(info.canDo.at("sendVstMidiEvent"), 1);
    EXPECT_EQ(info.canDo.at("receiveVstMidiEvent"), 1);
}

struct Note {
    int64_t start;
    int pitch;
    int velocity;
    // An end of -1 marks a note-on that no matching note-off closed.
    int64_t end = -1;
};

// Notes of a rendered file, paired per pitch and channel.
std::vector<Note> notesOf(const MidiSong& song) {
    std::vector<Note> notes;
    // Maps a key to the index in notes of the note still sounding under that key.
    std::map<int, size_t> open;
    for (const auto& event : song.events) {
        // The key keeps channels apart: pitch 60 is key 60 on channel 0 and key 188 on channel 1.
        const int key = event.message.channel() * 128 + event.message.bytes[1];
        if (event.message.isNoteOn()) {
            // A second note-on for a key that is still open points the key at the new note,
            // leaving the earlier one with end -1.
            open[key] = notes.size();
            notes.push_back({event.time, event.message.bytes[1], event.message.bytes[2]});
        } else if (event.message.isNoteOff() && open.count(key)) {
            notes[open[key]].end = event.time;
            open.erase(key);
        }
    }
    // Sorting stably by start, then pitch, puts chord notes that begin together in rising pitch
    // order, which the test below relies on when it indexes the notes.
    std::stable_sort(notes.begin(), notes.end(), [](const Note& a, const Note& b) {
        return a.start != b.start ? a.start < b.start : a.pitch < b.pitch;
    });
    return notes;
}

// C-E-G held for a bar; only step 0 plays (all chord notes), the pattern is
// four 1/16 steps long, so the chord sounds on every beat. The result must
// not depend on tempo, sample rate, block size or the transport running.
TEST(WispArpModule, HeldChordSoundsOnEveryBeatWithAOneStepPattern) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    TempDir dir;
    const std::string in = dir.file("cmaj.mid");
    ASSERT_EQ(runWispHost({"write-chords", "--out", in, "--bpm", "120", "C4 E4 G4"}).exitCode, 0);
    // The first variant runs with defaults; the others change tempo, sample rate and block size,
    // or stop the transport, and each must give the same notes in ticks.
    const std::vector<std::string> variants[] = {
        {},
        {"--bpm", "90"},
        {"--bpm", "150", "--sample-rate", "44100", "--block", "100"},
        {"--stopped"},
    };
    // Default velocity 96; gate 50 % of a 1/16 step is 120 ticks.
    constexpr int kVelocity = 96;
    constexpr int64_t kLength = 120;
    for (const auto& variant : variants) {
        // Every variant writes the same output file, overwriting the previous render.
        const std::string out = dir.file("arp.mid");
        std::vector<std::string> args = {"render", kWispArpModule, "--in", in, "--out", out,
                                         "--set", "seq0=1.0", "--set", "steps=4"};
        args.insert(args.end(), variant.begin(), variant.end());
        const auto result = runWispHost(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The label names the variant in failure messages, e.g. "defaults --bpm 90".
        std::string shown = "defaults";
        for (const auto& arg : variant) {
            shown += " " + arg;
        }

        const auto notes = notesOf(MidiFileReader::read(out));
        // Four beats of the bar times three chord notes give twelve notes.
        ASSERT_EQ(notes.size(), 12u) << shown << ": " << result.err;
        for (size_t i = 0; i < notes.size(); ++i) {
            const int expectedPitch[] = {60, 64, 67};
            // A 1/16 step is 240 ticks, since 120 is half of it, so four steps make 960 per beat:
            // note 7 starts at beat 7 / 3 = 2, tick 1920, and plays pitch 64.
            EXPECT_EQ(notes[i].start, static_cast<int64_t>(i / 3) * 960) << shown << " note " << i;
            EXPECT_EQ(notes[i].pitch, expectedPitch[i % 3]) << shown << " note " << i;
            EXPECT_EQ(notes[i].velocity, kVelocity) << shown << " note " << i;
            EXPECT_EQ(notes[i].end - notes[i].start, kLength) << shown << " note " << i;
        }
    }
}

TEST(WispArpModule, ProgramAndDisplayTextSettingsAreAccepted) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    TempDir dir;
    const std::string in = dir.file("cmaj.mid");
    ASSERT_EQ(runWispHost({"write-chords", "--out", in, "C4 E4 G4"}).exitCode, 0);
    const auto info = InfoOutput::parse(runWispHost({"info", kWispArpModule}).out);
    ASSERT_GT(info.parameters.size(), 2u);
    // Setting gate to the text it shows by default must find that value again.
    const auto& gate = info.parameters[2];
    const auto result =
        runWispHost({"render", kWispArpModule, "--in", in, "--out", dir.file("arp.mid"),
                     "--program", "1", "--set", "gate=" + gate.display});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The render's standard error must quote the text back inside parentheses and single quotes.
    EXPECT_NE(result.err.find("('" + gate.display + "')"), std::string::npos) << result.err;
}

}  // namespace

namespace {

TEST(WispArpModule, SetErrorsListEveryNameAndTheTextsAParameterShows) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    TempDir dir;
    const std::string in = dir.file("cmaj.mid");
    ASSERT_EQ(runWispHost({"write-chords", "--out", in, "C4 E4 G4"}).exitCode, 0);
    // An unknown name must list the names the module has, sampled at both ends ('pat.sel',
    // 'seq31', 'vel31'); a text the parameter never shows must list texts it does show, such as
    // '1/16' for stepdiv or '0' and '100' for gate.
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"velo=0.5", {"no parameter named 'velo'", "'pat.sel'", "'gate'", "'seq31'", "'vel31'"}},
        {"stepdiv=1/5", {"parameter 'stepdiv' never shows '1/5'", "'1/16'"}},
        {"gate=fifty", {"parameter 'gate' never shows 'fifty'", "'0'", "'100'"}},
    };
    for (const auto& [assignment, fragments] : cases) {
        const auto result = runWispHost({"render", kWispArpModule, "--in", in, "--out",
                                         dir.file("arp.mid"), "--set", assignment});
        // Exit code 1 alone is not enough; every listed fragment must also appear in standard
        // error.
        EXPECT_EQ(result.exitCode, 1) << assignment;
        for (const char* fragment : fragments) {
            EXPECT_NE(result.err.find(fragment), std::string::npos) << fragment << " in " << result.err;
        }
    }
}

}  // namespace
