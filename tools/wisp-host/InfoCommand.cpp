/*
 * Implements the info subcommand. addTo registers it and binds the required module path, and run
 * uses that parsed path. run sets up a VstHost at 48 kHz with 256-frame blocks, loads and opens
 * the module, then prints its identity, flags, bus counts, category and latency, followed by a
 * line for every parameter, every program and each canDo feature in a fixed list.
 */
#include "InfoCommand.h"

#include "EffectDescription.h"
#include "VstHost.h"
#include "VstPlugin.h"

#include <array>
#include <iomanip>

namespace {

// Feature strings passed to canDo, printed in this order; a new entry also needs the array size
// raised.
constexpr std::array<const char*, 9> kFeatures = {
    "sendVstEvents",      "sendVstMidiEvent",        "receiveVstEvents",
    "receiveVstMidiEvent", "receiveVstTimeInfo",      "canDoReceiveVstTimeInfo",
    "offline",            "midiProgramNames",        "bypass"};

constexpr double kSampleRate = 48000.0;
constexpr int32_t kBlockSize = 256;

// Quotes make empty or space-padded names visible; quotes inside the text are not escaped.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

CLI::App* InfoCommand::addTo(CLI::App& app) {
    CLI::App* command = app.add_subcommand("info", "Print what a VST 2.4 module tells about itself");
    command->add_option("module", module_, "Path of the VST 2.4 module (.so)")->required();
    return command;
}

void InfoCommand::run(std::ostream& out) const {
    VstHost host;
    // The same rate and block size are set on the host before load hands it over and are passed to
    // open, so both sides agree.
    host.setSampleRate(kSampleRate);
    host.setBlockSize(kBlockSize);
    auto plugin = VstPlugin::load(module_, host);
    plugin->open(kSampleRate, kBlockSize);
    AEffect& effect = plugin->effect();

    // std::left is sticky, so it is switched back to right after the 16-column label; otherwise
    // numbers after the label would stay left-aligned.
    const auto label = [&out](const char* name) -> std::ostream& {
        return out << std::left << std::setw(16) << name << std::right;
    };
    label("Module:") << module_ << '\n';
    label("Effect name:") << plugin->text(vst::effGetEffectName) << '\n';
    label("Vendor:") << plugin->text(vst::effGetVendorString) << '\n';
    label("Product:") << plugin->text(vst::effGetProductString) << '\n';
    label("Vendor version:") << plugin->dispatch(vst::effGetVendorVersion) << '\n';
    label("VST version:") << plugin->dispatch(vst::effGetVstVersion) << '\n';
    label("Unique ID:") << effect.uniqueID << " '"
                        << effect_description::fourChars(effect.uniqueID) << "'\n";
    label("Version:") << effect.version << '\n';
    // Hex and the '0' fill are sticky, so both are reset after the eight hex digits; without that,
    // later numbers would print in hex or zero-padded.
    label("Flags:") << "0x" << std::hex << std::setw(8) << std::setfill('0') << effect.flags
                    << std::dec << std::setfill(' ') << " ("
                    << effect_description::flagNames(effect.flags) << ")\n";
    label("Inputs:") << effect.numInputs << '\n';
    label("Outputs:") << effect.numOutputs << '\n';
    const intptr_t category = plugin->dispatch(vst::effGetPlugCategory);
    label("Category:") << category << " (" << effect_description::categoryName(category)
                       << ")\n";
    label("Initial delay:") << effect.initialDelay << '\n';

    out << "Parameters: " << effect.numParams << '\n';
    for (int32_t i = 0; i < effect.numParams; ++i) {
        // fixed is switched back to defaultfloat after each value, but precision 4 stays set on
        // the stream afterward.
        out << "  #" << std::left << std::setw(4) << i << std::right
            << " name=" << quoted(plugin->parameterName(i))
            << " label=" << quoted(plugin->parameterLabel(i))
            << " display=" << quoted(plugin->parameterDisplay(i)) << " value=" << std::fixed
            << std::setprecision(4) << plugin->parameter(i) << std::defaultfloat << '\n';
    }

    out << "Programs: " << effect.numPrograms << '\n';
    for (int32_t i = 0; i < effect.numPrograms; ++i) {
        out << "  #" << std::left << std::setw(4) << i << std::right << ' '
            << quoted(plugin->programName(i)) << '\n';
    }

    out << "Can do:\n";
    for (const char* feature : kFeatures) {
        out << "  " << std::left << std::setw(24) << feature << std::right << ' '
            << plugin->canDo(feature) << '\n';
    }
}
