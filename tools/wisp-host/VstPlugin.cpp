/*
 * Loads a VST 2.4 module and wraps one effect instance. load() locates the entry point and calls
 * it while LoadingScope routes early callbacks to the given host. It then checks the returned
 * effect, binds the host and hands the library and the effect to a new VstPlugin. The other
 * methods are thin wrappers over the effect's dispatcher and function pointers. open_ and active_
 * make sure effOpen and the resume/suspend pairs are sent only when the state changes. The
 * destructor suspends and then sends effClose; library_ is destroyed only after the destructor
 * body, so closing happens while the module is still held.
 */
#include "VstPlugin.h"

#include "HostError.h"
#include "VstHost.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <vector>

namespace {

constexpr size_t kTextBufferSize = 256;

// Keeps VstHost::callback routed to `host` while the entry point runs.
class LoadingScope {
public:
    // The destructor clears the pointer when the scope ends, so later callbacks reach the host
    // through resvd1 instead.
    explicit LoadingScope(VstHost& host) { VstHost::setLoadingHost(&host); }
    ~LoadingScope() { VstHost::setLoadingHost(nullptr); }
};

std::string hex(int32_t value) {
    std::ostringstream out;
    // The value is cast to unsigned so the bit pattern is printed; for example, -1 shows as
    // 0xffffffff.
    out << "0x" << std::hex << static_cast<uint32_t>(value);
    return out.str();
}

}  // namespace

std::unique_ptr<VstPlugin> VstPlugin::load(const std::string& path, VstHost& host) {
    std::error_code error;
    // The error_code overload reports a filesystem failure as "not found" instead of throwing.
    if (!std::filesystem::exists(path, error)) {
        throw HostError("module not found: " + path);
    }
    SharedLibrary library;
    if (!library.open(std::filesystem::absolute(path).string())) {
        throw HostError("cannot load module " + path + ": " + library.error());
    }
    // If VSTPluginMain is absent, the symbol named main is tried as the entry point.
    void* entry = library.symbol("VSTPluginMain");
    if (!entry) {
        entry = library.symbol("main");
    }
    if (!entry) {
        throw HostError("no VST 2.4 entry point (VSTPluginMain or main) in " + path);
    }
    // The braces end the scope right after the entry call, so only that call uses the loading
    // route.
    AEffect* effect = nullptr;
    {
        LoadingScope scope(host);
        effect = reinterpret_cast<VstPluginMainProc>(entry)(&VstHost::callback);
    }
    if (!effect) {
        throw HostError("the entry point of " + path + " returned no effect");
    }
    if (effect->magic != vst::kEffectMagic) {
        throw HostError("bad magic " + hex(effect->magic) + " in the effect of " + path +
                        " (expected " + hex(vst::kEffectMagic) + ")");
    }
    if (!effect->dispatcher) {
        throw HostError("the effect of " + path + " has no dispatcher");
    }
    // bind() runs before returning so every later callback finds the host through the effect.
    host.bind(*effect);
    // The constructor is private, so the object is built with new rather than make_unique.
    return std::unique_ptr<VstPlugin>(new VstPlugin(std::move(library), *effect));
}

VstPlugin::VstPlugin(SharedLibrary library, AEffect& effect)
    : library_(std::move(library)), effect_(&effect) {}

VstPlugin::~VstPlugin() {
    suspend();
    // effClose is sent even when effOpen was not: it is how the effect frees itself.
    dispatch(vst::effClose);
}

intptr_t VstPlugin::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return effect_->dispatcher(effect_, opcode, index, value, ptr, opt);
}

void VstPlugin::open(double sampleRate, int32_t blockSize) {
    // Calling open again only resends the sample rate and block size.
    if (!open_) {
        dispatch(vst::effOpen);
        open_ = true;
    }
    dispatch(vst::effSetSampleRate, 0, 0, nullptr, static_cast<float>(sampleRate));
    dispatch(vst::effSetBlockSize, 0, blockSize);
}

void VstPlugin::resume() {
    if (!active_) {
        // Resume switches mains on and then starts processing; suspend undoes these in the reverse
        // order.
        dispatch(vst::effMainsChanged, 0, 1);
        dispatch(vst::effStartProcess);
        active_ = true;
    }
}

void VstPlugin::suspend() {
    if (active_) {
        dispatch(vst::effStopProcess);
        dispatch(vst::effMainsChanged, 0, 0);
        active_ = false;
    }
}

std::string VstPlugin::text(int32_t opcode, int32_t index) {
    std::array<char, kTextBufferSize> buffer{};
    dispatch(opcode, index, 0, buffer.data());
    // The last byte is forced to zero in case the plug-in filled the whole buffer.
    buffer.back() = '\0';
    return buffer.data();
}

float VstPlugin::parameter(int32_t index) {
    return effect_->getParameter ? effect_->getParameter(effect_, index) : 0.0f;
}

void VstPlugin::setParameter(int32_t index, float value) {
    if (effect_->setParameter) {
        effect_->setParameter(effect_, index, value);
    }
}

void VstPlugin::setProgram(int32_t program) {
    dispatch(vst::effBeginSetProgram);
    dispatch(vst::effSetProgram, 0, program);
    dispatch(vst::effEndSetProgram);
}

std::string VstPlugin::programName(int32_t program) {
    std::array<char, kTextBufferSize> buffer{};
    // Any nonzero answer is taken to mean the plug-in filled the buffer for that index.
    if (dispatch(vst::effGetProgramNameIndexed, program, -1, buffer.data()) != 0) {
        buffer.back() = '\0';
        return buffer.data();
    }
    // Without the indexed query, select the program to read its name.
    const auto current = static_cast<int32_t>(dispatch(vst::effGetProgram));
    // The program is switched only when it differs, and the current one is restored afterwards, so
    // the plug-in is left on the program it had.
    if (current != program) {
        setProgram(program);
    }
    std::string name = text(vst::effGetProgramName);
    if (current != program) {
        setProgram(current);
    }
    return name;
}

int32_t VstPlugin::program() { return static_cast<int32_t>(dispatch(vst::effGetProgram)); }

void VstPlugin::setProgramName(const std::string& name) {
    std::array<char, kTextBufferSize> buffer{};
    // Names longer than 255 characters are cut off; the zeroed buffer keeps the result terminated.
    std::copy_n(name.begin(), std::min(name.size(), buffer.size() - 1), buffer.begin());
    dispatch(vst::effSetProgramName, 0, 0, buffer.data());
}

std::span<const uint8_t> VstPlugin::chunk(ChunkScope scope) {
    void* data = nullptr;
    // The plug-in writes its own data pointer into data and returns the size. The bytes stay the
    // plug-in's memory.
    const intptr_t size = dispatch(vst::effGetChunk, static_cast<int32_t>(scope), 0, &data);
    // A zero or negative size or a null pointer throws, and the message quotes the size the
    // plug-in answered.
    if (size <= 0 || !data) {
        throw HostError("the plug-in gave no chunk (effGetChunk answered " + std::to_string(size) +
                        ")");
    }
    return {static_cast<const uint8_t*>(data), static_cast<size_t>(size)};
}

void VstPlugin::setChunk(ChunkScope scope, std::span<const uint8_t> data) {
    // The plug-in is handed a pointer it may treat as writable: give it a copy.
    std::vector<uint8_t> copy(data.begin(), data.end());
    dispatch(vst::effSetChunk, static_cast<int32_t>(scope), static_cast<intptr_t>(copy.size()),
             copy.data());
}

intptr_t VstPlugin::canDo(const char* feature) {
    // const_cast is needed only because the dispatcher takes a void pointer.
    return dispatch(vst::effCanDo, 0, 0, const_cast<char*>(feature));
}

void VstPlugin::processEvents(VstEvents& events) { dispatch(vst::effProcessEvents, 0, 0, &events); }

void VstPlugin::process(float** inputs, float** outputs, int32_t frames) {
    // processReplacing is preferred. If the effect has neither function, the outputs are left
    // untouched.
    if (effect_->processReplacing) {
        effect_->processReplacing(effect_, inputs, outputs, frames);
    } else if (effect_->process) {
        effect_->process(effect_, inputs, outputs, frames);
    }
}
