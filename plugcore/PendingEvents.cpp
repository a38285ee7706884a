#include "plugcore/PendingEvents.h"

// Replaces the held events with a host's list, skipping null entries; a non-MIDI event keeps only
// its frame offset, with zero data bytes.
void PendingEvents::copyFrom(const VstEvents* list) {
    count = 0;
    if (!list) return;
    VstEvent* const* source = vst::eventsOf(list);
    for (int32_t i = 0; i < list->numEvents && count < kCapacity; ++i) {
        const VstEvent* e = source[i];
        if (!e) continue;
        Event& copy = events[static_cast<size_t>(count++)];
        copy.deltaFrames = e->deltaFrames;
        copy.midi = e->type == vst::kVstMidiType;
        // The cast is made for every event, but its bytes are read only when the type says MIDI.
        const auto* m = reinterpret_cast<const VstMidiEvent*>(e);
        copy.status = copy.midi ? static_cast<uint8_t>(m->midiData[0]) : 0;
        copy.data1 = copy.midi ? static_cast<uint8_t>(m->midiData[1]) : 0;
        copy.data2 = copy.midi ? static_cast<uint8_t>(m->midiData[2]) : 0;
    }
}
