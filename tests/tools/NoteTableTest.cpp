/*
 * Tests NoteTable, which turns a MidiSong into rows and formats them as text. Each note-on is
 * paired with a later note-off on the same key and channel, which gives its length. Controllers
 * and program changes get their own rows, while pitch bend gets none. Rows are ordered by tick,
 * with controllers and programs before notes at the same tick, and notes then by pitch and
 * channel. format prints time as bar.beat.tick, channels from 1 and tracker note names.
 */
#include "NoteTable.h"

#include <gtest/gtest.h>

namespace {

// Builds a three-byte event at a tick so the songs below stay compact.
TimedMessage at(int64_t tick, uint8_t status, uint8_t data1, uint8_t data2) {
    return {tick, MidiMessage::make(status, data1, data2)};
}

using Kind = NoteTable::Row::Kind;

TEST(NoteTable, BarBeatTickIn44) {
    // In 4/4 with 960 ppqn a bar is 3840 ticks. Tick 3839 is bar 1, beat 3839 / 960 + 1 = 4, with
    // remainder 959.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "1.1.000"},    {480, "1.1.480"},   {960, "1.2.000"},  {2880, "1.4.000"},
        {3839, "1.4.959"}, {3840, "2.1.000"},  {4800, "2.2.000"}, {38400, "11.1.000"},
    };
    for (const auto& [tick, text] : cases) {
        EXPECT_EQ(NoteTable::barBeatTick(tick, 960), text) << tick;
    }
    // At 96 ppqn, 492 ticks is one bar of 384 plus 108, and 108 is beat 2 with 12 left over,
    // giving "2.2.012".
    EXPECT_EQ(NoteTable::barBeatTick(96 * 5 + 12, 96), "2.2.012");
}

TEST(NoteTable, PairsNoteOffsPerKeyAndChannelAndSortsByTimeThenPitch) {
    MidiSong song;
    song.ppqn = 960;
    // C4 on channel 0 ends at 480 with 0x80, while C4 on channel 1 runs to 1920 with 0x81. G4 is
    // ended at 960 by a note-on with velocity 0.
    song.events = {
        at(0, 0x90, 67, 90),     at(0, 0x90, 60, 100),  at(0, 0x91, 60, 80),
        at(480, 0x80, 60, 0),    at(960, 0x90, 67, 0),  at(1920, 0x81, 60, 0),
        at(1920, 0x90, 62, 70),  at(2400, 0x80, 62, 0),
    };
    song.lastEventTick = 2400;
    const NoteTable table(song);
    const auto& rows = table.rows();
    ASSERT_EQ(rows.size(), 4u);
    struct Expected {
        int64_t tick;
        int channel, note, velocity;
        int64_t length;
    };
    const Expected expected[] = {
        {0, 0, 60, 100, 480}, {0, 1, 60, 80, 1920}, {0, 0, 67, 90, 960}, {1920, 0, 62, 70, 480}};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].kind, Kind::Note);
        EXPECT_EQ(rows[i].tick, expected[i].tick) << i;
        EXPECT_EQ(rows[i].channel, expected[i].channel) << i;
        EXPECT_EQ(rows[i].number, expected[i].note) << i;
        EXPECT_EQ(rows[i].value, expected[i].velocity) << i;
        EXPECT_EQ(rows[i].length, expected[i].length) << i;
        EXPECT_TRUE(rows[i].ended) << i;
    }
}

TEST(NoteTable, RepeatedKeyPairsFirstInFirstOut) {
    MidiSong song;
    song.ppqn = 960;
    // First in, first out: the note from 0 takes the off at 200 (length 200), and the one from 100
    // takes the off at 900 (length 800).
    song.events = {at(0, 0x90, 60, 100), at(100, 0x90, 60, 50), at(200, 0x80, 60, 0),
                   at(900, 0x80, 60, 0)};
    song.lastEventTick = 900;
    const NoteTable table(song);
    const auto& rows = table.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].length, 200);
    EXPECT_EQ(rows[1].tick, 100);
    EXPECT_EQ(rows[1].length, 800);
}

TEST(NoteTable, NotesWithoutNoteOffEndAtTheLastEvent) {
    MidiSong song;
    song.ppqn = 480;
    song.events = {at(0, 0x90, 64, 100), at(480, 0x90, 67, 100), at(960, 0x80, 67, 0)};
    // E4 is never released, so its length runs to lastEventTick: 1920 − 0 = 1920.
    song.lastEventTick = 1920;  // e.g. the end of track
    const NoteTable table(song);
    const auto& rows = table.rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_FALSE(rows[0].ended);
    EXPECT_EQ(rows[0].length, 1920);
    EXPECT_TRUE(rows[1].ended);
    EXPECT_NE(table.format().find("(no note-off)"), std::string::npos);
}

TEST(NoteTable, ControllersAndProgramsGetRowsBeforeNotesAtTheSameTime) {
    MidiSong song;
    song.ppqn = 960;
    song.events = {at(0, 0x90, 60, 100), at(0, 0xB0, 7, 100), at(0, 0xC2, 5, 0),
                   at(960, 0x80, 60, 0), at(960, 0xE0, 0, 64)};
    song.lastEventTick = 960;
    const NoteTable table(song);
    const auto& rows = table.rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].kind, Kind::Controller);
    EXPECT_EQ(rows[1].kind, Kind::Program);
    EXPECT_EQ(rows[2].kind, Kind::Note);
    const std::string text = table.format();
    EXPECT_NE(text.find("CC 7 = 100"), std::string::npos) << text;
    EXPECT_NE(text.find(" 3  Program 5"), std::string::npos) << text;
}

TEST(NoteTable, FormatsOneRowPerNoteUnderAHeader) {
    MidiSong song;
    song.ppqn = 960;
    song.events = {at(3840, 0x90, 61, 99), at(4320, 0x80, 61, 0)};
    song.lastEventTick = 4320;
    // Tick 3840 at 960 ppqn is "2.1.000", and 480 ticks is 0.500 beats.
    EXPECT_EQ(NoteTable(song).format(),
              "time        ch  note  num  vel   beats\n"
              "2.1.000      1  C#5    61   99   0.500\n");
}

}  // namespace
