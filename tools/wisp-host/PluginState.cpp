/*
 * Copies plug-in state into FxPreset and FxBank values and back. Plug-ins that report savesChunks
 * move one opaque chunk, for either the current program or the whole bank. Others move one float
 * per parameter plus the program name. Saving or loading a parameter bank steps through the
 * programs with setProgram and afterward reselects a current program.
 */
#include "PluginState.h"

#include "HostError.h"
#include "VstPlugin.h"

namespace plugin_state {

namespace {

// Leaves room for the largest header in a file of the largest size.
constexpr size_t kMaxChunkSize = fx_container::kMaxFileSize - fx_container::kBankHeaderSize - 4;

std::vector<uint8_t> chunkOf(VstPlugin& plugin, VstPlugin::ChunkScope scope) {
    const auto chunk = plugin.chunk(scope);
    // A larger chunk could not fit in a file even with the largest header, so it is refused here
    // rather than when the file is written.
    if (chunk.size() > kMaxChunkSize) {
        throw HostError("the plug-in's chunk has " + std::to_string(chunk.size()) +
                        " bytes, more than a file may hold");
    }
    return {chunk.begin(), chunk.end()};
}

// The current program's identity and name, without its state.
FxPreset presetHeader(VstPlugin& plugin) {
    const AEffect& effect = plugin.effect();
    FxPreset preset;
    preset.fxId = effect.uniqueID;
    preset.fxVersion = effect.version;
    preset.numParams = effect.numParams;
    preset.name = plugin.text(vst::effGetProgramName);
    return preset;
}

// The current program as a parameter list.
FxPreset parameterList(VstPlugin& plugin) {
    FxPreset preset = presetHeader(plugin);
    // Takes one normalized value per parameter, indices 0..numParams-1, from the current program.
    for (int32_t i = 0; i < preset.numParams; ++i) {
        preset.parameters.push_back(plugin.parameter(i));
    }
    return preset;
}

void setParameters(VstPlugin& plugin, const FxPreset& preset) {
    plugin.setProgramName(preset.name);
    // Only as many parameters as the preset holds are set; any further plug-in parameters keep
    // their values.
    for (size_t i = 0; i < preset.parameters.size(); ++i) {
        plugin.setParameter(static_cast<int32_t>(i), preset.parameters[i]);
    }
}

}  // namespace

fx_container::Target targetOf(VstPlugin& plugin) {
    const AEffect& effect = plugin.effect();
    return {effect.uniqueID, effect.numParams, effect.numPrograms, plugin.savesChunks()};
}

FxPreset savePreset(VstPlugin& plugin) {
    if (!plugin.savesChunks()) {
        return parameterList(plugin);
    }
    FxPreset preset = presetHeader(plugin);
    preset.format = FxPreset::Format::Chunk;
    preset.chunk = chunkOf(plugin, VstPlugin::ChunkScope::Program);
    return preset;
}

FxBank saveBank(VstPlugin& plugin) {
    AEffect& effect = plugin.effect();
    FxBank bank;
    bank.fxId = effect.uniqueID;
    bank.fxVersion = effect.version;
    bank.numPrograms = effect.numPrograms;
    bank.currentProgram = plugin.program();
    if (plugin.savesChunks()) {
        bank.format = FxBank::Format::Chunk;
        bank.chunk = chunkOf(plugin, VstPlugin::ChunkScope::Bank);
        return bank;
    }
    for (int32_t p = 0; p < effect.numPrograms; ++p) {
        plugin.setProgram(p);
        bank.programs.push_back(parameterList(plugin));
    }
    // Stepping through the programs changed the selection, so the original one is restored;
    // currentProgram was set above, so dereferencing it is valid.
    plugin.setProgram(*bank.currentProgram);
    return bank;
}

void load(VstPlugin& plugin, const FxPreset& preset) {
    if (preset.format == FxPreset::Format::Chunk) {
        plugin.setChunk(VstPlugin::ChunkScope::Program, preset.chunk);
    } else {
        setParameters(plugin, preset);
    }
}

void load(VstPlugin& plugin, const FxBank& bank) {
    if (bank.format == FxBank::Format::Chunk) {
        plugin.setChunk(VstPlugin::ChunkScope::Bank, bank.chunk);
        return;
    }
    const int32_t current = plugin.program();
    for (size_t p = 0; p < bank.programs.size(); ++p) {
        plugin.setProgram(static_cast<int32_t>(p));
        setParameters(plugin, bank.programs[p]);
    }
    // A bank with no stored current program leaves selected the program that was current before
    // loading.
    plugin.setProgram(bank.currentProgram.value_or(current));
}

}  // namespace plugin_state
