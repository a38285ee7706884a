/*
 * Tests note_name. parse reads scientific pitch: a letter in either case, at most one sharp or
 * flat, and an octave from -1 to 9, where C4 is 60. The resulting number must lie in 0..127.
 * tracker writes octave = note / 12, so 60 is "C-5", and a dash takes the place of a missing
 * sharp.
 */
#include "NoteName.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase {
    const char* text;
    int note;
};

TEST(NoteName, ParsesScientificPitch) {
    const ParseCase cases[] = {
        {"C4", 60},  {"c4", 60},   {"E4", 64},  {"G4", 67},  {"A4", 69},  {"B3", 59},
        {"C#4", 61}, {"Db4", 61},  {"F#3", 54}, {"Bb2", 46}, {"bb2", 46}, {"Cb4", 59},
        {"B#3", 60}, {"C-1", 0},   {"G9", 127}, {"A0", 21},  {"E10", -1},
    };
    for (const auto& c : cases) {
        const auto note = note_name::parse(c.text);
        if (c.note < 0) {
            EXPECT_FALSE(note) << c.text;
        } else {
            ASSERT_TRUE(note) << c.text;
            EXPECT_EQ(*note, c.note) << c.text;
        }
    }
}

TEST(NoteName, RejectsWhatIsNoNote) {
    // Besides malformed text, "Cb-1" (−1) and "G#9" (128) are well formed but fall outside 0..127.
    for (const char* text : {"", "H4", "C", "C#", "4", "C4x", "C##4", "Cb-1", "G#9", "C 4", "x#4"}) {
        EXPECT_FALSE(note_name::parse(text)) << '"' << text << '"';
    }
}

TEST(NoteName, TrackerNamesUseOctaveNoteOverTwelve) {
    const std::pair<int, const char*> cases[] = {
        {60, "C-5"}, {61, "C#5"}, {64, "E-5"}, {67, "G-5"}, {71, "B-5"},
        {72, "C-6"}, {0, "C-0"},  {11, "B-0"}, {70, "A#5"}, {127, "G-10"},
    };
    for (const auto& [note, name] : cases) {
        EXPECT_EQ(note_name::tracker(note), name) << note;
    }
}

TEST(NoteName, EveryNoteSurvivesSharpNamingRoundTrip) {
    const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    for (int note = 0; note <= 127; ++note) {
        // The scientific octave is note / 12 − 1, so note 0 is "C-1" and note 127 is "G9".
        const std::string text = std::string(names[note % 12]) + std::to_string(note / 12 - 1);
        EXPECT_EQ(note_name::parse(text), note) << text;
    }
}

}  // namespace
