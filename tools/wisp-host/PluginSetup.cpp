/*
 * Holds the --program, --load and --set options shared by the subcommands and applies them to an
 * opened plug-in. openAndApply opens the plug-in, applies the options, and only then resumes it.
 */
#include "PluginSetup.h"

#include "FxContainer.h"
#include "HostError.h"
#include "ParameterAssignment.h"
#include "PluginState.h"
#include "VstPlugin.h"

void PluginSetup::addOptionsTo(CLI::App& command) {
    command.add_option("--program", program_, "Select this program first")
        ->check(CLI::NonNegativeNumber);
    command.add_option("--load", loadPath_,
                       "Load a preset (.fxp) or bank (.fxb) file after --program; the kind "
                       "is read from the file");
    command.add_option("--set", assignments_,
                       "Set a parameter last: NAME=VALUE, VALUE a number in 0..1 or a text "
                       "the parameter displays (repeatable)");
}

void PluginSetup::openAndApply(VstPlugin& plugin, double sampleRate, int32_t blockSize, std::ostream& log) const {
    plugin.open(sampleRate, blockSize);
    applyTo(plugin, log);
    plugin.resume();
}

void PluginSetup::applyTo(VstPlugin& plugin, std::ostream& log) const {
    // Every assignment is parsed up front, so a malformed --set throws before the plug-in has been
    // changed at all.
    std::vector<ParameterAssignment> assignments;
    for (const std::string& text : assignments_) {
        assignments.push_back(ParameterAssignment::parse(text));
    }
    std::optional<fx_container::File> file;
    size_t fileSize = 0;
    if (loadPath_) {
        const auto bytes = fx_container::readFile(*loadPath_);
        fileSize = bytes.size();
        try {
            // Matching against targetOf rejects a file that does not fit this plug-in's id,
            // parameter or program counts, or chunk use; the error gains the file path here.
            file = fx_container::read(bytes, plugin_state::targetOf(plugin));
        } catch (const HostError& error) {
            throw HostError("cannot load " + *loadPath_ + ": " + error.what());
        }
    }
    const int32_t programs = plugin.effect().numPrograms;
    // --program is already checked to be non-negative, and a plug-in with zero programs rejects
    // any --program.
    if (program_ && *program_ >= programs) {
        throw HostError("program " + std::to_string(*program_) + " does not exist (" +
                        std::to_string(programs) + " programs)");
    }

    // The program is selected before the file loads, because plugin_state::load writes into the
    // current program; the --set assignments come last, so they override both.
    if (program_) {
        plugin.setProgram(*program_);
    }
    if (file) {
        std::visit([&plugin](const auto& contents) { plugin_state::load(plugin, contents); }, *file);
        log << "wisp-host: loaded " << fx_container::describe(*file, fileSize) << " from "
            << *loadPath_ << '\n';
    }
    for (const auto& assignment : assignments) {
        const auto applied = assignment.applyTo(plugin);
        log << "wisp-host: set '" << assignment.name() << "' (#" << applied.index << ") to "
            << applied.value << " ('" << applied.display << "')\n";
    }
}
