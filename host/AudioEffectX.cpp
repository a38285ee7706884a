/*
 * Extends the base dispatcher: this switch answers the extended opcodes from effProcessEvents to
 * effGetNumMidiOutputChannels, some with fixed values and any left in that range with 0, and
 * passes every other opcode to AudioEffect::dispatcher. The host services wrap callHost() with the
 * matching audioMaster opcodes.
 */
#include "host/AudioEffectX.h"

#include <cmath>

intptr_t AudioEffectX::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    using namespace vst;
    switch (opcode) {
        case effProcessEvents:
            // Answers 1 whatever processEvents() returns; ptr is passed on even when null.
            processEvents(static_cast<VstEvents*>(ptr));
            return 1;
        case effCanBeAutomated:
            return 1;
        case effGetNumProgramCategories:
            return 1;
        case effGetProgramNameIndexed:
            // value goes first and index second to getProgramNameIndexed().
            return ptr && getProgramNameIndexed(static_cast<int32_t>(value), index, static_cast<char*>(ptr)) ? 1 : 0;
        case effConnectInput:
        case effConnectOutput:
            return 1;
        case effGetInputProperties:
            return ptr && getInputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
        case effGetOutputProperties:
            return ptr && getOutputProperties(index, static_cast<VstPinProperties*>(ptr)) ? 1 : 0;
        case effGetPlugCategory:
            return getPlugCategory();
        // Block size is set before sample rate, through the hooks the separate opcodes use.
        case effSetBlockSizeAndSampleRate:
            setBlockSize(static_cast<int32_t>(value));
            setSampleRate(opt);
            return 1;
        case effGetEffectName:
            return ptr && getEffectName(static_cast<char*>(ptr)) ? 1 : 0;
        case effGetVendorString:
            return ptr && getVendorString(static_cast<char*>(ptr)) ? 1 : 0;
        case effGetProductString:
            return ptr && getProductString(static_cast<char*>(ptr)) ? 1 : 0;
        case effVendorSpecific:
            return vendorSpecific(index, value, ptr, opt);
        case effCanDo:
            // A null query answers 0 without calling canDo().
            return ptr ? canDo(static_cast<const char*>(ptr)) : 0;
        case effKeysRequired:
            return 1;
        case effGetVstVersion:
            return kVstVersion;
        case effEditKeyDown:
        case effEditKeyUp: {
            if (!editor) return 0;
            // The modifier is the low byte of opt's integer part; anything
            // that is no such number counts as none.
            const auto modifier = std::fabs(opt) < 2147483648.0f ? static_cast<uint8_t>(static_cast<int32_t>(opt)) : 0;
            VstKeyCode key{index, static_cast<uint8_t>(value), static_cast<uint8_t>(modifier)};
            return (opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key)) ? 1 : 0;
        }
        case effSetEditKnobMode:
            return editor && editor->setKnobMode(static_cast<int32_t>(value)) ? 1 : 0;
        case effGetCurrentMidiProgram:
            return -1;
        case effGetSpeakerArrangement:
            // value and ptr are both taken as addresses of pointers, and each non-null one is set
            // to null.
            if (value) *reinterpret_cast<void**>(value) = nullptr;
            if (ptr) *static_cast<void**>(ptr) = nullptr;
            return 0;
        case effSetTotalSampleToProcess:
            // Echoes the host's count back unchanged.
            return value;
        default:
            // Opcodes of the extended range that no case takes answer 0 instead of reaching the
            // base.
            if (opcode >= effProcessEvents && opcode <= effGetNumMidiOutputChannels) return 0;
            return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

VstTimeInfo* AudioEffectX::getTimeInfo(int32_t filter) {
    // The host's answer is taken as a pointer; with no callback, or before the hand-over, it is
    // null.
    return reinterpret_cast<VstTimeInfo*>(callHost(vst::audioMasterGetTime, 0, filter));
}

bool AudioEffectX::sendVstEventsToHost(VstEvents* events) {
    // Only an answer of exactly 1 counts as delivered.
    return callHost(vst::audioMasterProcessEvents, 0, 0, events) == 1;
}

bool AudioEffectX::beginEdit(int32_t index) { return callHost(vst::audioMasterBeginEdit, index) != 0; }
bool AudioEffectX::endEdit(int32_t index) { return callHost(vst::audioMasterEndEdit, index) != 0; }
bool AudioEffectX::updateDisplay() { return callHost(vst::audioMasterUpdateDisplay) != 0; }
