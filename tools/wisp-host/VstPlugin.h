#pragma once

#include "host/VstAbi.h"
#include "platform/SharedLibrary.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class VstHost;

// One instance of a VST 2.4 module, loaded through its C entry point.
// Closing (effClose) happens on destruction, before the module unloads.
class VstPlugin {
public:
    // Throws HostError when the module cannot be loaded or is no VST 2.4 effect.
    static std::unique_ptr<VstPlugin> load(const std::string& path, VstHost& host);
    ~VstPlugin();
    VstPlugin(const VstPlugin&) = delete;
    VstPlugin& operator=(const VstPlugin&) = delete;

    AEffect& effect() { return *effect_; }
    intptr_t dispatch(int32_t opcode, int32_t index = 0, intptr_t value = 0, void* ptr = nullptr,
                      float opt = 0.0f);

    // effOpen, then the sample rate and block size the host announces too.
    void open(double sampleRate, int32_t blockSize);
    void resume();
    void suspend();

    // Text answered by a string opcode, read from a zeroed buffer larger than
    // the interface's nominal sizes so overlong answers do no harm.
    std::string text(int32_t opcode, int32_t index = 0);

    std::string parameterName(int32_t index) { return text(vst::effGetParamName, index); }
    std::string parameterLabel(int32_t index) { return text(vst::effGetParamLabel, index); }
    std::string parameterDisplay(int32_t index) { return text(vst::effGetParamDisplay, index); }
    float parameter(int32_t index);
    void setParameter(int32_t index, float value);

    void setProgram(int32_t program);
    int32_t program();
    std::string programName(int32_t program);
    // Renames the current program.
    void setProgramName(const std::string& name);

    // The plug-in's own saved state, for plug-ins with effFlagsProgramChunks:
    // of the current program, or of all programs at once.
    enum class ChunkScope : int32_t { Bank = 0, Program = 1 };
    bool savesChunks() const { return (effect_->flags & vst::effFlagsProgramChunks) != 0; }
    // Valid until the next call; throws HostError when the plug-in gives none.
    std::span<const uint8_t> chunk(ChunkScope scope);
    void setChunk(ChunkScope scope, std::span<const uint8_t> data);
    intptr_t canDo(const char* feature);

    void processEvents(VstEvents& events);
    // Uses processReplacing, or the accumulating process() for modules without it.
    void process(float** inputs, float** outputs, int32_t frames);

private:
    VstPlugin(SharedLibrary library, AEffect& effect);

    SharedLibrary library_;
    AEffect* effect_;
    bool open_ = false;
    bool active_ = false;
};
