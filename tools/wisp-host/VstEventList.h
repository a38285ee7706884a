#pragma once

#include "MidiMessage.h"
#include "host/VstAbi.h"

#include <cstddef>
#include <vector>

// A VstEvents block holding any number of MIDI events, as effProcessEvents
// takes it: the header's two-slot pointer array grows past its declared size.
class VstEventList {
public:
    void clear();
    void add(const MidiMessage& message, int32_t deltaFrames);
    size_t size() const { return events_.size(); }

    // Valid until the next clear() or add().
    VstEvents* get();

private:
    std::vector<VstMidiEvent> events_;
    std::vector<std::byte> block_;
};
