// The audio thread processes while the host's thread writes parameters,
// switches programs, names them, reads texts, saves and loads chunks, and an
// editor-like thread learns and unlearns controllers. Run under
// ThreadSanitizer in CI; here it also checks that the shared state stays
// consistent.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "LoadedPlug.h"
#include "ThreadSafeHost.h"
#include "arp/Arp.h"
#include "arp/ArpParams.h"

// The audio thread runs 3000 blocks while two other threads hit the same plug-in until it
// finishes; afterwards only the parameter range and the current program are checked, so the race
// itself is left to the thread checker.
TEST(Concurrency, AudioHostAndEditorThreadsShareThePlugIn) {
    ThreadSafeHost host;
    AEffect* fx = host.makePlugIn(128);
    ASSERT_NE(fx, nullptr);
    auto* arp = &loadedPlug<Arp>(fx);
    // The plug-in is resumed before the audio thread starts, so every process call lands on an
    // active plug-in; the matching suspend comes just before close.
    fx->dispatcher(fx, vst::effMainsChanged, 0, 1, nullptr, 0.0f);

    std::atomic<bool> done{false};
    std::thread audio([&] {
        // One buffer is cut into four 128-frame quarters: the two inputs first, then the two
        // outputs.
        std::vector<float> buffer(4 * 128, 0.0f);
        float* ins[2] = {buffer.data(), buffer.data() + 128};
        float* outs[2] = {buffer.data() + 256, buffer.data() + 384};
        VstMidiEvent events[3] = {};
        // A local struct laid out as an event-list header followed by three inline pointers, so
        // three events go out without a heap list.
        struct {
            int32_t numEvents;
            intptr_t reserved;
            VstEvent* events[3];
        } list{3, 0, {}};
        for (int i = 0; i < 3; ++i) {
            events[i].type = vst::kVstMidiType;
            events[i].byteSize = sizeof(VstMidiEvent);
            // The offsets 0, 40 and 80 spread the three events across the 128-frame block.
            events[i].deltaFrames = 40 * i;
            list.events[i] = reinterpret_cast<VstEvent*>(&events[i]);
        }
        for (int block = 0; block < 3000; ++block) {
            // Each block refills the same three events: a note-on cycling through 48 to 71, a
            // controller alternating between 7 and 1 with value block % 128, and a note-off for
            // the key pressed twelve blocks earlier, or on every 50th block a program change to
            // block % 16.
            events[0].midiData[0] = static_cast<char>(0x90);
            events[0].midiData[1] = static_cast<char>(48 + block % 24);
            events[0].midiData[2] = 100;
            events[1].midiData[0] = static_cast<char>(0xB0);
            events[1].midiData[1] = static_cast<char>(block % 2 ? 7 : 1);
            events[1].midiData[2] = static_cast<char>(block % 128);
            events[2].midiData[0] = static_cast<char>(block % 50 == 0 ? 0xC0 : 0x80);
            events[2].midiData[1] = static_cast<char>(block % 50 == 0 ? block % 16 : 48 + (block + 12) % 24);
            fx->dispatcher(fx, vst::effProcessEvents, 0, 0, &list, 0.0f);
            fx->processReplacing(fx, ins, outs, 128);
        }
        // The other two loops spin on done, so they overlap the whole audio run.
        done = true;
    });
    std::thread editor([&] {
        for (int i = 0; !done; ++i) {
            arp->startLearning(i % Arp::kNumParams);
            if (i % 3 == 0) arp->unlearn((i / 3) % Arp::kNumParams);
            if (i % 5 == 0) arp->cancelLearning();
            // The volatile keeps the read from being dropped by the optimizer.
            volatile int32_t mapping = arp->mappingOf(i % Arp::kNumParams);
            (void)mapping;
            std::this_thread::yield();
        }
    });
    char text[64];
    for (int i = 0; !done; ++i) {
        // Values run from 0 to 0.999 in steps of 0.001.
        fx->setParameter(fx, i % Arp::kNumParams, static_cast<float>(i % 1000) / 1000.0f);
        fx->dispatcher(fx, vst::effGetParamDisplay, i % Arp::kNumParams, 0, text, 0.0f);
        if (i % 7 == 0) fx->dispatcher(fx, vst::effSetProgram, 0, i % 16, nullptr, 0.0f);
        if (i % 11 == 0) fx->dispatcher(fx, vst::effSetProgramName, 0, 0, const_cast<char*>("Busy"), 0.0f);
        if (i % 13 == 0) fx->dispatcher(fx, vst::effGetProgramNameIndexed, i % 16, 0, text, 0.0f);
        if (i % 17 == 0) {
            void* chunk = nullptr;
            // Index i % 2 alternates between the two chunk kinds; the bytes are copied first so
            // effSetChunk reads host-owned memory, not the buffer effGetChunk returned.
            const intptr_t size = fx->dispatcher(fx, vst::effGetChunk, i % 2, 0, &chunk, 0.0f);
            std::vector<char> copy(static_cast<char*>(chunk), static_cast<char*>(chunk) + size);
            fx->dispatcher(fx, vst::effSetChunk, i % 2, size, copy.data(), 0.0f);
        }
        std::this_thread::yield();
    }
    audio.join();
    editor.join();

    // A count above zero shows the audio thread's blocks produced output events.
    EXPECT_GT(host.eventsSent.load(), 0);
    for (int32_t p = 0; p < Arp::kNumParams; ++p) {
        const float v = fx->getParameter(fx, p);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    const int32_t program = static_cast<int32_t>(fx->dispatcher(fx, vst::effGetProgram, 0, 0, nullptr, 0.0f));
    EXPECT_GE(program, 0);
    EXPECT_LT(program, 16);
    fx->dispatcher(fx, vst::effMainsChanged, 0, 0, nullptr, 0.0f);
    fx->dispatcher(fx, vst::effClose, 0, 0, nullptr, 0.0f);
}
