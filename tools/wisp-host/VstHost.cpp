/*
 * Answers the plug-in's host callback and collects what the plug-in sends back. The static
 * callback finds its VstHost in one of two places. While a module's entry point runs, no effect
 * exists yet, so it uses the thread-local loading pointer. Afterwards it uses the pointer that
 * bind() stored in the effect's resvd1. dispatch then answers each opcode from the host's own
 * state: transport, sample rate, block size, strings and feature queries. MIDI the plug-in sends
 * becomes timed messages, placed at blockStart_ plus each event's delta. Automation and edit
 * gestures are recorded and passed to the optional listener.
 */
#include "VstHost.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace {

// Being thread_local, the pointer is seen only by the thread that set it, so loads on separate
// threads each reach their own host.
thread_local VstHost* loadingHost = nullptr;

constexpr int32_t kHostVstVersion = 2400;

bool hostCanDo(std::string_view feature) {
    constexpr std::array<std::string_view, 5> features = {
        "sendVstEvents", "sendVstMidiEvent", "sendVstTimeInfo", "receiveVstEvents",
        "receiveVstMidiEvent"};
    return std::find(features.begin(), features.end(), feature) != features.end();
}

// Copies at most capacity - 1 characters and always terminates the string, so capacity must be at
// least 1. Returns 0 when the plug-in passed no buffer.
intptr_t copyString(void* destination, const char* text, size_t capacity) {
    if (!destination) {
        return 0;
    }
    std::strncpy(static_cast<char*>(destination), text, capacity - 1);
    static_cast<char*>(destination)[capacity - 1] = '\0';
    return 1;
}

}  // namespace

void VstHost::setLoadingHost(VstHost* host) { loadingHost = host; }

void VstHost::bind(AEffect& effect) {
    effect_ = &effect;
    effect.resvd1 = reinterpret_cast<intptr_t>(this);
}

intptr_t VstHost::callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                           void* ptr, float opt) {
    // The loading pointer is checked first, so during a load it wins even over an effect that
    // already carries a host pointer.
    VstHost* host = loadingHost;
    if (!host && effect && effect->resvd1) {
        host = reinterpret_cast<VstHost*>(effect->resvd1);
    }
    if (!host) {
        // With no host found, only the version query gets an answer, so a plug-in can still learn
        // the host version from an early call.
        return opcode == vst::audioMasterVersion ? kHostVstVersion : 0;
    }
    return host->dispatch(opcode, index, value, ptr, opt);
}

intptr_t VstHost::dispatch(int32_t opcode, int32_t index, intptr_t, void* ptr, float opt) {
    switch (opcode) {
        case vst::audioMasterVersion:
            return kHostVstVersion;
        case vst::audioMasterCurrentId:
            return effect_ ? effect_->uniqueID : 0;
        case vst::audioMasterGetTime:
            // The plug-in gets the address of the member itself, so it always reads the latest
            // setTimeInfo value for as long as this host lives.
            return reinterpret_cast<intptr_t>(&timeInfo_);
        case vst::audioMasterProcessEvents:
            if (ptr) {
                collect(*static_cast<const VstEvents*>(ptr));
            }
            return 1;
        case vst::audioMasterGetSampleRate:
            // The sample rate is truncated to an integer, so 44100.0 answers 44100.
            return static_cast<intptr_t>(sampleRate_);
        case vst::audioMasterGetBlockSize:
            return blockSize_;
        case vst::audioMasterGetVendorString:
            return copyString(ptr, "Tonewright", vst::kMaxVendorStrLen);
        case vst::audioMasterGetProductString:
            return copyString(ptr, "wisp-host", vst::kMaxProductStrLen);
        case vst::audioMasterCanDo:
            return ptr && hostCanDo(static_cast<const char*>(ptr)) ? 1 : 0;
        case vst::audioMasterAutomate:
            // Automation is stamped with the block's start frame, not a position inside the block.
            automation_.push_back({blockStart_, index, opt});
            if (editListener_) editListener_("automate", index, opt);
            return 0;
        case vst::audioMasterBeginEdit:
        case vst::audioMasterEndEdit:
            if (editListener_) editListener_(opcode == vst::audioMasterBeginEdit ? "begin" : "end", index, 0.0f);
            return 1;
        default:
            return 0;
    }
}

void VstHost::collect(const VstEvents& events) {
    // The list is declared with two slots but really holds numEvents pointers.
    const VstEvent* const* list = events.events;
    for (int32_t i = 0; i < events.numEvents; ++i) {
        const VstEvent* event = list[i];
        if (!event || event->type != vst::kVstMidiType) {
            ++ignoredEvents_;
            continue;
        }
        const auto* midi = reinterpret_cast<const VstMidiEvent*>(event);
        const auto message = MidiMessage::fromBytes(
            reinterpret_cast<const uint8_t*>(midi->midiData), sizeof(midi->midiData));
        if (!message) {
            ++ignoredEvents_;
            continue;
        }
        // Negative offsets are clamped to 0. For example, a block start of 0 with deltaFrames -5
        // gives frame 0.
        const int64_t frame = std::max<int64_t>(0, blockStart_ + midi->deltaFrames);
        sentEvents_.push_back({frame, *message});
    }
}
