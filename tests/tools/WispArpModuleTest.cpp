// Tests of our own module through wisp-host. The expected identity and
// musical behaviour below follow the plug-in's design; ADJUST them here when
// the plug-in's defaults change.

#include "CommandRunner.h"
#include "InfoOutput.h"
#include "MidiFileReader.h"
#include "TestModules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TEST(WispArpModule, InfoShowsIdentityParametersProgramsAndMidiOutput) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    const auto result = runWispHost({"info", kWispArpModule});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto info = InfoOutput::parse(result.out);
    EXPECT_EQ(info.fields.at("Effect name"), "Wisp Arp");
    EXPECT_EQ(info.fields.at("Vendor"), "Tonewright");
    EXPECT_EQ(info.fields.at("Category"), "2 (instrument)");

    ASSERT_EQ(info.declaredParameters, 108);
    ASSERT_EQ(info.parameters.size(), 108u);
    EXPECT_EQ(info.parameters[2].name, "gate");
    EXPECT_EQ(info.parameters[2].label, "%");
    std::set<std::string> names;
    for (const auto& parameter : info.parameters) {
        EXPECT_FALSE(parameter.name.empty()) << parameter.index;
        EXPECT_LE(parameter.name.size(), 8u) << parameter.name;  // fits the host's 8-byte buffer
        names.insert(parameter.name);
    }
    EXPECT_EQ(names.size(), 108u) << "parameter names must be unique for --set";

    ASSERT_EQ(info.declaredPrograms, 16);
    ASSERT_EQ(info.programs.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(info.programs[i], "Init " + std::to_string(i + 1));
    }
    EXPECT_EQ(info.canDo.at("sendVstEvents"), 1);
    EXPECT_EQ(info.canDo.at("sendVstMidiEvent"), 1);
    EXPECT_EQ(info.canDo.at("receiveVstMidiEvent"), 1);
}

struct Note {
    int64_t start;
    int pitch;
    int64_t end = -1;
};

// Notes of a rendered file, paired per pitch and channel.
std::vector<Note> notesOf(const MidiSong& song) {
    std::vector<Note> notes;
    std::map<int, size_t> open;
    for (const auto& event : song.events) {
        const int key = event.message.channel() * 128 + event.message.bytes[1];
        if (event.message.isNoteOn()) {
            open[key] = notes.size();
            notes.push_back({event.time, event.message.bytes[1]});
        } else if (event.message.isNoteOff() && open.count(key)) {
            notes[open[key]].end = event.time;
            open.erase(key);
        }
    }
    return notes;
}

TEST(WispArpModule, ArpeggiatesAHeldChordInTimeWithTheSong) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    TempDir dir;
    const std::string in = dir.file("cmaj.mid");
    const std::string out = dir.file("arp.mid");
    ASSERT_EQ(runWispHost({"write-chords", "--out", in, "--bpm", "120", "C4 E4 G4"}).exitCode, 0);
    const auto result =
        runWispHost({"render", kWispArpModule, "--in", in, "--out", out, "--set", "seq0=1.0"});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const MidiSong song = MidiFileReader::read(out);
    EXPECT_NEAR(*song.firstTempoBpm, 120.0, 1e-3);
    const auto notes = notesOf(song);
    ASSERT_FALSE(notes.empty()) << result.err;
    EXPECT_EQ(notes.front().start, 0) << "the arp starts on the downbeat";
    std::set<int> pitches;
    for (const auto& note : notes) {
        pitches.insert(note.pitch);
        EXPECT_LT(note.start, 3840) << "notes start while the chord is held";
        EXPECT_GT(note.end, note.start) << "every note is released, pitch " << note.pitch;
    }
    EXPECT_EQ(pitches, (std::set<int>{60, 64, 67}));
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
    EXPECT_NE(result.err.find("('" + gate.display + "')"), std::string::npos) << result.err;
}

}  // namespace
