// Drives random event lists, time records, parameter writes and dispatcher
// calls through the plug-in's process path. Every input byte is consumed by
// a small interpreter, so the fuzzer explores orders of operations too.
#include <cstdint>
#include <cstring>
#include <vector>

#include "host/EffectEntry.h"
#include "host/VstAbi.h"

namespace {

// A cursor over the fuzz input. Past the end, byte() returns 0, so every read succeeds and the
// interpreter loop stops only through empty().
class Input {
public:
    Input(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool empty() const { return pos >= size; }
    uint8_t byte() { return pos < size ? data[pos++] : 0; }
    template <typename T>
    T raw() {
        T value{};
        uint8_t bytes[sizeof(T)] = {};
        for (auto& b : bytes) b = byte();
        std::memcpy(&value, bytes, sizeof(T));
        return value;
    }

private:
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

// Holds the time record the plug-in asks for; the callback finds this object through effect->user.
struct FuzzHost {
    VstTimeInfo time{};
    bool giveTime = true;
    static intptr_t callback(AEffect* effect, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
        // The version query is answered before looking for the host object, since user is only set
        // after vstPluginMain returns.
        if (opcode == vst::audioMasterVersion) return 2400;
        auto* host = effect ? static_cast<FuzzHost*>(effect->user) : nullptr;
        if (!host) return 0;
        // With giveTime off the time query gets 0 instead of a record.
        if (opcode == vst::audioMasterGetTime) return host->giveTime ? reinterpret_cast<intptr_t>(&host->time) : 0;
        if (opcode == vst::audioMasterProcessEvents) {
            const auto* list = static_cast<const VstEvents*>(ptr);
            volatile int32_t sum = 0;
            // Reading every delta of every outgoing event makes each event pointer the plug-in
            // sends get dereferenced.
            for (int32_t i = 0; i < list->numEvents; ++i) sum = sum + vst::eventsOf(list)[i]->deltaFrames;
        }
        return 0;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    FuzzHost host;
    AEffect* fx = vstPluginMain(&FuzzHost::callback);
    if (!fx) return 0;
    fx->user = &host;

    // The first two bytes give a block size from 1 to 4096.
    int32_t blockSize = 1 + (in.raw<uint16_t>() % 4096);
    fx->dispatcher(fx, vst::effSetSampleRate, 0, 0, nullptr, 44100.0f);
    fx->dispatcher(fx, vst::effSetBlockSize, 0, blockSize, nullptr, 0.0f);
    fx->dispatcher(fx, vst::effMainsChanged, 0, 1, nullptr, 0.0f);

    // Four 8192-sample channels: inputs at 0 and 8192, outputs at 16384 and 24576.
    std::vector<float> audio(4 * 8192, 0.0f);
    std::vector<double> audioDouble(4 * 8192, 0.0);
    std::vector<VstMidiEvent> events;
    std::vector<VstEvent*> pointers;
    std::vector<uint8_t> list;
    char text[256];

    while (!in.empty()) {
        // Each remaining operation starts with one byte whose value modulo 8 picks the case.
        switch (in.byte() % 8) {
            case 0: {  // a parameter write, any float
                // A signed byte, so indexes run from -128 to 127, past both ends of the parameter
                // range.
                const int32_t index = static_cast<int8_t>(in.byte());
                fx->setParameter(fx, index, in.raw<float>());
                volatile float v = fx->getParameter(fx, index);
                (void)v;
                break;
            }
            case 1: {  // an event list
                const int count = in.byte() % 40;
                events.assign(count, VstMidiEvent{});
                pointers.clear();
                for (auto& e : events) {
                    // One event in four gets an arbitrary type byte instead of the MIDI type.
                    e.type = in.byte() % 4 == 0 ? static_cast<int32_t>(in.byte()) : vst::kVstMidiType;
                    e.byteSize = sizeof e;
                    const uint8_t shape = in.byte();
                    // Below 200 the offset is a multiple of blockSize / 64 + 1; with a 128-frame
                    // block that step is 3, up to 63 * 3 = 189, past the block. Otherwise it is
                    // any int32, negative or huge.
                    e.deltaFrames = shape < 200 ? shape % 64 * (blockSize / 64 + 1) : in.raw<int32_t>();
                    e.midiData[0] = static_cast<char>(in.byte());
                    e.midiData[1] = static_cast<char>(in.byte());
                    e.midiData[2] = static_cast<char>(in.byte());
                    // A pointer byte of 0xFF leaves a null entry, still counted in numEvents.
                    pointers.push_back(in.byte() == 0xFF ? nullptr : reinterpret_cast<VstEvent*>(&e));
                }
                // A zeroed buffer with room for the header, all pointers and two spare slots.
                list.assign(offsetof(VstEvents, events) + sizeof(VstEvent*) * (pointers.size() + 2), 0);
                auto* header = reinterpret_cast<VstEvents*>(list.data());
                header->numEvents = static_cast<int32_t>(pointers.size());
                if (!pointers.empty())
                    std::memcpy(list.data() + offsetof(VstEvents, events), pointers.data(),
                                sizeof(VstEvent*) * pointers.size());
                fx->dispatcher(fx, vst::effProcessEvents, 0, 0, header, 0.0f);
                break;
            }
            case 2: {  // a time record, any doubles
                // One time in eight the host gives no time record.
                host.giveTime = in.byte() % 8 != 0;
                host.time.flags = in.raw<int32_t>();
                // Either any double or a tempo from 60 to 315.
                host.time.tempo = in.byte() % 2 ? in.raw<double>() : 60.0 + in.byte();
                // Either any double or a 16-bit value in sixteenths, -2048 to about 2048 quarters.
                host.time.ppqPos = in.byte() % 2 ? in.raw<double>() : in.raw<int16_t>() / 16.0;
                host.time.samplePos = in.raw<double>();
                break;
            }
            case 3: {  // a float block, sometimes too long, sometimes with wild samples
                // From -16 to 8175 frames, so negative counts and counts above the set block size
                // both reach the process entries.
                const int32_t frames = static_cast<int32_t>(in.raw<uint16_t>() % 8192) - 16;
                // Four samples anywhere in the buffer get any float; they stay there for later
                // blocks.
                for (int k = 0; k < 4; ++k) audio[in.raw<uint16_t>() % audio.size()] = in.raw<float>();
                float* ins[2] = {audio.data(), audio.data() + 8192};
                float* outs[2] = {audio.data() + 16384, audio.data() + 24576};
                if (in.byte() % 2)
                    fx->processReplacing(fx, ins, outs, frames);
                else
                    fx->process(fx, ins, outs, frames);
                break;
            }
            case 4: {  // a double block
                const int32_t frames = static_cast<int32_t>(in.raw<uint16_t>() % 8192);
                audioDouble[in.raw<uint16_t>() % audioDouble.size()] = in.raw<double>();
                // One block in four gets a null second input.
                double* ins[2] = {audioDouble.data(), in.byte() % 4 ? audioDouble.data() + 8192 : nullptr};
                double* outs[2] = {audioDouble.data() + 16384, audioDouble.data() + 24576};
                fx->processDoubleReplacing(fx, ins, outs, frames);
                break;
            }
            case 5: {  // a dispatcher call with a safe buffer
                const int32_t opcode = in.byte() % 82;
                // Close is left out, as are opcodes whose pointer argument must be something other
                // than the text buffer.
                if (opcode == vst::effClose || opcode == vst::effEditOpen || opcode == vst::effSetChunk ||
                    opcode == vst::effGetSpeakerArrangement || opcode == vst::effProcessEvents)
                    break;
                std::memset(text, 0, sizeof text);
                const int32_t index = static_cast<int32_t>(in.raw<int16_t>());
                intptr_t value = static_cast<intptr_t>(in.raw<int16_t>());
                if (opcode == vst::effSetBlockSize || opcode == vst::effSetBlockSizeAndSampleRate) {
                    // Negative values pass unchanged; the kept blockSize is never below 0, and at
                    // 0 event offsets still step by 1.
                    value = value < 0 ? value : value % 4096;
                    blockSize = static_cast<int32_t>(value > 0 ? value : 0);
                }
                if (opcode == vst::effCanDo || opcode == vst::effSetProgramName)
                    for (size_t k = 0; k < 24; ++k) text[k] = static_cast<char>(in.byte() % 128);
                void* out = nullptr;  // where pointer-returning opcodes write
                void* ptr = text;
                // These two opcodes write a pointer through ptr, so they get the address of out.
                if (opcode == vst::effGetChunk || opcode == vst::effEditGetRect) ptr = &out;
                fx->dispatcher(fx, opcode, index, value, ptr, in.raw<float>());
                break;
            }
            case 6:
                fx->dispatcher(fx, vst::effMainsChanged, 0, in.byte() % 2, nullptr, 0.0f);
                break;
            default:
                // Case 7: a sample rate of any float value.
                fx->dispatcher(fx, vst::effSetSampleRate, 0, 0, nullptr, in.raw<float>());
                break;
        }
    }
    fx->dispatcher(fx, vst::effClose, 0, 0, nullptr, 0.0f);
    return 0;
}
