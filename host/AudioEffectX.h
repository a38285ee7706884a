/*
 * Adds the extended hooks to AudioEffect, each defaulting to an answer its dispatcher turns into
 * 0, plus thin wrappers for host services.
 */
#pragma once
#include "host/AudioEffect.h"

// Second layer: dispatcher opcodes 25 to 79 and the host services the
// plug-in calls.
class AudioEffectX : public AudioEffect {
public:
    // The answer to effGetVstVersion.
    static constexpr int32_t kVstVersion = 2400;

    AudioEffectX(audioMasterCallback audioMaster, int32_t numPrograms, int32_t numParams)
        : AudioEffect(audioMaster, numPrograms, numParams) {}

    intptr_t dispatcher(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) override;

    // Its return value is ignored: effProcessEvents always answers 1.
    virtual int32_t processEvents(VstEvents*) { return 0; }
    // Returning true is what makes the matching opcode answer 1; each string hook writes into the
    // host's buffer and is called only when ptr is non-null.
    virtual bool getProgramNameIndexed(int32_t, int32_t, char*) { return false; }
    virtual bool getInputProperties(int32_t, VstPinProperties*) { return false; }
    virtual bool getOutputProperties(int32_t, VstPinProperties*) { return false; }
    virtual bool getEffectName(char*) { return false; }
    virtual bool getVendorString(char*) { return false; }
    virtual bool getProductString(char*) { return false; }
    // Its answer is returned to the host as is.
    virtual int32_t vendorSpecific(int32_t, intptr_t, void*, float) { return 0; }
    virtual int32_t canDo(const char*) { return 0; }

    int32_t getPlugCategory() const { return (cEffect.flags >> 7) & 2; }

protected:
    // Host services; every one is skipped when there is no host callback.
    VstTimeInfo* getTimeInfo(int32_t filter);
    bool sendVstEventsToHost(VstEvents* events);
    bool beginEdit(int32_t index);
    bool endEdit(int32_t index);
    bool updateDisplay();
};
