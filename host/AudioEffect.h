/*
 * Declares the object behind one effect record: default virtual hooks that the dispatcher and
 * trampolines call, the host callback, and protected setters that edit the record the host reads.
 */
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "host/AEffEditor.h"
#include "host/VstAbi.h"

// Bottom layer of the host-facing object: the effect record, the callback to
// the host, and the dispatcher opcodes 0 to 24.
class AudioEffect {
public:
    AudioEffect(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams);
    virtual ~AudioEffect();
    AudioEffect(const AudioEffect&) = delete;
    AudioEffect& operator=(const AudioEffect&) = delete;

    // The address handed to the host; it stays valid as long as the object lives.
    AEffect* getAeffect() { return &cEffect; }
    static AudioEffect* fromAeffect(AEffect* effect);

    // Called by the trampoline with exceptions caught; opcodes no case takes answer 0.
    virtual intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt);

    virtual void setParameter(int32_t, float) {}
    virtual float getParameter(int32_t) { return 0.0f; }
    virtual void setParameterAutomated(int32_t index, float value);

    // Relaxed atomics: the program number can be read and written from several threads but orders
    // no other data.
    virtual int32_t getProgram() { return curProgram.load(std::memory_order_relaxed); }
    virtual void setProgram(int32_t program) { curProgram.store(program, std::memory_order_relaxed); }
    virtual void setProgramName(const char*) {}
    // The default name hooks write an empty string; the dispatcher calls them only with a non-null
    // buffer.
    virtual void getProgramName(char* name) { name[0] = 0; }
    virtual void getParameterLabel(int32_t, char* label) { label[0] = 0; }
    virtual void getParameterDisplay(int32_t, char* text) { text[0] = 0; }
    virtual void getParameterName(int32_t, char* text) { text[0] = 0; }
    virtual int32_t getChunk(void** data, bool isPreset);
    virtual int32_t setChunk(void* data, int32_t size, bool isPreset);

    virtual void setSampleRate(float rate) { sampleRate = rate; }
    virtual void setBlockSize(int32_t size) { blockSize = size; }
    virtual void suspend() {}
    virtual void resume() {}
    virtual float getVu() { return 0.0f; }

    // The default processing leaves the output buffers untouched.
    virtual void process(float**, float**, int32_t) {}
    virtual void processReplacing(float**, float**, int32_t) {}
    virtual void processDoubleReplacing(double**, double**, int32_t) {}

    AEffEditor* getEditor() const { return editor.get(); }
    // From here on the host holds the AEffect, and the plug-in may call it.
    void handedToHost() { heldByHost = true; }

protected:
    // Calls the host; skipped (answering 0) when the host gave no callback or
    // does not hold the AEffect yet.
    intptr_t callHost(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);

    void setEditor(std::unique_ptr<AEffEditor> newEditor);
    void setFlag(int32_t flag, bool on);
    void setNumInputs(int32_t n) { cEffect.numInputs = n; }
    void setNumOutputs(int32_t n) { cEffect.numOutputs = n; }
    void setUniqueID(int32_t id) { cEffect.uniqueID = id; }
    void setInitialDelay(int32_t delay) { cEffect.initialDelay = delay; }

    // May be null; callHost() then answers 0.
    audioMasterCallback audioMaster;
    std::unique_ptr<AEffEditor> editor;
    float sampleRate = 44100.0f;
    int32_t blockSize = 1024;
    // Bound checked by effSetProgram, also copied into the record's numPrograms.
    const int32_t numPrograms;
    const int32_t numParams;
    std::atomic<int32_t> curProgram{0};

private:
    // Set only by handedToHost(); until then callHost() answers 0.
    bool heldByHost = false;

protected:
    // Read by the host directly; the setters above write to it.
    AEffect cEffect;
};
