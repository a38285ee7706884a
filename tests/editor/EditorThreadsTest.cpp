// The editor shares the plug-in with the audio thread and the host: the data
// block goes between threads under the spin lock, and an editor that ticks and
// edits while audio runs and the host restores chunks stays consistent. Run
// under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "EditorFixture.h"
#include "ThreadSafeHost.h"

using namespace WispNUT;

// The audio thread publishes 20000 blocks, each filled with a single byte value, while this thread
// fetches. A fetched block that mixes bytes from two publications counts as torn.
TEST(EditorThreads, FetchedBlocksAreWholePublications) {
    TestHost host;
    PlugEditor& editor = editorOf(host.effect());
    constexpr int kPublications = 20000;
    std::atomic<bool> done{false};
    std::thread audio([&] {
        uint8_t block[18];
        for (int k = 1; k <= kPublications; ++k) {
            // Each byte is k truncated to 8 bits: k = 300 gives 44. A whole publication is
            // therefore uniform even after the value wraps.
            std::fill(std::begin(block), std::end(block), static_cast<uint8_t>(k));
            editor.publishData(block);  // never waits; may drop
        }
        done = true;
    });
    uint8_t out[18];
    int fetched = 0;
    int torn = 0;
    // Fetching goes on after the writer has finished until one fetch succeeds, so the check on
    // `fetched` does not depend on timing.
    while (!done || fetched == 0) {
        if (!editor.fetchData(out)) continue;
        ++fetched;
        // any_of adds 0 or 1, so a block counts once however many of its bytes differ from its
        // first.
        torn += std::any_of(std::begin(out), std::end(out), [&](uint8_t b) { return b != out[0]; });
    }
    audio.join();
    EXPECT_GT(fetched, 0);
    EXPECT_EQ(torn, 0);
}

TEST(EditorThreads, AudioHostAndEditorShareThePlugInWithoutRaces) {
    ThreadSafeHost host;
    AEffect* fx = host.makePlugIn(128);
    ASSERT_NE(fx, nullptr);
    PlugEditor& editor = editorOf(fx);
    editor.windowFactory = &InertWindow::make;
    fx->dispatcher(fx, vst::effMainsChanged, 0, 1, nullptr, 0.0f);
    ASSERT_EQ(fx->dispatcher(fx, vst::effEditOpen, 0, 0, nullptr, 0.0f), 1);
    PlugFrame& frame = *editor.currentFrame();

    std::atomic<bool> done{false};
    std::thread audio([&] {
        std::vector<float> buffer(4 * 128, 0.0f);
        // One buffer holds four 128-sample channels: the inputs use the first two and the outputs
        // the last two.
        float* ins[2] = {buffer.data(), buffer.data() + 128};
        float* outs[2] = {buffer.data() + 256, buffer.data() + 384};
        VstMidiEvent note{};
        note.type = vst::kVstMidiType;
        note.byteSize = sizeof note;
        struct {
            int32_t numEvents;
            intptr_t reserved;
            VstEvent* events[1];
        } list{1, 0, {reinterpret_cast<VstEvent*>(&note)}};
        for (int block = 0; block < 3000; ++block) {
            // Blocks 0, 3, 6 and so on send a note-off (0x80); the others send a note-on (0x90).
            // The note cycles through 48 to 59.
            note.midiData[0] = static_cast<char>(block % 3 ? 0x90 : 0x80);
            note.midiData[1] = static_cast<char>(48 + block % 12);
            note.midiData[2] = 100;
            fx->dispatcher(fx, vst::effProcessEvents, 0, 0, &list, 0.0f);
            fx->processReplacing(fx, ins, outs, 128);
        }
        done = true;
    });
    std::thread restorer([&] {
        for (int i = 0; !done; ++i) {
            void* chunk = nullptr;
            // i % 2 alternates the index argument, so both kinds of chunk are fetched and
            // restored. The restorer sets parameters 12 to 43, while the editor edits 44 to 107.
            const intptr_t size = fx->dispatcher(fx, vst::effGetChunk, i % 2, 0, &chunk, 0.0f);
            std::vector<char> copy(static_cast<char*>(chunk), static_cast<char*>(chunk) + size);
            fx->dispatcher(fx, vst::effSetChunk, i % 2, size, copy.data(), 0.0f);
            fx->setParameter(fx, 12 + i % 32, static_cast<float>(i % 256) / 255.0f);
            std::this_thread::yield();
        }
    });
    char text[IPlugData::kTextSize];
    int edits = 0;
    for (int i = 0; !done; ++i) {
        frame.tick();
        const int32_t index = 44 + i % 64;
        frame.setEditing(index, true);
        frame.setValue(index, static_cast<float>(i % 100) / 99.0f);
        frame.setEditing(index, false);
        frame.getValue(2, text);
        frame.getData(0);
        ++edits;
    }
    audio.join();
    restorer.join();

    // Each loop pairs setEditing true and false around one setValue, so the host should count two
    // gestures per edit.
    EXPECT_EQ(host.gestures.load(), 2 * edits);
    fx->setParameter(fx, 2, 0.25f);
    // The tick brings the value the host set into the editor's shadow copy before the two are
    // compared.
    frame.tick();
    EXPECT_EQ(editor.shadowValue(2), fx->getParameter(fx, 2));
    fx->dispatcher(fx, vst::effEditClose, 0, 0, nullptr, 0.0f);
    fx->dispatcher(fx, vst::effMainsChanged, 0, 0, nullptr, 0.0f);
    fx->dispatcher(fx, vst::effClose, 0, 0, nullptr, 0.0f);
}
