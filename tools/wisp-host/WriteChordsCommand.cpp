/*
 * Writes a chord progression as a MIDI file. addTo binds the write-chords options to the member
 * fields, and after parsing, run() turns each chord string into a ChordProgression entry. It then
 * writes a 960-PPQN file: tempo and a 4/4 time signature at tick 0, followed by the progression's
 * events at velocity 100, saved to the --out path.
 */
#include "WriteChordsCommand.h"

#include "ChordProgression.h"
#include "MidiFileWriter.h"

CLI::App* WriteChordsCommand::addTo(CLI::App& app) {
    CLI::App* command = app.add_subcommand(
        "write-chords",
        "Write a chord progression as a MIDI file. Each CHORD lists notes in\n"
        "scientific pitch separated by spaces or commas, e.g. \"C4 E4 G4\" or\n"
        "\"A3,C4,Eb4\" (C4 = MIDI 60, # sharp, b flat).");
    command->add_option("--out", outPath_, "Standard MIDI File to write")->required();
    // The range checks reject out-of-range tempos and chord lengths while the command line is
    // parsed, before run() starts.
    command->add_option("--bpm", bpm_, "Tempo")->capture_default_str()->check(CLI::Range(1.0, 999.0));
    command->add_option("--beats-per-chord", beatsPerChord_, "Beats each chord is held")
        ->capture_default_str()
        ->check(CLI::Range(0.001, 1000.0));
    command->add_option("chords", chords_, "The chords, in order")->required();
    return command;
}

void WriteChordsCommand::run() const {
    ChordProgression progression;
    for (const std::string& chord : chords_) {
        progression.add(ChordProgression::parseChord(chord));
    }
    MidiFileWriter writer(kPpqn);
    // Tempo and time signature go at tick 0 so they apply from the first chord on.
    writer.addTempo(0, bpm_);
    writer.addTimeSignature(0, 4, 4);
    for (const TimedMessage& event : progression.events(kPpqn, beatsPerChord_, kVelocity))
        writer.add(event.time, event.message);
    writer.save(outPath_);
}
