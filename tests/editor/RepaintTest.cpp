// What asks the editor's window for a new frame: display data only when it
// differs from what is shown, the grid's hover, a controller learned, program
// names. Counted on an inert window; no display needed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "EditorFixture.h"
#include "arp/ArpParams.h"
#include "arp/PatternEdit.h"
#include "plugcore/ControllerKey.h"

using namespace WispNUT;

namespace {

struct Repaint : ::testing::Test {
    OpenEditor e;
    InertWindow& window = static_cast<InertWindow&>(*e.editor.window()->nativeWindow());

    // The frames asked for since the last call.
    int asked() {
        const int count = window.invalidations;
        window.invalidations = 0;
        return count;
    }
};

}  // namespace

TEST_F(Repaint, ADisplayBlockAsksForAFrameOnlyWhenItDiffersFromTheShownOne) {
    struct Case {
        uint8_t fill;
        bool asks;
    };
    // The editor starts with a block of zeros, fetched by the first tick.
    const Case cases[] = {{0, false}, {7, true}, {7, false}, {9, true}, {9, false}, {0, true}};
    e.frame->tick();
    asked();
    for (const Case& c : cases) {
        uint8_t block[sizeof(DisplayState)];
        std::memset(block, c.fill, sizeof block);
        ASSERT_TRUE(e.editor.publishData(block));
        e.frame->tick();
        EXPECT_EQ(asked() > 0, c.asks) << "block of " << int{c.fill};
        ASSERT_NE(e.frame->getData(0), nullptr);
        EXPECT_EQ(*e.frame->getData(0), c.fill) << "the block is taken either way";
    }
}

TEST_F(Repaint, AStoppedEngineWithNoKeysAsksForNothingAfterItsFirstBlock) {
    e.host.start(48000.0f, 512);
    for (int block = 0; block < 3; ++block) {
        e.host.process(512);
        e.frame->tick();
    }
    EXPECT_GT(asked(), 0) << "the first blocks and every value";
    for (int block = 0; block < 100; ++block) {
        e.host.process(512);
        e.frame->tick();
    }
    EXPECT_EQ(asked(), 0);
}

TEST_F(Repaint, TheGridAsksForAFrameWhenThePointerEntersOrLeavesItsMenuButton) {
    auto& grid = *dynamic_cast<PatternEdit*>(e.frame->children.at(0).get());
    const int32_t buttonY = 16 * ArpParams::kRows + 8;
    struct Step {
        int32_t x, y;
        bool hover, asks;
    };
    const Step steps[] = {
        {100, 40, false, false},      // over the cells
        {10, buttonY, true, true},    // onto the button
        {20, buttonY + 2, true, false},  // within it
        {100, buttonY, false, true},  // onto the length bar
    };
    asked();
    for (const Step& s : steps) {
        grid.mouseMove(s.x, s.y, 0);
        EXPECT_EQ(grid.hoverMenu, s.hover) << s.x << "," << s.y;
        EXPECT_EQ(asked() > 0, s.asks) << s.x << "," << s.y;
    }
    grid.mouseMove(10, buttonY, 0);
    asked();
    grid.mouseLeave();
    EXPECT_FALSE(grid.hoverMenu);
    EXPECT_GT(asked(), 0) << "leaving from the button";
    grid.mouseLeave();
    EXPECT_EQ(asked(), 0);
}

TEST_F(Repaint, ALearnedControllerAsksForAFrameThoughTheValueStaysTheSame) {
    // Controller value 64 is the value the gate has already.
    e.host.setParam(ArpParams::kGate, 64.0f / 127.0f);
    e.host.start(48000.0f, 512);
    for (int block = 0; block < 3; ++block) {
        e.host.process(512);
        e.frame->tick();
    }
    const float before = e.host.param(ArpParams::kGate);
    e.frame->startLearn(ArpParams::kGate);
    asked();
    e.host.controller(0, 74, 64);
    e.host.process(512);
    ASSERT_FALSE(e.frame->isLearning(ArpParams::kGate));
    ASSERT_EQ(e.host.param(ArpParams::kGate), before);
    e.frame->tick();
    EXPECT_GT(asked(), 0) << "\"..learning..\" is no longer shown";
    e.frame->tick();
    EXPECT_EQ(asked(), 0);
}

// The pattern menu shows the current program's name.
TEST_F(Repaint, ProgramNamesGivenByTheHostAskForAFrame) {
    struct Case {
        const char* how;
        std::function<void()> give;
    };
    const Case cases[] = {
        {"renamed", [&] { e.host.dispatch(vst::effSetProgramName, 0, 0, const_cast<char*>("Walking bass")); }},
        {"a bank loaded",
         [&] {
             void* chunk = nullptr;
             const intptr_t size = e.host.dispatch(vst::effGetChunk, 0, 0, &chunk);
             const std::vector<char> bytes(static_cast<char*>(chunk), static_cast<char*>(chunk) + size);
             e.host.dispatch(vst::effSetChunk, 0, size, const_cast<char*>(bytes.data()));
         }},
    };
    e.frame->tick();
    for (const Case& c : cases) {
        e.frame->tick();
        asked();
        c.give();
        e.frame->tick();
        EXPECT_GT(asked(), 0) << c.how;
    }
    EXPECT_EQ(e.host.dispatchText(vst::effGetProgramName), "Walking bass");
}
