/*
 * Registers a "notes" subcommand that takes one required MIDI file path, and prints that file, as
 * read by MidiFileReader, in the table NoteTable formats.
 */
#include "NotesCommand.h"

#include "MidiFileReader.h"
#include "NoteTable.h"

CLI::App* NotesCommand::addTo(CLI::App& app) {
    CLI::App* command = app.add_subcommand(
        "notes",
        "List a MIDI file's notes (bar.beat.tick in 4/4, tracker names: 60 = C-5,\n"
        "length in beats), controller and program changes.");
    command->add_option("file", path_, "Standard MIDI File")->required();
    return command;
}

void NotesCommand::run(std::ostream& out) const {
    out << NoteTable(MidiFileReader::read(path_)).format();
}
