/*
 * Checks that chord text parses to MIDI note numbers and that bad text throws HostError.
 */
#include "ChordProgression.h"
#include "HostError.h"

#include <gtest/gtest.h>

namespace {

// Commas and runs of spaces both separate notes and empty entries are skipped, while a name
// without an octave, as in "C4 E4 G", is rejected in the next test.
TEST(ChordProgression, ParsesSpaceAndCommaSeparatedNotes) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"C4 E4 G4", {60, 64, 67}},
        {"A3,C4,E4", {57, 60, 64}},
        {"  D4,  F#4   A4 ", {62, 66, 69}},
        {"Bb2", {46}},
        {"C4,,E4", {60, 64}},
    };
    for (const auto& [text, notes] : cases) {
        EXPECT_EQ(ChordProgression::parseChord(text), notes) << text;
    }
}

TEST(ChordProgression, RejectsBadNamesAndEmptyChords) {
    for (const char* text : {"", " , ", "C4 X4", "C4 E4 G", "C4;E4"}) {
        EXPECT_THROW(ChordProgression::parseChord(text), HostError) << '"' << text << '"';
    }
}

}  // namespace
