/*
 * Converts note numbers to and from text: parse reads scientific pitch names, and tracker writes
 * the tracker form.
 */
#include "NoteName.h"

#include <array>
#include <charconv>

namespace note_name {

std::optional<int> parse(std::string_view text) {
    // Offsets above C for the letters A to G, indexed by letter minus 'A'.
    constexpr std::array<int, 7> semitones = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (text.empty()) {
        return std::nullopt;
    }
    const char letter = text.front();
    const char upper = (letter >= 'a' && letter <= 'g') ? static_cast<char>(letter - 'a' + 'A') : letter;
    if (upper < 'A' || upper > 'G') {
        return std::nullopt;
    }
    int pitch = semitones[upper - 'A'];
    text.remove_prefix(1);
    if (!text.empty() && (text.front() == '#' || text.front() == 'b')) {
        // An accidental can cross an octave: 'Cb4' gives 59 and 'B#4' gives 72.
        pitch += text.front() == '#' ? 1 : -1;
        text.remove_prefix(1);
    }
    int octave = 0;
    // from_chars takes a leading minus, so 'C-1' gives 0; a missing octave or trailing text is
    // refused.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), octave);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    const int note = (octave + 1) * 12 + pitch;
    if (note < 0 || note > 127) {
        return std::nullopt;
    }
    return note;
}

std::string tracker(int note) {
    constexpr std::array<const char*, 12> names = {"C-", "C#", "D-", "D#", "E-", "F-",
                                                   "F#", "G-", "G#", "A-", "A#", "B-"};
    // Expects a non-negative note; 61 becomes "C#" plus "5".
    return names[note % 12] + std::to_string(note / 12);
}

}  // namespace note_name
