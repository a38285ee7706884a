#pragma once

#include "MidiMessage.h"

#include <optional>
#include <string>

// A note the module sent, as one line: "note-on 60 96 at 1.2.480" (key,
// velocity, bar.beat.tick at 960 ticks per quarter in 4/4) or
// "note-off 60 at 1.2.600"; nothing for other messages. `event.time` is in
// sample frames.
std::optional<std::string> noteLine(const TimedMessage& event, double bpm, double sampleRate);
