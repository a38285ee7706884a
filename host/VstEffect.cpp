/*
 * Adapts a Plug to the VST 2.4 effect base. The constructor copies the plug-in's ID, channel
 * counts and flags into the effect and wraps its view as the editor. Most host calls are
 * forwarded, and strings the host asks for are cut to the VST buffer sizes. Incoming events are
 * copied into the plug-in one by one; outgoing MIDI is converted into the preallocated VstMidiOut
 * and passed to the host.
 */
#include "host/VstEffect.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "host/VstEditor.h"
#include "platform/MouseWheel.h"

VstEffect::VstEffect(audioMasterCallback audioMaster, std::unique_ptr<Plug> plug)
    : AudioEffectX(audioMaster, Plug::kNumPrograms, Plug::kNumParams), plugin(std::move(plug)) {
    setUniqueID(Plug::uniqueIdFor(plugin->getProductName()));
    setFlag(vst::effFlagsProgramChunks, true);
    setFlag(vst::effFlagsCanDoubleReplacing, true);
    setFlag(vst::effFlagsIsSynth, plugin->isInstrument());
    setNumInputs(plugin->inputChannels());
    setNumOutputs(plugin->outputChannels());
    // Without the memory for the editor's face the module declares none.
    if (IPlugView* view = plugin->view()) {
        try {
            setEditor(std::make_unique<VstEditor>(*view));
        } catch (const std::bad_alloc&) {
        }
    }
    // Runs last, so the plug-in gets its host only after the ID, flags, channel counts and editor
    // are in place.
    plugin->setHost(this);
}

VstEffect::~VstEffect() = default;

void VstEffect::getParameterDisplay(int32_t index, char* text) {
    // Zeroed so a short display text copies its terminator; the copy keeps at most seven
    // characters, so '-12.345 dB' becomes '-12.345'.
    char scratch[Plug::kFormatTextSize] = {};
    plugin->getParameterDisplay(index, scratch);
    std::memcpy(text, scratch, vst::kMaxParamStrLen - 1);
    text[vst::kMaxParamStrLen - 1] = 0;
}

void VstEffect::resume() {
    plugin->resume();
    // The latency is read only after the plug-in has resumed.
    setInitialDelay(plugin->getLatency());
}

int32_t VstEffect::processEvents(VstEvents* events) {
    // The previous block's events are dropped even when the list is null.
    plugin->clearEvents();
    if (!events) return 1;
    VstEvent* const* source = vst::eventsOf(events);
    for (int32_t i = 0; i < events->numEvents; ++i) {
        const VstEvent* e = source[i];
        if (!e) continue;
        const bool midi = e->type == vst::kVstMidiType;
        const auto* m = reinterpret_cast<const VstMidiEvent*>(e);
        // Non-MIDI events, such as SysEx, are passed on with zero bytes and midi set to false.
        const auto byte = [&](int n) { return midi ? static_cast<uint8_t>(m->midiData[n]) : uint8_t{0}; };
        // A false from addEvent ends the copy; the rest of the list is dropped, and the host still
        // gets 1.
        if (!plugin->addEvent(e->deltaFrames, midi, byte(0), byte(1), byte(2))) break;
    }
    return 1;
}

namespace {

bool pinProperties(int32_t index, int32_t channels, const char* busName, VstPinProperties* properties) {
    if (index < 0 || index >= channels) return false;
    // Channels pair into stereo buses: index 3 is bus 3 / 2 = 1 with 'R', labelled with the bus
    // name the caller looked up.
    std::snprintf(properties->label, sizeof properties->label, "%s %s", busName, index % 2 ? "R" : "L");
    properties->flags = vst::kVstPinIsActive | vst::kVstPinIsStereo;
    return true;
}

}  // namespace

bool VstEffect::getInputProperties(int32_t index, VstPinProperties* properties) {
    return pinProperties(index, plugin->inputChannels(), plugin->inputBusName(index / 2), properties);
}

bool VstEffect::getOutputProperties(int32_t index, VstPinProperties* properties) {
    return pinProperties(index, plugin->outputChannels(), plugin->outputBusName(index / 2), properties);
}

bool VstEffect::getEffectName(char* text) {
    std::snprintf(text, vst::kMaxEffectNameLen, "%s", plugin->getProductName());
    return true;
}

bool VstEffect::getVendorString(char* text) {
    std::snprintf(text, vst::kMaxVendorStrLen, "%s", Plug::kVendor);
    return true;
}

bool VstEffect::getProductString(char* text) {
    std::snprintf(text, vst::kMaxProductStrLen, "%s %s", Plug::kVendor, plugin->getProductName());
    return true;
}

int32_t VstEffect::vendorSpecific(int32_t index, intptr_t value, void*, float opt) {
    constexpr int32_t kWheelIndex = 0x73744341;  // 'stCA'
    constexpr intptr_t kWheelValue = 0x57686565;  // 'Whee'
    // Any other vendor call answers 0.
    if (index != kWheelIndex || value != kWheelValue) return 0;
    return platform::forwardMouseWheel(opt) ? 1 : 0;
}

int32_t VstEffect::canDo(const char* text) {
    if (!std::strcmp(text, "receiveVstMidiEvent") || !std::strcmp(text, "receiveVstEvents") ||
        !std::strcmp(text, "canDoReceiveVstTimeInfo"))
        return 1;
    if (!std::strcmp(text, "sendVstEvents") || !std::strcmp(text, "sendVstMidiEvent"))
        return plugin->hasOutputEvents() ? 1 : 0;
    return 0;
}

void VstEffect::automate(int32_t index, float value) { callHost(vst::audioMasterAutomate, index, 0, nullptr, value); }

bool VstEffect::transport(HostTransport& out) {
    // The mask names the fields wanted; a null answer means the host gave no time info.
    const VstTimeInfo* time = getTimeInfo(vst::kVstTransportPlaying | vst::kVstPpqPosValid | vst::kVstTempoValid);
    if (!time) return false;
    out.playing = time->flags & vst::kVstTransportPlaying;
    out.tempoValid = time->flags & vst::kVstTempoValid;
    out.tempo = time->tempo;
    out.positionValid = time->flags & vst::kVstPpqPosValid;
    out.quarterPosition = time->ppqPos;
    out.samplePosition = time->samplePos;
    return true;
}

void VstEffect::sendMidi(const MidiEventQueue& events) { sendVstEventsToHost(outgoing.fill(events)); }
