#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Preallocated list of the MIDI events a block sends, each at an offset into
// the block. Pushing never allocates; a full queue drops the event. The last
// kNoteOffReserve records take note-offs only, so the notes that sound when
// the queue fills can still be ended.
class MidiEventQueue {
public:
    static constexpr int32_t kCapacity = 1024;
    static constexpr int32_t kNoteOffReserve = 16;

    struct Event {
        int32_t offset;
        uint8_t data[3];
    };

    MidiEventQueue() = default;
    MidiEventQueue(const MidiEventQueue&) = delete;
    MidiEventQueue& operator=(const MidiEventQueue&) = delete;

    void clear() { count = 0; }
    int32_t size() const { return count; }
    bool push(int32_t offset, uint8_t status, uint8_t data1, uint8_t data2);
    // Adds `frames` to the offsets of the events from index `first` on.
    void shiftFrom(int32_t first, int32_t frames);
    const Event& at(int32_t index) const { return events[static_cast<std::size_t>(index)]; }

private:
    std::array<Event, kCapacity> events{};
    int32_t count = 0;
};
