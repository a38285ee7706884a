#pragma once

#include "MidiMessage.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes a one-track Standard MIDI File through libsmf. Events may be added
// in any order; events at the same tick keep the order they were added in.
class MidiFileWriter {
public:
    explicit MidiFileWriter(int ppqn) : ppqn_(ppqn) {}

    void addTempo(int64_t tick, double bpm);
    void addTimeSignature(int64_t tick, int numerator, int denominator);
    void add(int64_t tick, const MidiMessage& message);
    // The end of the track, when it should last beyond the final event.
    void setEnd(int64_t tick) { endTick_ = tick; }

    size_t size() const { return events_.size(); }
    // Throws HostError when the file cannot be written.
    void save(const std::string& path) const;

private:
    struct Event {
        int64_t tick;
        std::vector<uint8_t> bytes;
    };

    int ppqn_;
    int64_t endTick_ = 0;
    std::vector<Event> events_;
};
