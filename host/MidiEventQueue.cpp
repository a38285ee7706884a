/*
 * Fills a preallocated VstEvents block with outgoing MIDI, keeping the last records for note-offs.
 */
#include "host/MidiEventQueue.h"

#include <cstring>

// Type, size and pointers are set once, so push writes only the offset and the bytes.
MidiEventQueue::MidiEventQueue() {
    std::memset(&block, 0, sizeof block);
    for (int32_t i = 0; i < kCapacity; ++i) {
        block.records[i].type = vst::kVstMidiType;
        block.records[i].byteSize = sizeof(VstMidiEvent);
        block.events[i] = reinterpret_cast<VstEvent*>(&block.records[i]);
    }
}

bool MidiEventQueue::push(int32_t deltaFrames, uint8_t status, uint8_t data1, uint8_t data2) {
    // A note-on with velocity 0 counts as a note-off; with 1008 events queued, further notes are
    // refused while note-offs still fit up to 1024.
    const bool noteOff = (status & 0xF0) == 0x80 || ((status & 0xF0) == 0x90 && data2 == 0);
    if (block.numEvents >= (noteOff ? kCapacity : kCapacity - kNoteOffReserve)) return false;
    VstMidiEvent& e = block.records[block.numEvents++];
    e.deltaFrames = deltaFrames;
    e.midiData[0] = static_cast<char>(status);
    e.midiData[1] = static_cast<char>(data1);
    e.midiData[2] = static_cast<char>(data2);
    e.midiData[3] = 0;
    return true;
}

void MidiEventQueue::shiftFrom(int32_t first, int32_t frames) {
    for (int32_t i = first < 0 ? 0 : first; i < block.numEvents; ++i) block.records[i].deltaFrames += frames;
}
