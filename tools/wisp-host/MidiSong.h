#pragma once

#include "MidiMessage.h"

#include <cstdint>
#include <optional>
#include <vector>

// The channel messages of a MIDI file, all tracks merged, timed in ticks.
struct MidiSong {
    int ppqn = 0;
    std::optional<double> firstTempoBpm;
    std::vector<TimedMessage> events;
    int64_t lastEventTick = 0;  // of any event, meta events included
};
