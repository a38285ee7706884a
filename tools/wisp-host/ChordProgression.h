#pragma once

#include "MidiMessage.h"

#include <string>
#include <string_view>
#include <vector>

// Chords given as note-name lists ("C4 E4 G4", "A3,C4,E4"), each held for
// the same number of beats one after the other.
class ChordProgression {
public:
    // Throws HostError naming the chord and note that cannot be read.
    static std::vector<int> parseChord(std::string_view text);

    void add(std::vector<int> notes) { chords_.push_back(std::move(notes)); }
    // The chords as note-ons and note-offs timed in ticks; the note-offs of a
    // chord precede the next chord's note-ons at the same tick.
    std::vector<TimedMessage> events(int ppqn, double beatsPerChord, int velocity) const;

private:
    std::vector<std::vector<int>> chords_;
};
