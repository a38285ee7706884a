#include "EditorCommand.h"
#include "HostError.h"
#include "InfoCommand.h"
#include "NotesCommand.h"
#include "RenderCommand.h"
#include "SaveCommand.h"
#include "WriteChordsCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
    CLI::App app("wisp-host: a command-line VST 2.4 host", "wisp-host");

    InfoCommand info;
    RenderCommand render;
    SaveCommand savePreset(SaveCommand::Kind::Preset);
    SaveCommand saveBank(SaveCommand::Kind::Bank);
    WriteChordsCommand writeChords;
    NotesCommand notes;
    EditorCommand editor;
    CLI::App* infoApp = info.addTo(app);
    CLI::App* renderApp = render.addTo(app);
    CLI::App* savePresetApp = savePreset.addTo(app);
    CLI::App* saveBankApp = saveBank.addTo(app);
    CLI::App* writeChordsApp = writeChords.addTo(app);
    CLI::App* notesApp = notes.addTo(app);
    CLI::App* editorApp = editor.addTo(app);

    CLI11_PARSE(app, argc, argv);

    try {
        if (infoApp->parsed()) {
            info.run(std::cout);
        } else if (renderApp->parsed()) {
            render.run(std::cerr);
        } else if (savePresetApp->parsed()) {
            savePreset.run(std::cerr);
        } else if (saveBankApp->parsed()) {
            saveBank.run(std::cerr);
        } else if (writeChordsApp->parsed()) {
            writeChords.run();
        } else if (notesApp->parsed()) {
            notes.run(std::cout);
        } else if (editorApp->parsed()) {
            editor.run(std::cout);
        } else {
            std::cerr << "wisp-host: a subcommand is required\n" << app.help();
            return 1;
        }
    } catch (const HostError& error) {
        std::cerr << "wisp-host: error: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
