/*
 * Plays the plug-in in real time on its own thread. start launches run, which sends note-ons for
 * the held notes at frame 0 and renders block after block, sleeping to keep pace with the sample
 * rate. Once stop clears running_, run sends the note-offs in one last block before the join.
 * After each block, reportSent turns new note events on the host's sent list into report lines.
 */
#include "LivePlayer.h"

#include "NoteLine.h"
#include "Transport.h"
#include "VstHost.h"

#include <chrono>

namespace {

constexpr uint8_t kVelocity = 100;

}  // namespace

LivePlayer::LivePlayer(VstPlugin& plugin, VstHost& host, double bpm, std::vector<int> heldNotes, Report report)
    : host_(host),
      bpm_(bpm),
      heldNotes_(std::move(heldNotes)),
      report_(std::move(report)),
      renderer_(plugin, host, Transport(bpm, host.sampleRate(), true), host.blockSize()) {}

LivePlayer::~LivePlayer() { stop(); }

void LivePlayer::start() {
    // exchange makes a second start a no-op instead of a second thread racing on one renderer.
    if (running_.exchange(true)) return;
    thread_ = std::thread([this] { run(); });
}

void LivePlayer::stop() {
    running_ = false;
    if (thread_.joinable()) thread_.join();
}

void LivePlayer::run() {
    std::vector<TimedMessage> chord;
    for (int note : heldNotes_)
        chord.push_back({0, MidiMessage::make(0x90, static_cast<uint8_t>(note), kVelocity)});
    auto next = chord.cbegin();
    const auto begun = std::chrono::steady_clock::now();
    const double sampleRate = host_.sampleRate();
    int64_t frame = 0;
    while (running_) {
        renderer_.renderBlock(frame, next, chord.cend());
        reportSent();
        frame += renderer_.blockSize();
        // Sleeping to an absolute deadline from begun keeps per-block jitter from adding up; at 48
        // kHz with 256-frame blocks, block n is due n × 5.33 ms after begun.
        std::this_thread::sleep_until(begun + std::chrono::duration<double>(static_cast<double>(frame) / sampleRate));
    }
    std::vector<TimedMessage> release;
    for (int note : heldNotes_) release.push_back({frame, MidiMessage::make(0x80, static_cast<uint8_t>(note), 0)});
    auto releaseNext = release.cbegin();
    renderer_.renderBlock(frame, releaseNext, release.cend());
    reportSent();
}

void LivePlayer::reportSent() {
    const auto& sent = host_.sentEvents();
    // reported_ remembers how far the shared sent list has been reported, so each event is
    // reported once.
    for (; reported_ < sent.size(); ++reported_)
        if (const auto line = noteLine(sent[reported_], bpm_, host_.sampleRate())) report_(*line);
}
