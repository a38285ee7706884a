#pragma once
#include <cstdint>

#include "plugcore/HostTransport.h"

class MidiEventQueue;

// What the plug base asks of the host it is loaded in, whatever the plug-in
// format. Called from the host's, the editor's and the audio thread as the
// host's own services are.
class IPlugHost {
public:
    virtual ~IPlugHost() = default;
    virtual void automate(int32_t index, float value) = 0;
    virtual bool beginEdit(int32_t index) = 0;
    virtual bool endEdit(int32_t index) = 0;
    virtual void updateDisplay() = 0;
    // Audio thread: false when the host tells no time for this block.
    virtual bool transport(HostTransport& out) = 0;
    // Audio thread: the block's events, offsets relative to the block.
    virtual void sendMidi(const MidiEventQueue& events) = 0;
};
