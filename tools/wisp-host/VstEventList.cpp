/*
 * Collects MIDI messages as VstMidiEvent values and builds from them the VstEvents block that
 * processEvents takes.
 */
#include "VstEventList.h"

#include <algorithm>

void VstEventList::clear() { events_.clear(); }

void VstEventList::add(const MidiMessage& message, int32_t deltaFrames) {
    VstMidiEvent event{};
    event.type = vst::kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    event.deltaFrames = deltaFrames;
    for (size_t i = 0; i < message.size; ++i) {
        event.midiData[i] = static_cast<char>(message.bytes[i]);
    }
    events_.push_back(event);
}

VstEvents* VstEventList::get() {
    const size_t slots = std::max<size_t>(events_.size(), 2);
    // Reserves at least two pointer slots, matching the array the VST 2 VstEvents header declares,
    // so the block is never shorter than that struct.
    block_.assign(offsetof(VstEvents, events) + slots * sizeof(VstEvent*), std::byte{0});
    auto* header = reinterpret_cast<VstEvents*>(block_.data());
    header->numEvents = static_cast<int32_t>(events_.size());
    auto** pointers = reinterpret_cast<VstEvent**>(block_.data() + offsetof(VstEvents, events));
    for (size_t i = 0; i < events_.size(); ++i) {
        // These pointers point into events_, so the returned block stays valid only until the next
        // add or clear.
        pointers[i] = reinterpret_cast<VstEvent*>(&events_[i]);
    }
    return header;
}
