// What controls reach through the frame's IPlugData, and the tick that brings
// host changes and published display data to them. No display needed.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "EditorFixture.h"
#include "nut/IVisual.h"
#include "nut/VisualsPool.h"
#include "plugcore/ControllerKey.h"

using namespace WispNUT;

namespace {

// Runs a writer that fills a C string and returns what it wrote; the buffer is zeroed, so a writer
// that writes nothing yields an empty string.
std::string text(const std::function<void(char*)>& write) {
    char buffer[IPlugData::kTextSize] = {};
    write(buffer);
    return buffer;
}

// Counts its runs and keeps the id of the thread that ran it last, so a test can tell whether
// work() ran off the test thread; the count is atomic because that thread writes it.
struct CountingVisual : IVisual {
    void work() override {
        ++runs;
        worker = std::this_thread::get_id();
    }
    std::atomic<int> runs{0};
    std::thread::id worker;
};

}  // namespace

TEST(PlugData, GesturesValuesAndDefaultsReachTheHost) {
    OpenEditor e;
    ASSERT_NE(e.frame, nullptr);
    IPlugData& data = *e.frame;
    // A gesture around one value: the host gets one begin and one end edit for index 2, takes the
    // value, and the frame's shadow holds it at once.
    data.setEditing(2, true);
    data.setValue(2, 0.25f);
    data.setEditing(2, false);
    EXPECT_EQ(e.host.beginEdits, std::vector<int32_t>{2});
    EXPECT_EQ(e.host.endEdits, std::vector<int32_t>{2});
    EXPECT_FLOAT_EQ(e.host.param(2), 0.25f);
    EXPECT_EQ(data.getValue(2, nullptr), 0.25f);  // the shadow at once
    EXPECT_EQ(e.host.automations.back().index, 2);

    data.resetToDefault(2);
    EXPECT_FLOAT_EQ(e.host.param(2), e.arp.params()[2].defaultValue);
    // Index 500 is past the parameters, yet the host still gets an automation call for it, with
    // value 0.
    data.resetToDefault(500);
    EXPECT_EQ(e.host.automations.back().index, 500);
    EXPECT_EQ(e.host.automations.back().opt, 0.0f);
}

TEST(PlugData, TextsComeFromThePlugIn) {
    OpenEditor e;
    IPlugData& data = *e.frame;
    EXPECT_EQ(text([&](char* t) { data.getStepText(1, 0, 13, t); }), "1");
    EXPECT_EQ(text([&](char* t) { data.getStepText(1, 12, 13, t); }), "1/64");
    EXPECT_EQ(text([&](char* t) { data.getDefaultText(2, t); }), "50 %");
    // The text comes from the plug-in for the value just set, here 3/31 on parameter 11, which
    // reads 4.
    data.setValue(11, 3.0f / 31.0f);
    EXPECT_EQ(text([&](char* t) { data.getValue(11, t); }), "4");
    EXPECT_EQ(data.getValue(500, nullptr), 0.0f);
    EXPECT_EQ(data.getColour(), 0xDD77DDu);
    EXPECT_EQ(data.getFont(IPlugData::kSmallFont), nullptr);  // fonts come with the first draw
}

TEST(PlugData, LearningGoesThroughThePlugIn) {
    OpenEditor e;
    IPlugData& data = *e.frame;
    data.startLearn(5);
    EXPECT_TRUE(data.isLearning(5));
    data.cancelLearn();
    EXPECT_FALSE(data.isLearning(5));
    // Starting to learn index 500 leaves nothing learning, and unlearning 500 ends the learning of
    // 7.
    data.startLearn(500);
    EXPECT_EQ(e.arp.learningIndex(), -1);
    data.startLearn(7);
    data.unlearn(500);
    EXPECT_EQ(e.arp.learningIndex(), -1);
    data.startLearn(7);
    // Controller 21 on channel 0 reaches the plug-in only when a block is processed, and it is
    // then mapped to the parameter being learned.
    e.host.start();
    e.host.controller(0, 21, 64);
    e.host.process(64);
    EXPECT_EQ(e.arp.mappingOf(7), ControllerKey::fromController(21));
    const std::optional<ControllerMapping> mapping = data.getMapping(7);
    ASSERT_TRUE(mapping);
    EXPECT_EQ(mapping->channel, 0);
    EXPECT_EQ(mapping->controller, 21);
    data.unlearn(7);
    EXPECT_FALSE(data.getMapping(7));
    EXPECT_FALSE(data.getMapping(500));
}

TEST(PlugData, FirstTickReportsEveryParameterAndLaterOnlyChanges) {
    TestHost host;
    Arp& arp = arpOf(host.effect());
    PlugEditor& editor = editorOf(host.effect());
    editor.windowFactory = &InertWindow::make;
    // A shown value of -1 marks a parameter never reported, so the first update after opening must
    // report every one.
    for (uint32_t i = 0; i < arp.params().count(); ++i) ASSERT_EQ(arp.params()[i].shown, -1.0f) << i;
    host.dispatch(vst::effEditOpen);
    editor.currentFrame()->update();
    for (uint32_t i = 0; i < arp.params().count(); ++i) {
        EXPECT_EQ(arp.params()[i].shown, host.param(static_cast<int32_t>(i))) << i;
        EXPECT_EQ(editor.shadowValue(static_cast<int32_t>(i)), host.param(static_cast<int32_t>(i))) << i;
    }

    host.dispatch(vst::effEditClose);
    // A change made while the editor is closed reaches the shadow with the next update and not at
    // open.
    host.setParam(30, 0.5f);  // while closed
    host.dispatch(vst::effEditOpen);
    EXPECT_NE(editor.shadowValue(30), host.param(30));
    editor.currentFrame()->update();
    EXPECT_EQ(editor.shadowValue(30), host.param(30));
}

TEST(PlugData, PublishedDataReachesTheFrameOncePerPublication) {
    OpenEditor e;
    uint8_t block[18];
    std::memset(block, 7, sizeof block);
    // publishData returns true even when it drops the block; the zero block the editor starts with
    // is fetched first.
    EXPECT_TRUE(e.editor.publishData(block));  // dropped: the zero block is not fetched yet
    uint8_t out[18] = {};
    EXPECT_TRUE(e.editor.fetchData(out));
    EXPECT_EQ(out[0], 0);
    EXPECT_FALSE(e.editor.fetchData(out));  // nothing new

    EXPECT_TRUE(e.editor.publishData(block));
    std::memset(block, 9, sizeof block);
    // A second publication while one is waiting is dropped, so the frame sees 7 and not 9; the
    // data is 18 bytes long, so index 18 has none.
    EXPECT_TRUE(e.editor.publishData(block));  // the first is kept until fetched
    e.frame->update();
    ASSERT_NE(e.frame->getData(17), nullptr);
    EXPECT_EQ(*e.frame->getData(17), 7);
    EXPECT_EQ(e.frame->getData(18), nullptr);
}

TEST(PlugData, VisualsRunOnThePoolAndTheRepaintFollowsOnTheNextTick) {
    OpenEditor e;
    CountingVisual visual;
    e.frame->addVisual(&visual);
    e.frame->update();  // fetches the first block; runs the visual and waits for it
    EXPECT_EQ(visual.runs.load(), 1);
    EXPECT_NE(visual.worker, std::this_thread::get_id());
    EXPECT_EQ(visualsPoolRecord().users.load(), 1);
    e.frame->update();  // shows the result; nothing new fetched
    e.frame->update();
    EXPECT_EQ(visual.runs.load(), 1);
    // Closing the editor gives up its use of the visuals pool, and with no user left the pool is
    // gone.
    e.host.dispatch(vst::effEditClose);
    EXPECT_EQ(visualsPoolRecord().users.load(), 0);
    EXPECT_EQ(visualsPoolRecord().pool.load(), nullptr);
}

TEST(PlugData, WithoutDataSizeNothingIsFetched) {
    TestHost host;
    // With this description nothing is fetched or passed to visuals, and values are mirrored only
    // for indices below 4.
    const EditorDescription description{100, 50, 0, 4, 0x123456, nullptr};
    PlugEdit view(arpOf(host.effect()), nullptr, &description);
    PlugEditor& editor = view.editor();
    editor.windowFactory = &InertWindow::make;
    ASSERT_TRUE(editor.open(nullptr));
    uint8_t out[1];
    EXPECT_TRUE(editor.publishData(out));
    EXPECT_FALSE(editor.fetchData(out));
    EXPECT_EQ(editor.currentFrame()->getData(0), nullptr);
    CountingVisual visual;
    editor.currentFrame()->addVisual(&visual);
    editor.currentFrame()->update();
    EXPECT_EQ(visual.runs.load(), 0);
    EXPECT_EQ(editor.currentFrame()->getValue(3, nullptr), host.param(3));
    EXPECT_EQ(editor.currentFrame()->getValue(4, nullptr), 0.0f);  // beyond the mirrored count
}
