/*
 * Saves a module's current program, or all its programs, to a file; one class serves both
 * subcommands, chosen by the Kind given at construction. run loads and sets up the module, renders
 * one silent block with the transport stopped, and captures the state through plugin_state. It
 * also reads the program name, and writes the serialized bytes after the plug-in is gone.
 */
#include "SaveCommand.h"

#include "FxContainer.h"
#include "PluginState.h"
#include "Renderer.h"
#include "VstHost.h"
#include "VstPlugin.h"

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int32_t kBlockSize = 256;
constexpr double kBpm = 120.0;

}  // namespace

CLI::App* SaveCommand::addTo(CLI::App& app) {
    // kind_ is fixed by the constructor, so the subcommand name and help text follow from it.
    const bool preset = kind_ == Kind::Preset;
    CLI::App* command = app.add_subcommand(
        preset ? "save-preset" : "save-bank",
        preset ? "Write a module's current program to a preset file (.fxp)"
               : "Write all of a module's programs to a bank file (.fxb)");
    command->add_option("module", module_, "Path of the VST 2.4 module (.so)")->required();
    command->add_option("--out", outPath_, preset ? "Preset file to write" : "Bank file to write")
        ->required();
    setup_.addOptionsTo(*command);
    return command;
}

void SaveCommand::run(std::ostream& log) const {
    VstHost host;
    host.setSampleRate(kSampleRate);
    host.setBlockSize(kBlockSize);
    fx_container::File file;
    std::string programName;
    {
        auto plugin = VstPlugin::load(module_, host);
        setup_.openAndApply(*plugin, kSampleRate, kBlockSize, log);
        // Plug-ins may apply parameter changes (a program chosen by a parameter,
        // say) while processing: one silent block lets them land first.
        Renderer(*plugin, host, Transport(kBpm, kSampleRate, false), kBlockSize).run({}, kBlockSize);
        if (kind_ == Kind::Preset) {
            file = plugin_state::savePreset(*plugin);
        } else {
            file = plugin_state::saveBank(*plugin);
        }
        // The name is read after saving, so it belongs to the program selected at that point.
        programName = plugin->text(vst::effGetProgramName);
    }
    // std::visit calls write with whichever of preset or bank the variant holds.
    const auto bytes = std::visit([](const auto& contents) { return fx_container::write(contents); }, file);
    fx_container::writeFile(outPath_, bytes);
    log << "wisp-host: saved " << fx_container::describe(file, bytes.size()) << ", program '"
        << programName << "', to " << outPath_ << '\n';
}
