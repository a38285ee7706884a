#pragma once
#include <atomic>
#include <cstdint>

#include "host/EffectEntry.h"
#include "host/VstAbi.h"

// A host whose callback may be called from any thread: it counts what the
// plug-in tells it and plays a stopped transport at 180 bpm, 48 kHz.
struct ThreadSafeHost {
    VstTimeInfo time{};
    std::atomic<int> automations{0};
    std::atomic<int> gestures{0};
    std::atomic<int> eventsSent{0};

    ThreadSafeHost() {
        time.sampleRate = 48000.0;
        time.tempo = 180.0;
        time.flags = vst::kVstTempoValid | vst::kVstPpqPosValid;
    }

    // The plug-in made through its entry point, bound to this host, with
    // sample rate and block size set; not yet resumed.
    AEffect* makePlugIn(int32_t blockSize) {
        AEffect* fx = vstPluginMain(&ThreadSafeHost::callback);
        if (!fx) return nullptr;
        fx->user = this;
        fx->dispatcher(fx, vst::effSetSampleRate, 0, 0, nullptr, static_cast<float>(time.sampleRate));
        fx->dispatcher(fx, vst::effSetBlockSize, 0, blockSize, nullptr, 0.0f);
        return fx;
    }

    static intptr_t callback(AEffect* effect, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
        if (opcode == vst::audioMasterVersion) return 2400;
        auto* host = effect ? static_cast<ThreadSafeHost*>(effect->user) : nullptr;
        if (!host) return 0;
        switch (opcode) {
            case vst::audioMasterGetTime:
                return reinterpret_cast<intptr_t>(&host->time);
            case vst::audioMasterAutomate:
                ++host->automations;
                return 0;
            case vst::audioMasterBeginEdit:
            case vst::audioMasterEndEdit:
                ++host->gestures;
                return 1;
            case vst::audioMasterProcessEvents:
                host->eventsSent += static_cast<VstEvents*>(ptr)->numEvents;
                return 1;
            default:
                return 0;
        }
    }
};
