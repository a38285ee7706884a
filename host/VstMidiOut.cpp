/*
 * Copies a MIDI queue into a fixed VstEvents block the host can read directly.
 */
#include "host/VstMidiOut.h"

#include <cstring>

// Type, size and the pointer array are set once here, so fill writes only offsets and bytes.
VstMidiOut::VstMidiOut() {
    std::memset(&block, 0, sizeof block);
    for (int32_t i = 0; i < MidiEventQueue::kCapacity; ++i) {
        block.records[i].type = vst::kVstMidiType;
        block.records[i].byteSize = sizeof(VstMidiEvent);
        block.events[i] = reinterpret_cast<VstEvent*>(&block.records[i]);
    }
}

VstEvents* VstMidiOut::fill(const MidiEventQueue& queue) {
    const int32_t count = queue.size();
    for (int32_t i = 0; i < count; ++i) {
        const MidiEventQueue::Event& e = queue.at(i);
        VstMidiEvent& record = block.records[i];
        record.deltaFrames = e.offset;
        record.midiData[0] = static_cast<char>(e.data[0]);
        record.midiData[1] = static_cast<char>(e.data[1]);
        record.midiData[2] = static_cast<char>(e.data[2]);
        record.midiData[3] = 0;
    }
    block.numEvents = count;
    // The block is reused, so the returned list stays valid only until the next fill.
    return reinterpret_cast<VstEvents*>(&block);
}
