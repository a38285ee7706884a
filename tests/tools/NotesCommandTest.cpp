/*
 * End-to-end tests of two wisp-host subcommands run through runWispHost. write-chords writes a
 * MIDI file, one chord per argument, and notes prints that file as a table. noteRows parses the
 * table back into fields so each note can be compared. Bad input of either command must give a
 * non-zero exit and a telling message on standard error.
 */
#include "CommandRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct NoteRow {
    std::string time, name;
    int channel = 0, number = 0, velocity = 0;
    double beats = 0.0;
};

// The first line must be the header, and rfind with position 0 is a prefix test for "time". Each
// later line is read as six whitespace-separated fields. A short line fails the check but is still
// added to the rows.
std::vector<NoteRow> noteRows(const std::string& table) {
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line.rfind("time", 0), 0u) << "header: " << line;
    std::vector<NoteRow> rows;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        NoteRow row;
        // Tracker names such as "C-5" or "F#4" contain no spaces, so each one is read as a single
        // token.
        fields >> row.time >> row.channel >> row.name >> row.number >> row.velocity >> row.beats;
        EXPECT_TRUE(fields) << line;
        rows.push_back(row);
    }
    return rows;
}

TEST(WriteChordsAndNotes, RoundTripShowsNotesBarsBeatsAndLengths) {
    TempDir dir;
    const std::string file = dir.file("song.mid");
    // Notes in a chord may be split by spaces or commas. With 3 beats per chord, the second chord
    // starts at beat 4 and the third at bar 2, beat 3.
    const auto written = runWispHost({"write-chords", "--out", file, "--beats-per-chord", "3",
                                      "C4 E4 G4", "A3,C4,E4", "F#3 Bb3"});
    ASSERT_EQ(written.exitCode, 0) << written.err;

    const auto listed = runWispHost({"notes", file});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    const auto rows = noteRows(listed.out);
    // The notes are named in the tracker style and spelled with sharps, so Bb3 (58) is listed as
    // "A#4". The velocity is 100 each time.
    const NoteRow expected[] = {
        {"1.1.000", "C-5", 1, 60, 100, 3.0}, {"1.1.000", "E-5", 1, 64, 100, 3.0},
        {"1.1.000", "G-5", 1, 67, 100, 3.0}, {"1.4.000", "A-4", 1, 57, 100, 3.0},
        {"1.4.000", "C-5", 1, 60, 100, 3.0}, {"1.4.000", "E-5", 1, 64, 100, 3.0},
        {"2.3.000", "F#4", 1, 54, 100, 3.0}, {"2.3.000", "A#4", 1, 58, 100, 3.0},
    };
    ASSERT_EQ(rows.size(), std::size(expected)) << listed.out;
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].time, expected[i].time) << i;
        EXPECT_EQ(rows[i].name, expected[i].name) << i;
        EXPECT_EQ(rows[i].channel, expected[i].channel) << i;
        EXPECT_EQ(rows[i].number, expected[i].number) << i;
        EXPECT_EQ(rows[i].velocity, expected[i].velocity) << i;
        EXPECT_DOUBLE_EQ(rows[i].beats, expected[i].beats) << i;
    }
}

// Without --beats-per-chord each chord lasts 4 beats, which is one bar in 4/4.
TEST(WriteChordsAndNotes, DefaultChordLengthIsOneBar) {
    TempDir dir;
    const std::string file = dir.file("song.mid");
    ASSERT_EQ(runWispHost({"write-chords", "--out", file, "D4", "E4", "C4"}).exitCode, 0);
    const auto rows = noteRows(runWispHost({"notes", file}).out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].time, "1.1.000");
    EXPECT_EQ(rows[1].time, "2.1.000");
    EXPECT_EQ(rows[2].time, "3.1.000");
    EXPECT_EQ(rows[2].name, "C-5");
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(row.beats, 4.0);
    }
}

TEST(WriteChordsAndNotes, BadInputFailsWithAMessage) {
    TempDir dir;
    std::ofstream(dir.file("junk.mid")) << "MThd but not really";
    struct Case {
        std::vector<std::string> args;
        const char* message;  // expected in stderr
    };
    // Each case pairs arguments with a piece of text that must appear in stderr. An unknown
    // subcommand must be named in the message.
    const Case cases[] = {
        {{"write-chords", "--out", dir.file("a.mid"), "C4 H4"}, "bad note name 'H4'"},
        {{"write-chords", "--out", dir.file("a.mid"), "C4", " , "}, "empty chord"},
        {{"write-chords", "--out", dir.file("a.mid")}, "chords"},
        {{"write-chords", "C4"}, "--out"},
        {{"write-chords", "--out", dir.file("no/such/dir/a.mid"), "C4"}, "cannot write MIDI file"},
        {{"notes", dir.file("junk.mid")}, "cannot read MIDI file"},
        {{"notes", dir.file("missing.mid")}, "cannot read MIDI file"},
        {{"notes"}, "file"},
        {{}, "subcommand"},
        {{"frobnicate"}, "frobnicate"},
    };
    for (const auto& c : cases) {
        const auto result = runWispHost(c.args);
        // Labels each failure with its subcommand, or "(none)" when no argument is given.
        const std::string shown = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_NE(result.exitCode, 0) << shown;
        EXPECT_NE(result.err.find(c.message), std::string::npos)
            << shown << " stderr: " << result.err;
    }
}

}  // namespace
