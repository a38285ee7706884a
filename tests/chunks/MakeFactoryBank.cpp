// Writes the factory bank of the test build: the recipe's state saved as a
// bank chunk inside a bank container, as a module resource would hold it.
#include <cstdio>
#include <fstream>
#include <vector>

#include "FactoryBankRecipe.h"
#include "host/EffectEntry.h"
#include "host/VstAbi.h"

namespace {

// Answers the version query with 2400 and everything else with 0, so the plug can run without a
// real host.
intptr_t quietHost(AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst::audioMasterVersion ? 2400 : 0;
}

// Appends v most significant byte first, the order the container header uses.
void appendBigEndian(std::vector<char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(v >> shift));
}

}  // namespace

// Sets each of the 16 programs from the recipe, then takes the bank chunk with program 2 current.
// It wraps the chunk in a 160-byte header that ends with the chunk size at offset 156. It returns
// 2 on wrong usage and 1 if the file could not be written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.fxb\n", argv[0]);
        return 2;
    }
    AEffect* fx = vstPluginMain(&quietHost);
    for (int p = 0; p < 16; ++p) {
        // Selecting program p first makes the rename and the two setParameter calls act on that
        // program.
        fx->dispatcher(fx, vst::effSetProgram, 0, p, nullptr, 0.0f);
        const std::string name = FactoryBankRecipe::name(p);
        fx->dispatcher(fx, vst::effSetProgramName, 0, 0, const_cast<char*>(name.c_str()), 0.0f);
        fx->setParameter(fx, ArpParams::kSeq, FactoryBankRecipe::seq0(p));
        fx->setParameter(fx, ArpParams::kSteps, FactoryBankRecipe::steps(p));
    }
    fx->dispatcher(fx, vst::effSetProgram, 0, FactoryBankRecipe::kCurrentProgram, nullptr, 0.0f);
    void* chunk = nullptr;
    const auto size = static_cast<uint32_t>(fx->dispatcher(fx, vst::effGetChunk, 0, 0, &chunk, 0.0f));

    std::vector<char> file;
    appendBigEndian(file, 0x43636E4B);  // 'CcnK'
    // The byte size leaves out the first 8 bytes: 152 header bytes plus the chunk.
    appendBigEndian(file, 160 - 8 + size);
    appendBigEndian(file, 0x46424368);  // 'FBCh'
    appendBigEndian(file, 2);
    appendBigEndian(file, static_cast<uint32_t>(fx->uniqueID));
    appendBigEndian(file, static_cast<uint32_t>(fx->version));
    appendBigEndian(file, 16);
    appendBigEndian(file, FactoryBankRecipe::kCurrentProgram);
    // Zero-fills the header up to offset 156, where the chunk size goes.
    file.resize(156, 0);
    appendBigEndian(file, size);
    // The chunk is copied out before effClose ends the effect that holds it.
    file.insert(file.end(), static_cast<const char*>(chunk), static_cast<const char*>(chunk) + size);
    fx->dispatcher(fx, vst::effClose, 0, 0, nullptr, 0.0f);

    std::ofstream out(argv[1], std::ios::binary);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    return out ? 0 : 1;
}
