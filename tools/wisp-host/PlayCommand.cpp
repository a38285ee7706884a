/*
 * Plays chords given on the command line through a VST module and prints the notes it sends back.
 * run parses each chord into a ChordProgression and turns its tick-timed events into sample frames
 * at the chosen tempo. It then loads and sets up the module and renders with the transport
 * playing, at a fixed 48 kHz and 256-frame blocks.
 */
#include "PlayCommand.h"

#include "ChordProgression.h"
#include "MusicalTime.h"
#include "NoteLine.h"
#include "Renderer.h"
#include "Transport.h"
#include "VstHost.h"
#include "VstPlugin.h"

namespace {

constexpr double kSampleRate = 48000.0;
constexpr int32_t kBlockSize = 256;
constexpr int kPpqn = 960;
constexpr int kVelocity = 100;

}  // namespace

CLI::App* PlayCommand::addTo(CLI::App& app) {
    CLI::App* command = app.add_subcommand(
        "play",
        "Play chords through a module and print the notes it sends, one per line.\n"
        "Each CHORD lists notes in scientific pitch (\"C4 E4 G4\", C4 = MIDI 60).");
    command->add_option("module", module_, "Path of the VST 2.4 module")->required();
    command->add_option("chords", chords_, "The chords, in order")->required();
    command->add_option("--bpm", bpm_, "Host tempo")->capture_default_str()->check(CLI::Range(1.0, 999.0));
    command->add_option("--beats-per-chord", beatsPerChord_, "Beats each chord is held")
        ->capture_default_str()
        ->check(CLI::Range(0.001, 1000.0));
    command->add_option("--tail", tailQuarters_, "Quarter notes played after the last chord")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 1000.0));
    setup_.addOptionsTo(*command);
    return command;
}

void PlayCommand::run(std::ostream& out, std::ostream& log) const {
    ChordProgression progression;
    for (const std::string& chord : chords_) progression.add(ChordProgression::parseChord(chord));
    std::vector<TimedMessage> input;
    for (const TimedMessage& event : progression.events(kPpqn, beatsPerChord_, kVelocity))
        input.push_back({musical_time::ticksToSamples(event.time, kPpqn, bpm_, kSampleRate), event.message});
    // The render runs to the last input event plus the tail; at 120 bpm a quarter note lasts 24000
    // frames at 48 kHz, so the default one-quarter tail adds 24000 frames.
    const int64_t frames =
        (input.empty() ? 0 : input.back().time) +
        std::llround(musical_time::quartersToSamples(tailQuarters_, bpm_, kSampleRate));

    VstHost host;
    host.setSampleRate(kSampleRate);
    host.setBlockSize(kBlockSize);
    {
        auto plugin = VstPlugin::load(module_, host);
        setup_.openAndApply(*plugin, kSampleRate, kBlockSize, log);
        Renderer(*plugin, host, Transport(bpm_, kSampleRate, true), kBlockSize).run(input, frames);
    }
    // noteLine yields nothing for events it does not print, so those events are skipped.
    for (const TimedMessage& event : host.sentEvents())
        if (const auto line = noteLine(event, bpm_, kSampleRate)) out << *line << '\n';
}
