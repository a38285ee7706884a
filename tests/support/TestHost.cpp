/*
 * Drives one effect the way a host would. Tests queue MIDI, then call process, which delivers the
 * queued events and runs a block; while playing, it also advances the transport. The plug-in's
 * calls back reach answer through the static callback, which finds the host through effect->user,
 * or through the thread-local pointer while the entry point is still running. answer records
 * automation, edit gestures, display updates, time requests and sent MIDI. pairNotes then reads
 * the sent notes back as on/off pairs.
 */
#include "TestHost.h"

#include <cstring>
#include <stdexcept>

#include "host/EffectEntry.h"

namespace {
// Lets callbacks made inside the entry point, before fx->user is set, still reach the host being
// built; being thread_local, it keeps hosts built on different threads apart.
thread_local TestHost* constructing = nullptr;
}

TestHost::TestHost(VstPluginMainProc entry) {
    // 8192 silent frames per channel, with output a copy of input, so process works before start
    // is called.
    input[0].assign(8192, 0.0f);
    input[1].assign(8192, 0.0f);
    output = input;
    time.sampleRate = 48000.0;
    time.tempo = 120.0;
    time.timeSigNumerator = 4;
    time.timeSigDenominator = 4;
    time.flags = vst::kVstTempoValid | vst::kVstPpqPosValid | vst::kVstTimeSigValid;
    constructing = this;
    fx = (entry ? entry : &vstPluginMain)(&TestHost::callback);
    constructing = nullptr;
    if (!fx) throw std::runtime_error("the entry point made no effect");
    fx->user = this;
}

TestHost::~TestHost() { close(); }

intptr_t TestHost::close() {
    // fx is cleared, so a second close, including the one in the destructor, returns 0 without
    // dispatching.
    const intptr_t result = fx ? fx->dispatcher(fx, vst::effClose, 0, 0, nullptr, 0.0f) : 0;
    fx = nullptr;
    return result;
}

intptr_t TestHost::dispatch(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    return fx->dispatcher(fx, opcode, index, value, ptr, opt);
}

std::string TestHost::dispatchText(int32_t opcode, int32_t index) {
    // Zeroed, so the result is empty if the plug-in writes nothing; the plug-in must stay within
    // 256 bytes, terminator included.
    char text[256] = {};
    dispatch(opcode, index, 0, text);
    return text;
}

void TestHost::start(float sampleRate, int32_t blockSize) {
    time.sampleRate = sampleRate;
    dispatch(vst::effOpen);
    dispatch(vst::effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(vst::effSetBlockSize, 0, blockSize);
    dispatch(vst::effMainsChanged, 0, 1);
    // Both channels become blockSize silent frames, and output is copied from input again.
    for (auto& channel : input) channel.assign(static_cast<size_t>(blockSize), 0.0f);
    output = input;
}

void TestHost::play(double newBpm, double ppq) {
    bpm = newBpm;
    playing = true;
    time.tempo = bpm;
    time.ppqPos = ppq;
    // For example, ppq 2 at 120 bpm and 48 kHz gives 2 * 60 * 48000 / 120 = 48000 samples.
    time.samplePos = ppq * 60.0 * time.sampleRate / bpm;
    time.flags |= vst::kVstTransportPlaying;
}

// The position is kept, so a later play without ppq starts again from ppq 0.
void TestHost::stop(double newBpm) {
    bpm = newBpm;
    playing = false;
    time.tempo = bpm;
    time.flags &= ~vst::kVstTransportPlaying;
}

void TestHost::midi(int32_t delta, uint8_t status, uint8_t data1, uint8_t data2) {
    VstMidiEvent e{};
    e.type = vst::kVstMidiType;
    e.byteSize = sizeof e;
    e.deltaFrames = delta;
    e.midiData[0] = static_cast<char>(status);
    e.midiData[1] = static_cast<char>(data1);
    e.midiData[2] = static_cast<char>(data2);
    pending.push_back(e);
}

void TestHost::process(int32_t frames) {
    if (!pending.empty()) {
        pendingPointers.clear();
        for (auto& e : pending) pendingPointers.push_back(reinterpret_cast<VstEvent*>(&e));
        // The VstEvents header up to its events array, followed by one pointer per event. The
        // pointers point into pending, which stays unchanged until processReplacing has returned.
        eventList.assign(offsetof(VstEvents, events) + sizeof(VstEvent*) * pendingPointers.size(), 0);
        auto* list = reinterpret_cast<VstEvents*>(eventList.data());
        list->numEvents = static_cast<int32_t>(pendingPointers.size());
        std::memcpy(eventList.data() + offsetof(VstEvents, events), pendingPointers.data(),
                    sizeof(VstEvent*) * pendingPointers.size());
        dispatch(vst::effProcessEvents, 0, 0, list);
    }
    if (static_cast<size_t>(frames) > input[0].size())
        for (auto& channel : input) channel.resize(static_cast<size_t>(frames), 0.0f);
    // Output holds whatever the plug-in wrote in the previous block; it is replaced by a copy of
    // input only when it is too short.
    if (output[0].size() < input[0].size()) output = input;
    float* in[2] = {input[0].data(), input[1].data()};
    float* out[2] = {output[0].data(), output[1].data()};
    fx->processReplacing(fx, in, out, frames);
    // Queued events go to the plug-in in only one block.
    pending.clear();
    blockStart += frames;
    if (playing) {
        time.samplePos += frames;
        // ppq follows from samplePos: 1024 frames at 120 bpm and 48 kHz add 1024 * 120 / 2880000,
        // about 0.0427 ppq.
        time.ppqPos = time.samplePos * bpm / (60.0 * time.sampleRate);
    }
}

void TestHost::processFor(int64_t totalFrames, int32_t blockFrames) {
    // Blocks are never shortened, so 2500 frames in blocks of 1024 run three blocks, 3072 frames
    // in all.
    for (int64_t done = 0; done < totalFrames; done += blockFrames) process(blockFrames);
}

std::vector<TestHost::SentEvent> TestHost::notesOnly() const {
    std::vector<SentEvent> notes;
    for (const auto& e : sent)
        if ((e.status & 0xE0) == 0x80) notes.push_back(e);
    return notes;
}

intptr_t TestHost::callback(AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    // The version is answered before any host is looked up, so it works even without an effect.
    if (opcode == vst::audioMasterVersion) return 2400;
    TestHost* host = effect && effect->user ? static_cast<TestHost*>(effect->user) : constructing;
    return host ? host->answer(opcode, index, value, ptr, opt) : 0;
}

intptr_t TestHost::answer(int32_t opcode, int32_t index, intptr_t value, void* ptr, float opt) {
    if (onCall) onCall(opcode, index);
    switch (opcode) {
        case vst::audioMasterAutomate:
            automations.push_back({opcode, index, opt});
            return 0;
        case vst::audioMasterBeginEdit:
            beginEdits.push_back(index);
            return 1;
        case vst::audioMasterEndEdit:
            endEdits.push_back(index);
            return 1;
        case vst::audioMasterUpdateDisplay:
            ++updateDisplays;
            return 1;
        case vst::audioMasterGetTime:
            ++timeRequests;
            lastTimeFilter = static_cast<int32_t>(value);
            return provideTime ? reinterpret_cast<intptr_t>(&time) : 0;
        case vst::audioMasterProcessEvents: {
            ++processEventsCalls;
            const auto* list = static_cast<const VstEvents*>(ptr);
            for (int32_t i = 0; i < list->numEvents; ++i) {
                // sample is blockStart + deltaFrames, and blockStart still marks the block being
                // processed because it only moves after processReplacing returns.
                const auto* e = reinterpret_cast<const VstMidiEvent*>(vst::eventsOf(list)[i]);
                if (e->type != vst::kVstMidiType) continue;
                sent.push_back({blockStart + e->deltaFrames, e->deltaFrames, static_cast<uint8_t>(e->midiData[0]),
                                static_cast<uint8_t>(e->midiData[1]), static_cast<uint8_t>(e->midiData[2])});
            }
            return 1;
        }
        default:
            return 0;
    }
}

// Each off closes the earliest open note with the same number, on any channel. An off that matches
// no open note is dropped, and notes that never end keep off = -1.
std::vector<PlayedNote> pairNotes(const std::vector<TestHost::SentEvent>& events) {
    std::vector<PlayedNote> notes;
    for (const auto& e : events) {
        const bool on = (e.status & 0xF0) == 0x90 && e.data2 != 0;
        const bool off = (e.status & 0xF0) == 0x80 || ((e.status & 0xF0) == 0x90 && e.data2 == 0);
        if (on) notes.push_back({e.data1, e.data2, e.sample, -1});
        if (off)
            for (auto& n : notes)
                if (n.note == e.data1 && n.off < 0) {
                    n.off = e.sample;
                    break;
                }
    }
    return notes;
}
