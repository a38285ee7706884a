#pragma once

#include "MidiMessage.h"
#include "Renderer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class VstHost;
class VstPlugin;

// Plays a module in real time on an audio thread of its own, the transport
// running from bar 1, with a chord held from the start, and reports every
// note the module sends as a line such as "note-on 60 96 at 1.2.480".
class LivePlayer {
public:
    using Report = std::function<void(const std::string& line)>;

    LivePlayer(VstPlugin& plugin, VstHost& host, double bpm, std::vector<int> heldNotes, Report report);
    ~LivePlayer();
    LivePlayer(const LivePlayer&) = delete;
    LivePlayer& operator=(const LivePlayer&) = delete;

    void start();
    // Ends the audio thread; the held notes are released first.
    void stop();

private:
    void run();
    void reportSent();

    VstHost& host_;
    double bpm_;
    std::vector<int> heldNotes_;
    Report report_;
    Renderer renderer_;
    size_t reported_ = 0;
    std::atomic<bool> running_{false};
    std::thread thread_;
};
