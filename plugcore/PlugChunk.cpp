// Saving and restoring the plug-in's state as chunks.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/MessageBox.h"
#include "plugcore/ChunkFormat.h"
#include "plugcore/ParamScale.h"
#include "plugcore/Plug.h"

using namespace ChunkFormat;

namespace {

// A value record is the tag, a one-byte index and the value's step as 16 bits; kTopStep (64000)
// fits in that width.
void appendValue(std::vector<uint8_t>& out, uint32_t index, float value) {
    out.push_back(kValue);
    out.push_back(static_cast<uint8_t>(index));
    appendU16(out, static_cast<uint16_t>(ParamRegistry::stepOf(value)));
}

}  // namespace

// Layout: magic, version, a zero 16-bit field, then the identity record with the name cut or
// zero-padded to kProductNameSize. A bank adds every program and the current program. Both forms
// then add the current non-spare values, followed by the mappings.
void Plug::writeChunk(std::vector<uint8_t>& out, bool isPreset) const {
    out.clear();
    appendU32(out, kMagic);
    appendU16(out, static_cast<uint16_t>(kVersion));
    appendU16(out, 0);

    out.push_back(kIdentity);
    const size_t nameLength = std::min(std::strlen(productName), kProductNameSize);
    out.insert(out.end(), productName, productName + nameLength);
    out.insert(out.end(), kProductNameSize - nameLength, 0);

    if (!isPreset) {
        for (int32_t p = 0; p < kNumPrograms; ++p) {
            for (uint32_t j = 0; j < registry.count(); ++j)
                appendValue(out, j, programs[p].values[j].load(std::memory_order_relaxed));
            // Each program's values must precede its program record, because reading copies the
            // values gathered so far into the program when it reaches that record.
            out.push_back(kProgram);
            out.push_back(static_cast<uint8_t>(p));
            const std::lock_guard names(nameLock);
            out.insert(out.end(), programs[p].name, programs[p].name + kProgramNameSize);
        }
        out.push_back(kCurrentProgram);
        out.push_back(static_cast<uint8_t>(curProgram.load(std::memory_order_relaxed)));
    }
    // Spare parameters are left out; on load they keep their current values.
    for (uint32_t j = 0; j < registry.count(); ++j)
        if (!registry[j].isSpare()) appendValue(out, j, registry[j].magnitude());
    for (uint32_t j = 0; j < registry.count(); ++j) {
        const int32_t mapping = registry[j].mapping.load(std::memory_order_relaxed);
        if (mapping == -1) continue;
        out.push_back(kMapping);
        out.push_back(static_cast<uint8_t>(j));
        appendU16(out, static_cast<uint16_t>(mapping));
    }
}

int32_t Plug::getChunk(void** data, bool isPreset) {
    writeChunk(chunkBuffer, isPreset);
    *data = chunkBuffer.data();
    return static_cast<int32_t>(chunkBuffer.size());
}

void Plug::chunkError(const char* reason) {
    platform::showMessage({std::string(productName) + " error", std::string("Error loading chunk: ") + reason,
                           platform::MessageIcon::Error, platform::MessageButtons::Ok});
}

int32_t Plug::setChunk(void* data, int32_t size, bool) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    const size_t length = bytes && size > 0 ? static_cast<size_t>(size) : 0;
    constexpr const char* kLaterVersion = "Program or bank was saved with a later version.\nPlease update the plugin and try again.";
    // Each header failure shows a message and returns with nothing applied.
    if (length < kHeaderSize) {
        chunkError("No header");
        return 0;
    }
    if (readU32(bytes) != kMagic) {
        chunkError("Invalid header");
        return 0;
    }
    // The version is read as signed; a higher version or a non-zero reserved field is taken as a
    // later format.
    if (static_cast<int16_t>(readU16(bytes + 4)) > kVersion || readU16(bytes + 6) != 0) {
        chunkError(kLaterVersion);
        return 0;
    }
    if (length >= kSizeLimit) {
        chunkError("Chunk appears corrupted.");
        return 0;
    }
    // The records fill a gathered state that goes live in one step, also
    // where a broken record or a No answer stops the reading.
    auto state = std::make_unique<PlugState>();
    // Values the chunk does not give stay as they are.
    state->values = currentValues();
    for (size_t pos = kHeaderSize; pos < length;) {
        const uint8_t tag = bytes[pos++];
        // An unknown tag or a truncated body still applies what was read up to that point.
        // kRecordBody gives the body length for each tag.
        if (tag > kIdentity || length - pos < kRecordBody[tag]) {
            applyState(*state);
            chunkError("Chunk appears corrupted.");
            return 0;
        }
        const uint8_t* body = bytes + pos;
        pos += kRecordBody[tag];
        switch (tag) {
            case kValue:
                // A value for a parameter that does not exist is dropped, and
                // the host is not told about a parameter it does not know.
                if (registry.contains(body[0])) {
                    // stepValue with kStepCount returns step / kTopStep clamped to 1: step 32000
                    // gives 0.5, and any step above 64000 gives 1.
                    state->values[body[0]] = stepValue(readU16(body + 1), ParamRegistry::kStepCount);
                    state->given[body[0]] = true;
                }
                break;
            case kMapping:
                // Mappings go into the registry as they are read, not into the state, so they hold
                // even if reading stops later; the sign extension turns 0xFFFF into -1.
                if (registry.contains(body[0])) registry.assignMapping(body[0], static_cast<int16_t>(readU16(body + 1)));
                break;
            case kProgram:
                if (body[0] < kNumPrograms) {
                    std::memcpy(state->names[body[0]].data(), body + 1, kProgramNameSize);
                    // The name is forced to end within its field.
                    state->names[body[0]][kProgramNameSize - 1] = 0;
                    state->programs[body[0]] = state->values;
                    state->programGiven[body[0]] = true;
                }
                break;
            case kCurrentProgram:
                if (body[0] < kNumPrograms) state->currentProgram = body[0];
                break;
            case kIdentity: {
                char name[kProductNameSize + 1] = {};
                std::memcpy(name, body, kProductNameSize);
                // A matching name asks nothing; on a mismatch, any answer other than Yes stops and
                // applies only what was read before this record.
                if (std::strncmp(name, productName, kProductNameSize) == 0) break;
                const auto answer = platform::showMessage(
                    {productName, std::string("Trying to load a preset for \"") + name + "\"\nDo you want to continue?",
                     platform::MessageIcon::Question, platform::MessageButtons::YesNo});
                if (answer != platform::MessageAnswer::Yes) {
                    applyState(*state);
                    return 0;
                }
                break;
            }
        }
    }
    applyState(*state);
    return 0;
}
