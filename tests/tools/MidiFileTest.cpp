/*
 * Round-trip tests for MidiFileWriter and MidiFileReader through files in a TempDir. Events are
 * added out of time order and must come back sorted by tick. Events at the same tick keep the
 * order they were added in. The tests also check ppqn, the first tempo and the end tick set with
 * setEnd. ChordProgression output is fed through the writer. Unreadable and missing files must
 * raise a HostError whose message names the path.
 */
#include "ChordProgression.h"
#include "CommandRunner.h"
#include "HostError.h"
#include "MidiFileReader.h"
#include "MidiFileWriter.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(MidiFile, WrittenEventsReadBackWithTimeTempoAndOrder) {
    TempDir dir;
    MidiFileWriter writer(480);
    // Added before the note-on at tick 0, so the reader has to sort by time. Among the 960 events,
    // the note-off is added first and must also come back first.
    writer.add(960, MidiMessage::make(0x80, 60, 0));
    writer.add(0, MidiMessage::make(0x90, 60, 100));
    writer.add(960, MidiMessage::make(0x90, 62, 90));  // after the note-off at the same tick
    writer.add(480, MidiMessage::make(0xB5, 74, 33));
    // Made with three bytes but expected back with two, because a program change carries only one
    // data byte.
    writer.add(480, MidiMessage::make(0xC5, 12, 0));
    writer.addTempo(0, 90.0);
    // The end tick lies past the last event at 960, and the reader reports it as lastEventTick.
    writer.setEnd(4000);
    writer.save(dir.file("a.mid"));

    const MidiSong song = MidiFileReader::read(dir.file("a.mid"));
    EXPECT_EQ(song.ppqn, 480);
    ASSERT_TRUE(song.firstTempoBpm);
    // A MIDI tempo is stored as whole microseconds per quarter, so 90 bpm becomes 666667 µs and
    // reads back as about 89.99995 bpm. That rounding is why the check uses a tolerance.
    EXPECT_NEAR(*song.firstTempoBpm, 90.0, 1e-3);
    EXPECT_EQ(song.lastEventTick, 4000);
    ASSERT_EQ(song.events.size(), 5u);
    const std::pair<int64_t, std::vector<uint8_t>> expected[] = {
        {0, {0x90, 60, 100}}, {480, {0xB5, 74, 33}}, {480, {0xC5, 12}},
        {960, {0x80, 60, 0}}, {960, {0x90, 62, 90}}};
    for (size_t i = 0; i < song.events.size(); ++i) {
        const auto& event = song.events[i];
        EXPECT_EQ(event.time, expected[i].first) << i;
        ASSERT_EQ(event.message.size, expected[i].second.size()) << i;
        for (size_t b = 0; b < expected[i].second.size(); ++b) {
            EXPECT_EQ(event.message.bytes[b], expected[i].second[b]) << i;
        }
    }
}

// Notes that are never released must still give a readable file. With no addTempo call, the song
// carries no tempo.
TEST(MidiFile, HangingNotesStillMakeAValidFile) {
    TempDir dir;
    MidiFileWriter writer(960);
    writer.add(0, MidiMessage::make(0x90, 60, 100));
    writer.add(100, MidiMessage::make(0x90, 64, 100));
    writer.save(dir.file("open.mid"));
    const MidiSong song = MidiFileReader::read(dir.file("open.mid"));
    EXPECT_EQ(song.events.size(), 2u);
    EXPECT_FALSE(song.firstTempoBpm);
}

TEST(MidiFile, ChordProgressionHoldsEachChordForItsBeats) {
    TempDir dir;
    ChordProgression progression;
    progression.add({60, 64});
    progression.add({60});
    MidiFileWriter writer(960);
    // With 960 and 2.0, each chord lasts 2 × 960 = 1920 ticks. The two chords give 2 + 2 note-ons
    // and 2 + 2 note-offs, ending at tick 3840.
    for (const TimedMessage& event : progression.events(960, 2.0, 100)) writer.add(event.time, event.message);
    writer.save(dir.file("chords.mid"));
    const MidiSong song = MidiFileReader::read(dir.file("chords.mid"));
    ASSERT_EQ(song.events.size(), 6u);
    // The repeated C4 is released before it is struck again at tick 1920.
    EXPECT_TRUE(song.events[2].message.isNoteOff());
    EXPECT_TRUE(song.events[3].message.isNoteOff());
    EXPECT_TRUE(song.events[4].message.isNoteOn());
    EXPECT_EQ(song.events[4].time, 1920);
    EXPECT_EQ(song.events[4].message.bytes[2], 100);
    EXPECT_EQ(song.events[5].time, 3840);
}

TEST(MidiFile, UnreadableFilesAreReportedWithThePath) {
    TempDir dir;
    std::ofstream(dir.file("junk.mid")) << "this is not a MIDI file";
    for (const std::string& path : {dir.file("junk.mid"), dir.file("missing.mid")}) {
        // Reaching ADD_FAILURE means read returned normally for that path. Any exception other
        // than HostError escapes the catch and fails the test.
        try {
            (void)MidiFileReader::read(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const HostError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
    }
}

}  // namespace
