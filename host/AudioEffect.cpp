/*
 * Connects the C effect record the host calls to this C++ object: the constructor fills the record
 * with trampolines and a back pointer, each trampoline recovers the object from that pointer and
 * forwards to a virtual, and dispatcher() answers the basic opcodes by calling overridable hooks.
 * Calls back to the host go through callHost().
 */
#include "host/AudioEffect.h"

#include <cstring>
#include <new>

namespace {

AudioEffect* objectOf(AEffect* effect) {
    // A null record, or one whose object is null, makes the trampolines do nothing, answering 0
    // where they return a value.
    return effect ? static_cast<AudioEffect*>(effect->object) : nullptr;
}

// No exception may cross into the host: a failed allocation on the host's
// thread answers 0 instead.
intptr_t dispatchTrampoline(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                            float opt) {
    AudioEffect* object = objectOf(effect);
    if (!object) return 0;
    intptr_t result = 0;
    try {
        result = object->dispatcher(opcode, index, value, ptr, opt);
    } catch (...) {
        result = 0;
    }
    // effClose deletes the object after its dispatcher has run, even if that threw, and answers 1
    // whatever it returned; the record is destroyed with the object, so the host must not call it
    // again.
    if (opcode == vst::effClose) {
        delete object;
        return 1;
    }
    return result;
}

void processTrampoline(AEffect* effect, float** inputs, float** outputs, int32_t frames) {
    if (AudioEffect* object = objectOf(effect)) object->process(inputs, outputs, frames);
}

void processReplacingTrampoline(AEffect* effect, float** inputs, float** outputs, int32_t frames) {
    if (AudioEffect* object = objectOf(effect)) object->processReplacing(inputs, outputs, frames);
}

void processDoubleTrampoline(AEffect* effect, double** inputs, double** outputs, int32_t frames) {
    if (AudioEffect* object = objectOf(effect)) object->processDoubleReplacing(inputs, outputs, frames);
}

void setParameterTrampoline(AEffect* effect, int32_t index, float value) {
    if (AudioEffect* object = objectOf(effect)) object->setParameter(index, value);
}

float getParameterTrampoline(AEffect* effect, int32_t index) {
    AudioEffect* object = objectOf(effect);
    return object ? object->getParameter(index) : 0.0f;
}

}  // namespace

AudioEffect::AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
    : audioMaster(audioMaster), numPrograms(numPrograms), numParams(numParams) {
    // Zeroing first leaves every field not set below, such as initialDelay, at 0.
    std::memset(&cEffect, 0, sizeof cEffect);
    cEffect.magic = vst::kEffectMagic;
    cEffect.dispatcher = dispatchTrampoline;
    cEffect.process = processTrampoline;
    cEffect.setParameter = setParameterTrampoline;
    cEffect.getParameter = getParameterTrampoline;
    cEffect.processReplacing = processReplacingTrampoline;
    cEffect.processDoubleReplacing = processDoubleTrampoline;
    cEffect.numPrograms = numPrograms;
    cEffect.numParams = numParams;
    cEffect.numInputs = 1;
    cEffect.numOutputs = 2;
    cEffect.flags = vst::effFlagsCanReplacing;
    cEffect.ioRatio = 1.0f;
    // The back pointer objectOf() reads; the record lives inside the object, so both share one
    // lifetime.
    cEffect.object = this;
    cEffect.uniqueID = 0x4E6F4566;  // 'NoEf'
    cEffect.version = 1;
}

AudioEffect::~AudioEffect() = default;

AudioEffect* AudioEffect::fromAeffect(AEffect* effect) { return objectOf(effect); }

intptr_t AudioEffect::callHost(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    if (!audioMaster || !heldByHost) return 0;
    return audioMaster(&cEffect, opcode, index, value, ptr, opt);
}

void AudioEffect::setEditor(std::unique_ptr<AEffEditor> newEditor) {
    editor = std::move(newEditor);
    // The has-editor flag follows the editor: passing null also clears the flag.
    setFlag(vst::effFlagsHasEditor, editor != nullptr);
}

void AudioEffect::setFlag(int32_t flag, bool on) {
    if (on)
        cEffect.flags |= flag;
    else
        cEffect.flags &= ~flag;
}

void AudioEffect::setParameterAutomated(int32_t index, float value) {
    setParameter(index, value);
    // The plug-in's own value is set before the host hears of it, the value travelling in opt.
    callHost(vst::audioMasterAutomate, index, 0, nullptr, value);
}

int32_t AudioEffect::getChunk(void**, bool) { return 0; }
int32_t AudioEffect::setChunk(void*, int32_t, bool) { return 0; }

intptr_t AudioEffect::dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    using namespace vst;
    switch (opcode) {
        case effSetProgram:
            // Programs outside 0 to numPrograms - 1 are ignored: with 4 programs, 4 and -1 change
            // nothing.
            if (value >= 0 && value < numPrograms) setProgram(static_cast<int32_t>(value));
            return 0;
        case effGetProgram:
            return getProgram();
        case effSetProgramName:
            if (ptr) setProgramName(static_cast<const char*>(ptr));
            return 0;
        case effGetProgramName:
            if (ptr) getProgramName(static_cast<char*>(ptr));
            return 0;
        case effGetParamLabel:
            if (ptr) getParameterLabel(index, static_cast<char*>(ptr));
            return 0;
        case effGetParamDisplay:
            if (ptr) getParameterDisplay(index, static_cast<char*>(ptr));
            return 0;
        case effGetParamName:
            if (ptr) getParameterName(index, static_cast<char*>(ptr));
            return 0;
        case effGetVu:
            // The level is scaled by 32767 with the fraction cut off: 1 answers 32767 and 0.5
            // answers 16383.
            return static_cast<intptr_t>(getVu() * 32767.0f);
        case effSetSampleRate:
            setSampleRate(opt);
            return 0;
        case effSetBlockSize:
            setBlockSize(static_cast<int32_t>(value));
            return 0;
        case effMainsChanged:
            // Any nonzero value resumes; 0 suspends.
            if (value)
                resume();
            else
                suspend();
            return 0;
        case effEditGetRect:
            // The editor, a non-null ptr and a successful getRect() are all needed for 1.
            return editor && ptr && editor->getRect(static_cast<ERect**>(ptr)) ? 1 : 0;
        case effEditOpen:
            return editor && editor->open(ptr) ? 1 : 0;
        case effEditClose:
            if (editor) editor->close();
            return 0;
        case effEditIdle:
            if (editor) editor->idle();
            return 0;
        case effIdentify:
            return 0x4E764566;  // 'NvEf'
        case effGetChunk:
            // A nonzero index is passed on as isPreset.
            return ptr ? getChunk(static_cast<void**>(ptr), index != 0) : 0;
        case effSetChunk:
            // The size reaches setChunk only when ptr is set and value lies in 1 to INT32_MAX;
            // otherwise 0 is passed, so -1 or 2^32 become 0. The opcode always answers 0.
            setChunk(ptr, ptr && value > 0 && value <= INT32_MAX ? static_cast<int32_t>(value) : 0, index != 0);
            return 0;
        default:
            return 0;
    }
}
