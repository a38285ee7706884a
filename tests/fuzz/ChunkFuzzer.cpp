// Feeds arbitrary bytes to the chunk loader as presets and banks, with the
// message boxes answering at random, and checks the state stays sound.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "host/EffectEntry.h"
#include "host/VstAbi.h"
#include "platform/MessageBox.h"

namespace {

// Answers only the version query; every other request, the time query included, gets 0.
intptr_t quietHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

// The first input byte, read as eight Yes/No answers.
uint32_t answerBits = 0;

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    answerBits = data[0];
    platform::setMessageHandler([](const platform::MessageRequest& request) {
        if (request.buttons == platform::MessageButtons::Ok) return platform::MessageAnswer::Ok;
        const bool yes = answerBits & 1;
        // Rotates the eight bits right, so each Yes/No box takes the next bit and the answers
        // repeat every eight boxes; Ok-only boxes take none.
        answerBits = answerBits >> 1 | (answerBits & 1) << 7;
        return yes ? platform::MessageAnswer::Yes : platform::MessageAnswer::No;
    });
    AEffect* fx = vstPluginMain(&quietHost);
    // An exact-size copy, so any read past the chunk is caught.
    std::vector<uint8_t> chunk(data + 1, data + size);
    // The top bit of the first byte picks index 1 or 0; an empty chunk goes in as a null pointer
    // with size 0.
    fx->dispatcher(fx, vst::effSetChunk, data[0] & 0x80 ? 1 : 0, static_cast<intptr_t>(chunk.size()),
                   chunk.empty() ? nullptr : chunk.data(), 0.0f);

    for (int32_t i = 0; i < fx->numParams; ++i) {
        const float v = fx->getParameter(fx, i);
        check(v >= 0.0f && v <= 1.0f);
    }
    const auto program = fx->dispatcher(fx, vst::effGetProgram, 0, 0, nullptr, 0.0f);
    check(program >= 0 && program < fx->numPrograms);
    char name[64];
    for (int32_t p = 0; p < fx->numPrograms; ++p) {
        fx->dispatcher(fx, vst::effGetProgramNameIndexed, p, 0, name, 0.0f);
        // Whatever was loaded, every program name stays under 24 characters.
        check(__builtin_strlen(name) < 24);
    }
    void* saved = nullptr;
    // After any load, the chunk saved with index 0 is at least 7770 bytes.
    check(fx->dispatcher(fx, vst::effGetChunk, 0, 0, &saved, 0.0f) >= 7770);
    fx->dispatcher(fx, vst::effClose, 0, 0, nullptr, 0.0f);
    // Clears the handler so it does not outlive this input.
    platform::setMessageHandler({});
    return 0;
}
