/*
 * Turns note-name lists into chords of MIDI note numbers. It lays the stored chords end to end as
 * note-on and note-off messages on the first MIDI channel, each chord lasting the same number of
 * ticks.
 */
#include "ChordProgression.h"

#include "HostError.h"
#include "NoteName.h"

#include <algorithm>
#include <cmath>

std::vector<int> ChordProgression::parseChord(std::string_view text) {
    std::vector<int> notes;
    size_t start = 0;
    while (start < text.size()) {
        // The separators are space, comma and tab; runs of them give empty names that are skipped,
        // so "C4, E4" reads as two notes.
        const size_t end = std::min(text.find_first_of(" ,\t", start), text.size());
        if (end > start) {
            const std::string_view name = text.substr(start, end - start);
            const auto note = note_name::parse(name);
            if (!note) {
                throw HostError("bad note name '" + std::string(name) + "' in chord '" +
                                std::string(text) + "' (use e.g. C4, F#3, Bb2; C4 = 60)");
            }
            notes.push_back(*note);
        }
        // Once no separator is left, end equals the text size, so start passes the end and the
        // loop stops.
        start = end + 1;
    }
    if (notes.empty()) {
        throw HostError("empty chord '" + std::string(text) + "'");
    }
    return notes;
}

std::vector<TimedMessage> ChordProgression::events(int ppqn, double beatsPerChord, int velocity) const {
    // The length is rounded to whole ticks: 1.5 beats at 96 ppqn is 144 ticks.
    const auto ticksPerChord = std::llround(beatsPerChord * ppqn);
    std::vector<TimedMessage> result;
    int64_t start = 0;
    for (const auto& chord : chords_) {
        for (const int note : chord)
            result.push_back({start, MidiMessage::make(0x90, static_cast<uint8_t>(note), static_cast<uint8_t>(velocity))});
        for (const int note : chord)
            result.push_back({start + ticksPerChord, MidiMessage::make(0x80, static_cast<uint8_t>(note), 0)});
        start += ticksPerChord;
    }
    // stable_sort keeps push order among equal times. A chord's note-offs are pushed one iteration
    // before the next chord's note-ons at the same tick, so they stay ahead of them.
    std::stable_sort(result.begin(), result.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.time < b.time; });
    return result;
}
