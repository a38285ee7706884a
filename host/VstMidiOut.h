#pragma once
#include <cstddef>
#include <cstdint>

#include "host/VstAbi.h"
#include "plugcore/MidiEventQueue.h"

// Preallocated VstEvents record for the MIDI a block sends, filled from the
// plug-in's queue and handed to the host as it stands. Never allocates.
class VstMidiOut {
public:
    VstMidiOut();
    VstMidiOut(const VstMidiOut&) = delete;
    VstMidiOut& operator=(const VstMidiOut&) = delete;

    // The queue's events as VST MIDI events.
    VstEvents* fill(const MidiEventQueue& queue);

private:
    struct Block {
        int32_t numEvents;
        intptr_t reserved;
        VstEvent* events[MidiEventQueue::kCapacity];
        VstMidiEvent records[MidiEventQueue::kCapacity];
    };
    static_assert(offsetof(Block, reserved) == offsetof(VstEvents, reserved));
    static_assert(offsetof(Block, events) == offsetof(VstEvents, events));
    Block block;
};
