// The three layers a new instance starts from: registered defaults, the
// module's factory bank, and the user's own defaults file.
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/MessageBox.h"
#include "platform/ModuleResources.h"
#include "platform/UserFiles.h"
#include "plugcore/ChunkFormat.h"
#include "plugcore/ParamScale.h"
#include "plugcore/Plug.h"

namespace {

constexpr uint32_t kContainerMagic = 0x43636E4B;  // 'CcnK'
constexpr uint32_t kOpaqueBank = 0x46424368;      // 'FBCh'
// The chunk starts right after this 160-byte header, whose last word (offset 156) holds the
// chunk's size.
constexpr size_t kBankHeaderSize = 160;

// Big-endian word of the bank container; 0 where the data ends first.
uint32_t readBigEndian(const uint8_t* data, size_t size, size_t at) {
    // Checking size < 4 first keeps size - 4 from wrapping; for example size 3 would otherwise
    // pass any offset. A 0 result makes the magic and type checks fail.
    if (size < 4 || at > size - 4) return 0;
    return static_cast<uint32_t>(data[at]) << 24 | static_cast<uint32_t>(data[at + 1]) << 16 |
           static_cast<uint32_t>(data[at + 2]) << 8 | data[at + 3];
}

}  // namespace

// The registered factory values become both the defaults and the live values, and every program
// gets a copy. applyState then makes them live together, and a FactoryBank resource, if the module
// has one, is applied last so its chunk overrides them.
void Plug::loadFactoryDefaults() {
    auto state = std::make_unique<PlugState>();
    for (uint32_t i = 0; i < registry.count(); ++i) {
        registry[i].defaultValue = registry[i].factoryValue;
        // The live value is the quantized factory value, while defaultValue keeps the unquantized
        // one.
        state->values[i] = ParamRegistry::quantize(registry[i].factoryValue);
        state->given[i] = true;
    }
    for (int32_t p = 0; p < kNumPrograms; ++p) {
        state->programs[p] = state->values;
        getProgramNameIndexed(0, p, state->names[p].data());
        state->programGiven[p] = true;
    }
    // With a selector parameter, its factory value is decoded by decodeStep into one of
    // kNumPrograms programs; without one, the current program is kept.
    state->currentProgram = registry.contains(selectorIndex) ? decodeStep(registry[selectorIndex].factoryValue, kNumPrograms) : getProgram();
    applyState(*state);
    if (const auto bank = platform::findResource("FXB", "FactoryBank")) applyFactoryBank(bank->data(), bank->size());
}

void Plug::applyFactoryBank(const uint8_t* data, size_t size) {
    const char* problem = nullptr;
    // Both sizes are widened to 64 bits, so byteSize + 8 and chunkSize + 160 below cannot wrap.
    // byteSize counts the bytes after its own word, hence the + 8.
    const uint64_t byteSize = readBigEndian(data, size, 4);
    const uint64_t chunkSize = readBigEndian(data, size, 156);
    if (readBigEndian(data, size, 0) != kContainerMagic)
        problem = "Bad chunk magic in factory bank!";
    else if (readBigEndian(data, size, 8) != kOpaqueBank)
        problem = "Invalid chunk type in factory bank!";
    else if (size < kBankHeaderSize || size < byteSize + 8 || size < chunkSize + kBankHeaderSize)
        problem = "Truncated or corrupt factory bank!";
    // Any failed check shows an error box and leaves every value and program untouched.
    if (problem) {
        platform::showMessage({productName, problem, platform::MessageIcon::Error, platform::MessageButtons::Ok});
        return;
    }
    setChunk(const_cast<uint8_t*>(data + kBankHeaderSize), static_cast<int32_t>(chunkSize), false);
}

// Returns an empty string when the platform gives no user config folder; callers treat that as
// having no defaults file.
std::string Plug::defaultsFilePath() const {
    const auto folder = platform::userConfigFolder();
    if (!folder) return {};
    return (std::filesystem::path(*folder) / "Tonewright" / (std::string(productName) + ".defaults")).string();
}

// Missing folder or unreadable file is silent. The read is capped at ChunkFormat::kSizeLimit, and
// the loaded values then become the registry's defaults.
void Plug::loadDefaultsFile() {
    const std::string path = defaultsFilePath();
    if (path.empty()) return;
    auto bytes = platform::readFile(path, ChunkFormat::kSizeLimit);
    if (!bytes) return;
    setChunk(bytes->data(), static_cast<int32_t>(bytes->size()), false);
    registry.storeAsDefaults();
}

// The bank is serialised before the path is checked, and defaults are stored only after
// replaceFile succeeds. Returns false when there is no folder or the write fails.
bool Plug::saveDefaultsFile() {
    std::vector<uint8_t> bank;
    writeChunk(bank, false);
    const std::string path = defaultsFilePath();
    if (path.empty()) return false;
    platform::createFolder(std::filesystem::path(path).parent_path().string());
    if (!platform::replaceFile(path, bank)) return false;
    registry.storeAsDefaults();
    return true;
}
