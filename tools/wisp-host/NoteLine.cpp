/*
 * Converts a sample-timed note event to ticks at a fixed 960 per quarter and formats its position
 * with NoteTable's bar.beat.tick.
 */
#include "NoteLine.h"

#include "MusicalTime.h"
#include "NoteTable.h"

namespace {
constexpr int kPpqn = 960;
}  // namespace

std::optional<std::string> noteLine(const TimedMessage& event, double bpm, double sampleRate) {
    const MidiMessage& message = event.message;
    if (!message.isNoteOn() && !message.isNoteOff()) return std::nullopt;
    const int64_t tick = musical_time::samplesToTicks(event.time, kPpqn, bpm, sampleRate);
    std::string line = message.isNoteOn() ? "note-on " : "note-off ";
    line += std::to_string(message.bytes[1]);
    // A velocity-0 note-on counts as a note-off, so it prints without velocity.
    if (message.isNoteOn()) line += ' ' + std::to_string(message.bytes[2]);
    return line + " at " + NoteTable::barBeatTick(tick, kPpqn);
}
