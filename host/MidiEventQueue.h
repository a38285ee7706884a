#pragma once
#include <cstdint>

#include "host/VstAbi.h"

// Preallocated list of outgoing MIDI events, laid out as a VstEvents record so
// it can be handed to the host as it stands. Pushing never allocates; a full
// queue drops the event. The last kNoteOffReserve records take note-offs
// only, so the notes that sound when the queue fills can still be ended.
class MidiEventQueue {
public:
    static constexpr int32_t kCapacity = 1024;
    static constexpr int32_t kNoteOffReserve = 16;

    MidiEventQueue();
    MidiEventQueue(const MidiEventQueue&) = delete;
    MidiEventQueue& operator=(const MidiEventQueue&) = delete;

    void clear() { block.numEvents = 0; }
    int32_t size() const { return block.numEvents; }
    bool push(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2);
    // Adds `frames` to the offsets of the events from index `first` on.
    void shiftFrom(int32_t first, int32_t frames);
    const VstMidiEvent& at(int32_t index) const { return block.records[index]; }
    VstEvents* asVstEvents() { return reinterpret_cast<VstEvents*>(&block); }

private:
    struct Block {
        int32_t numEvents;
        intptr_t reserved;
        VstEvent* events[kCapacity];
        VstMidiEvent records[kCapacity];
    };
    static_assert(offsetof(Block, reserved) == offsetof(VstEvents, reserved));
    static_assert(offsetof(Block, events) == offsetof(VstEvents, events));

    Block block;
};
