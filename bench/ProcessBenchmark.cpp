// Cost of processReplacing per block with a busy pattern, next to a floor: a
// bare stereo float-to-double copy in and double-to-float copy out of the
// same block. Prints the ratio of the two for each block size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "arp/ArpParams.h"
#include "host/EffectEntry.h"
#include "host/VstAbi.h"

namespace {

struct BusyHost {
    VstTimeInfo time{};
    int64_t eventsSeen = 0;

    // Answers the plugin's host calls: the version even before user is set, a pointer to the
    // shared time info for time queries, and a running count of the events the plugin sends out;
    // everything else gets 0.
    static intptr_t callback(AEffect* effect, int32_t opcode, int32_t, intptr_t, void* ptr, float) {
        if (opcode == vst::audioMasterVersion) return 2400;
        auto* host = effect ? static_cast<BusyHost*>(effect->user) : nullptr;
        if (!host) return 0;
        if (opcode == vst::audioMasterGetTime) return reinterpret_cast<intptr_t>(&host->time);
        if (opcode == vst::audioMasterProcessEvents) host->eventsSeen += static_cast<VstEvents*>(ptr)->numEvents;
        return 0;
    }
};

// Eight held notes, every row of every slot set, "1/64" at 200 bpm, and
// `incoming` note events in every block: re-strikes of held notes at spread
// offsets, so each block is also cut into incoming + 1 stretches.
void BM_ProcessReplacing(benchmark::State& state) {
    const auto frames = static_cast<int32_t>(state.range(0));
    const auto incoming = static_cast<int32_t>(state.range(1));
    BusyHost host;
    host.time.sampleRate = 48000.0;
    host.time.tempo = 200.0;
    host.time.flags = vst::kVstTransportPlaying | vst::kVstPpqPosValid | vst::kVstTempoValid;
    // user is set only after creation, so any host call made during creation finds no host and
    // gets only the version.
    AEffect* fx = vstPluginMain(&BusyHost::callback);
    fx->user = &host;
    fx->dispatcher(fx, vst::effSetSampleRate, 0, 0, nullptr, 48000.0f);
    fx->dispatcher(fx, vst::effSetBlockSize, 0, frames, nullptr, 0.0f);
    fx->dispatcher(fx, vst::effMainsChanged, 0, 1, nullptr, 0.0f);
    // Every slot's seq parameter goes to 1.0, and the step division goes to its top value, named
    // 1/64 in the note: at 200 bpm and 48 kHz a beat is 14400 samples and a step 900, so a
    // 1024-frame block crosses one or two steps.
    for (int slot = 0; slot < ArpParams::kSlots; ++slot) fx->setParameter(fx, ArpParams::kSeq + slot, 1.0f);
    fx->setParameter(fx, ArpParams::kStepDivision, 1.0f);  // "1/64"

    // A VstEvents-shaped list with room for eight pointers, holding notes 48, 51 ... 69 as
    // note-ons at velocity 100.
    VstMidiEvent notes[8] = {};
    struct {
        int32_t numEvents;
        intptr_t reserved;
        VstEvent* events[8];
    } list{8, 0, {}};
    for (int i = 0; i < 8; ++i) {
        notes[i].type = vst::kVstMidiType;
        notes[i].byteSize = sizeof(VstMidiEvent);
        notes[i].deltaFrames = 0;
        notes[i].midiData[0] = static_cast<char>(0x90);
        notes[i].midiData[1] = static_cast<char>(48 + 3 * i);
        notes[i].midiData[2] = 100;
        list.events[i] = reinterpret_cast<VstEvent*>(&notes[i]);
    }
    std::vector<float> in0(frames, 0.1f), in1(frames, -0.1f), out0(frames), out1(frames);
    float* ins[2] = {in0.data(), in1.data()};
    float* outs[2] = {out0.data(), out1.data()};

    // An untimed first block delivers all eight note-ons at offset 0, so the notes are already
    // held when timing starts.
    fx->dispatcher(fx, vst::effProcessEvents, 0, 0, &list, 0.0f);
    fx->processReplacing(fx, ins, outs, frames);
    // Each timed block re-sends the first `incoming` notes, at most 8, spread evenly: 256 frames
    // and 8 events give offsets 28, 56, 85, 113, 142, 170, 199, 227.
    list.numEvents = incoming;
    for (int i = 0; i < incoming; ++i) notes[i].deltaFrames = ((i + 1) * frames) / (incoming + 1);

    for (auto _ : state) {
        fx->dispatcher(fx, vst::effProcessEvents, 0, 0, &list, 0.0f);
        fx->processReplacing(fx, ins, outs, frames);
        // Moves the host clock on by one block so the transport advances: ppqPos = samples × tempo
        // / (60 × rate), about 0.0178 beats after a 256-frame block at 200 bpm.
        host.time.samplePos += frames;
        host.time.ppqPos = host.time.samplePos * host.time.tempo / (60.0 * host.time.sampleRate);
        benchmark::DoNotOptimize(out0.data());
    }
    // Events the plugin sent out per timed block, taken from the callback's count.
    state.counters["events/block"] = static_cast<double>(host.eventsSeen) / static_cast<double>(state.iterations());
    fx->dispatcher(fx, vst::effClose, 0, 0, nullptr, 0.0f);
}

// The floor converts two channels per block from float to double and back; ClobberMemory between
// the halves stops the compiler from merging or dropping the copies.
void BM_CopyFloor(benchmark::State& state) {
    const auto frames = static_cast<size_t>(state.range(0));
    std::vector<float> in0(frames, 0.1f), in1(frames, -0.1f), out0(frames), out1(frames);
    std::vector<double> d0(frames), d1(frames);
    for (auto _ : state) {
        for (size_t i = 0; i < frames; ++i) d0[i] = in0[i];
        for (size_t i = 0; i < frames; ++i) d1[i] = in1[i];
        benchmark::ClobberMemory();
        for (size_t i = 0; i < frames; ++i) out0[i] = static_cast<float>(d0[i]);
        for (size_t i = 0; i < frames; ++i) out1[i] = static_cast<float>(d1[i]);
        benchmark::DoNotOptimize(out0.data());
        benchmark::DoNotOptimize(out1.data());
        benchmark::ClobberMemory();
    }
}

// These argument pairs must match the rows main prints, because printRatio looks results up by
// name and skips any name that did not run.
BENCHMARK(BM_ProcessReplacing)->Args({64, 1})->Args({256, 1})->Args({1024, 1})->Args({256, 8});
BENCHMARK(BM_CopyFloor)->Arg(64)->Arg(256)->Arg(1024);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nprocessReplacing against the copy floor (same run):\n");
    const std::pair<const char*, const char*> rows[] = {{"64", "1"}, {"256", "1"}, {"1024", "1"}, {"256", "8"}};
    for (const auto& [frames, incoming] : rows)
        reporter.printRatio(std::string(frames) + " frames, " + incoming + " incoming event(s)",
                            std::string("BM_ProcessReplacing/") + frames + "/" + incoming,
                            std::string("BM_CopyFloor/") + frames);
    benchmark::Shutdown();
    return 0;
}
