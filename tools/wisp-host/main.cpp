/*
 * Builds the command-line app and registers each subcommand, paired with a closure that runs it on
 * the right output streams. After parsing, the first subcommand that was parsed is run. The
 * MIDI-file commands exist only when WISP_HOST_MIDI_FILES is set. A HostError from any command is
 * printed as an error and gives exit code 1.
 */
#include "EditorCommand.h"
#include "HostError.h"
#include "InfoCommand.h"
#include "PlayCommand.h"
#include "SaveCommand.h"
#if WISP_HOST_MIDI_FILES
#include "NotesCommand.h"
#include "RenderCommand.h"
#include "WriteChordsCommand.h"
#endif

#include <CLI/CLI.hpp>

#include <functional>
#include <iostream>
#include <vector>

namespace {

// A subcommand as parsed, and what running it does.
struct Command {
    CLI::App* app;
    std::function<void()> run;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("wisp-host: a command-line VST 2.4 host", "wisp-host");

    InfoCommand info;
    SaveCommand savePreset(SaveCommand::Kind::Preset);
    SaveCommand saveBank(SaveCommand::Kind::Bank);
    EditorCommand editor;
    PlayCommand play;
    // The closures capture the command objects by reference; those objects live in main until it
    // returns.
    std::vector<Command> commands{
        {info.addTo(app), [&] { info.run(std::cout); }},
        {play.addTo(app), [&] { play.run(std::cout, std::cerr); }},
        {savePreset.addTo(app), [&] { savePreset.run(std::cerr); }},
        {saveBank.addTo(app), [&] { saveBank.run(std::cerr); }},
        {editor.addTo(app), [&] { editor.run(std::cout); }},
    };
#if WISP_HOST_MIDI_FILES
    RenderCommand render;
    WriteChordsCommand writeChords;
    NotesCommand notes;
    commands.push_back({render.addTo(app), [&] { render.run(std::cerr); }});
    commands.push_back({writeChords.addTo(app), [&] { writeChords.run(); }});
    commands.push_back({notes.addTo(app), [&] { notes.run(std::cout); }});
#endif

    // On a parse error or a help request, CLI11_PARSE returns from main with its own exit code.
    CLI11_PARSE(app, argc, argv);

    try {
        for (const Command& command : commands) {
            // Only the first parsed subcommand runs; its success returns 0.
            if (command.app->parsed()) {
                command.run();
                return 0;
            }
        }
        // Reached when no subcommand was given: the help text is printed and 1 is returned.
        std::cerr << "wisp-host: a subcommand is required\n" << app.help();
        return 1;
    } catch (const HostError& error) {
        std::cerr << "wisp-host: error: " << error.what() << '\n';
        return 1;
    }
}
