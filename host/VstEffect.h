/*
 * Declares VstEffect, which inherits the effect base for calls from the host and IPlugHost for
 * calls from the plug-in. Most host overrides forward straight to the owned Plug; those defined in
 * VstEffect.cpp convert formats, truncate strings or answer capability queries. The IPlugHost side
 * maps automation, edits, display updates, transport queries and MIDI output onto the base's host
 * calls.
 */
#pragma once
#include <cstdint>
#include <memory>

#include "host/AudioEffectX.h"
#include "host/VstMidiOut.h"
#include "plugcore/IPlugHost.h"
#include "plugcore/Plug.h"

// The VST 2.4 face of a Plug: the host's calls go to the plug-in, and the
// plug-in's requests to the host become audioMaster calls. Incoming
// VstEvents are copied into the plug-in; the MIDI it sends goes out as
// VstEvents of this object's own storage.
class VstEffect : public AudioEffectX, public IPlugHost {
public:
    // `plug` must not be null, because the constructor dereferences it at once.
    VstEffect(audioMasterCallback audioMaster, std::unique_ptr<Plug> plug);
    ~VstEffect() override;

    // A reference to the owned plug-in, valid as long as this effect exists.
    Plug& plug() { return *plugin; }

    void setParameter(int32_t index, float value) override { plugin->setParameter(index, value); }
    float getParameter(int32_t index) override { return plugin->getParameter(index); }
    int32_t getProgram() override { return plugin->getProgram(); }
    void setProgram(int32_t program) override { plugin->setProgram(program); }
    void setProgramName(const char* name) override { plugin->setProgramName(name); }
    void getProgramName(char* name) override { plugin->getProgramName(name); }
    bool getProgramNameIndexed(int32_t category, int32_t index, char* text) override {
        return plugin->getProgramNameIndexed(category, index, text);
    }
    void getParameterLabel(int32_t index, char* label) override { plugin->getParameterLabel(index, label); }
    // Defined out of line because the plug-in's text is truncated to the VST limit.
    void getParameterDisplay(int32_t index, char* text) override;
    void getParameterName(int32_t index, char* text) override { plugin->getParameterName(index, text); }
    int32_t getChunk(void** data, bool isPreset) override { return plugin->getChunk(data, isPreset); }
    int32_t setChunk(void* data, int32_t size, bool isPreset) override {
        return plugin->setChunk(data, size, isPreset);
    }
    void setSampleRate(float rate) override { plugin->setSampleRate(rate); }
    void setBlockSize(int32_t size) override { plugin->setBlockSize(size); }
    void suspend() override { plugin->suspend(); }
    void resume() override;
    void process(float** inputs, float** outputs, int32_t frames) override {
        plugin->process(inputs, outputs, frames);
    }
    void processReplacing(float** inputs, float** outputs, int32_t frames) override {
        plugin->processReplacing(inputs, outputs, frames);
    }
    void processDoubleReplacing(double** inputs, double** outputs, int32_t frames) override {
        plugin->processDoubleReplacing(inputs, outputs, frames);
    }
    // Returns 1 for every list, null included.
    int32_t processEvents(VstEvents* events) override;
    bool getInputProperties(int32_t index, VstPinProperties* properties) override;
    bool getOutputProperties(int32_t index, VstPinProperties* properties) override;
    bool getEffectName(char* text) override;
    bool getVendorString(char* text) override;
    bool getProductString(char* text) override;
    // 'stCA'/'Whee': a host hands on a wheel turn for the editor.
    int32_t vendorSpecific(int32_t index, intptr_t value, void* ptr, float opt) override;
    int32_t canDo(const char* text) override;

    // Reports a parameter change to the host through audioMasterAutomate, with the value as the
    // float argument.
    void automate(int32_t index, float value) override;
    bool beginEdit(int32_t index) override { return AudioEffectX::beginEdit(index); }
    bool endEdit(int32_t index) override { return AudioEffectX::endEdit(index); }
    void updateDisplay() override { AudioEffectX::updateDisplay(); }
    bool transport(HostTransport& out) override;
    // The VstEvents handed to the host lie in `outgoing` and are overwritten by the next call.
    void sendMidi(const MidiEventQueue& events) override;

private:
    // Owned; destroyed after `outgoing`, which is declared later.
    std::unique_ptr<Plug> plugin;
    // Reused for every sendMidi, so sending MIDI never allocates.
    VstMidiOut outgoing;
};
