/*
 * Renders a Standard MIDI File through a VST module and writes the MIDI the module sends to a new
 * file. run reads the song, places its events in sample frames at one tempo, and renders them with
 * the shared plug-in setup applied. It then converts the module's output back to ticks at
 * kOutputPpqn. A summary, and optionally the automation, go to the log.
 */
#include "RenderCommand.h"

#include "MidiFileReader.h"
#include "MidiFileWriter.h"
#include "MusicalTime.h"
#include "Renderer.h"
#include "VstHost.h"
#include "VstPlugin.h"

#include <algorithm>

namespace {

constexpr double kDefaultBpm = 120.0;

}  // namespace

CLI::App* RenderCommand::addTo(CLI::App& app) {
    CLI::App* command = app.add_subcommand(
        "render",
        "Play a MIDI file through a module and write the MIDI it sends.\n"
        "The input is placed by musical time at one host tempo: tempo changes\n"
        "inside the file are not followed.");
    command->add_option("module", module_, "Path of the VST 2.4 module (.so)")->required();
    command->add_option("--in", inPath_, "Standard MIDI File to play")->required();
    command->add_option("--out", outPath_, "Standard MIDI File to write")->required();
    command->add_option("--bpm", bpm_, "Host tempo (default: the file's first tempo, else 120)")
        ->check(CLI::Range(1.0, 999.0));
    command->add_option("--sample-rate", sampleRate_, "Sample rate")
        ->capture_default_str()
        ->check(CLI::Range(1000.0, 768000.0));
    command->add_option("--block", blockSize_, "Block size in samples")
        ->capture_default_str()
        ->check(CLI::Range(1, 65536));
    setup_.addOptionsTo(*command);
    command->add_flag("--stopped", stopped_, "Keep the host transport stopped at position 0");
    command->add_option("--tail", tailQuarters_,
                        "Quarter notes to render after the last input event")
        ->capture_default_str()
        ->check(CLI::Range(0.0, 10000.0));
    command->add_flag("--show-automation", showAutomation_,
                      "Print the parameter changes the module reports");
    return command;
}

void RenderCommand::run(std::ostream& log) const {
    const MidiSong song = MidiFileReader::read(inPath_);
    // The tempo comes from --bpm, else from the file's first tempo, else 120.
    const double bpm = bpm_.value_or(song.firstTempoBpm.value_or(kDefaultBpm));

    std::vector<TimedMessage> input;
    for (const TimedMessage& event : song.events) {
        // Tick times map through one fixed tempo: at 480 ppqn, 120 bpm and 48 kHz, tick 960 is two
        // quarters, which is one second, or frame 48000.
        input.push_back({musical_time::ticksToSamples(event.time, song.ppqn, bpm, sampleRate_),
                         event.message});
    }
    const int64_t lastFrame = input.empty() ? 0 : input.back().time;
    // The render length is the last event's frame plus the tail; the renderer rounds it up to
    // whole blocks.
    const int64_t frames =
        lastFrame + std::llround(musical_time::quartersToSamples(tailQuarters_, bpm, sampleRate_));

    VstHost host;
    host.setSampleRate(sampleRate_);
    host.setBlockSize(blockSize_);
    int64_t rendered = 0;
    {
        auto plugin = VstPlugin::load(module_, host);
        setup_.openAndApply(*plugin, sampleRate_, blockSize_, log);
        // With --stopped the transport is not playing, so the plug-in sees song position 0
        // throughout.
        Renderer renderer(*plugin, host, Transport(bpm, sampleRate_, !stopped_), blockSize_);
        rendered = renderer.run(input, frames);
    }

    MidiFileWriter writer(kOutputPpqn);
    writer.addTempo(0, bpm);
    writer.addTimeSignature(0, 4, 4);
    // Frames map back at the same tempo: frame 48000 at 120 bpm becomes tick 1920 at 960 ppqn.
    const auto toTicks = [&](int64_t frame) {
        return musical_time::samplesToTicks(frame, kOutputPpqn, bpm, sampleRate_);
    };
    for (const TimedMessage& event : host.sentEvents()) {
        writer.add(toTicks(event.time), event.message);
    }
    // The file ends at the rendered length, which is whole blocks, not at the last event.
    writer.setEnd(toTicks(rendered));
    writer.save(outPath_);

    if (showAutomation_) {
        for (const auto& change : host.automation()) {
            log << "automate: frame " << change.frame << " parameter " << change.index
                << " = " << change.value << '\n';
        }
    }
    log << "wisp-host: " << input.size() << " events in, " << host.sentEvents().size()
        << " events out, " << rendered << " frames at " << bpm << " bpm";
    // Non-channel events from the module are only counted, and the count is reported when it is
    // nonzero.
    if (host.ignoredEvents() > 0) {
        log << " (" << host.ignoredEvents() << " non-channel events from the module skipped)";
    }
    log << '\n';
}
