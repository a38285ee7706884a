#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace note_name {

// Scientific pitch ("C4" = 60, "F#3", "Bb2", "C-1" = 0); nullopt when the
// text is no note name or lies outside MIDI's 0..127.
std::optional<int> parse(std::string_view text);

// Tracker style: 60 = "C-5", 61 = "C#5" (octave = note / 12).
std::string tracker(int note);

}  // namespace note_name
