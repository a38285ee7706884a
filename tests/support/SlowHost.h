#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include "host/EffectEntry.h"
#include "host/VstAbi.h"

// A host whose callbacks take time, called from any thread: automation and
// edit gestures each wait for their configured delay, as a busy host's do.
// It plays its transport at 120 bpm, 48 kHz, and counts what it is told.
struct SlowHost {
    std::chrono::microseconds automateDelay{0};
    std::chrono::microseconds gestureDelay{0};
    std::atomic<int> automations{0};
    std::atomic<int> gestures{0};
    std::atomic<int> displayUpdates{0};
    VstTimeInfo time{};

    SlowHost() {
        time.sampleRate = 48000.0;
        time.tempo = 120.0;
        time.flags = vst::kVstTempoValid | vst::kVstPpqPosValid | vst::kVstTransportPlaying;
    }

    // The plug-in, bound to this host, set up and resumed.
    AEffect* makePlugIn(int32_t blockSize) {
        AEffect* fx = vstPluginMain(&SlowHost::callback);
        if (!fx) return nullptr;
        fx->user = this;
        fx->dispatcher(fx, vst::effSetSampleRate, 0, 0, nullptr, static_cast<float>(time.sampleRate));
        fx->dispatcher(fx, vst::effSetBlockSize, 0, blockSize, nullptr, 0.0f);
        fx->dispatcher(fx, vst::effMainsChanged, 0, 1, nullptr, 0.0f);
        return fx;
    }

    static intptr_t callback(AEffect* effect, int32_t opcode, int32_t, intptr_t, void*, float) {
        if (opcode == vst::audioMasterVersion) return 2400;
        auto* host = effect ? static_cast<SlowHost*>(effect->user) : nullptr;
        if (!host) return 0;
        switch (opcode) {
            case vst::audioMasterGetTime:
                // Only the audio thread asks, so the position may move here.
                return reinterpret_cast<intptr_t>(&host->time);
            case vst::audioMasterAutomate:
                std::this_thread::sleep_for(host->automateDelay);
                ++host->automations;
                return 0;
            case vst::audioMasterBeginEdit:
            case vst::audioMasterEndEdit:
                std::this_thread::sleep_for(host->gestureDelay);
                ++host->gestures;
                return 1;
            case vst::audioMasterUpdateDisplay:
                ++host->displayUpdates;
                return 1;
            case vst::audioMasterProcessEvents:
                return 1;
            default:
                return 0;
        }
    }
};
