// The grid's drawing on a recording context: the playing column's regions and
// colours, and the labels of held and sounding notes.
#include <gtest/gtest.h>

#include <cstring>

#include "EditorFixture.h"
#include "RecordingContext.h"
#include "arp/ArpParams.h"
#include "arp/DisplayState.h"
#include "arp/PatternEdit.h"

namespace {

struct GridDrawing : ::testing::Test {
    OpenEditor e;
    PatternEdit& grid = *dynamic_cast<PatternEdit*>(e.frame->children.at(0).get());
    RecordingContext context;
    const float ax = 10, ay = 10;

    GridDrawing() {
        for (int32_t i = 0; i < 32; ++i) {
            e.host.setParam(ArpParams::kSeq + i, 0.5f / 256);
            e.host.setParam(ArpParams::kTie + i, 0.5f / 256);
        }
        e.host.setParam(ArpParams::kSteps, 31.5f / 32);
        e.frame->draw(context);  // makes the fonts
    }
    ~GridDrawing() override { e.frame->releaseResources(); }

    void show(const DisplayState& state) {
        e.frame->tick();  // the editor takes what was published before
        ASSERT_TRUE(e.editor.publishData(&state));
        e.frame->tick();
        context.drawn.clear();
        grid.draw(context);
    }
    // The note cell of `slot` and `row`, told from the tie connectors and the
    // grid overlay drawn at the same place by its texture row.
    const RecordingContext::Drawn* cell(int slot, int row) const {
        for (const auto& d : context.drawn)
            if (d.quad.x0 == ax + 32 + 16 * slot && d.quad.y0 == ay + 16 * (7 - row) && d.quad.x1 - d.quad.x0 == 16 &&
                d.quad.v0 < 32)
                return &d;
        return nullptr;
    }
    std::vector<DXBlit::Quad> inColour(uint32_t colour) const {
        std::vector<DXBlit::Quad> found;
        for (const auto& d : context.drawn)
            if (d.quad.colour == colour) found.push_back(d.quad);
        return found;
    }
};

DisplayState nothingHeld(uint8_t currentStep) {
    DisplayState state;
    std::memset(&state, 0xFF, sizeof state);
    state.currentStep = currentStep;
    state.valid = 1;
    return state;
}

}  // namespace

TEST_F(GridDrawing, ThePlayingColumnUsesTheHighlightedRegionsAndTheLighterColour) {
    e.host.setParam(ArpParams::kSeq + 5, 1.5f / 256);  // row 0 of slot 5
    show(nothingHeld(5));
    for (int row = 0; row < 8; ++row) {
        SCOPED_TRACE(row);
        const auto* playing = cell(5, row);
        ASSERT_NE(playing, nullptr);
        EXPECT_EQ(playing->quad.u0, 16.0f);
        EXPECT_EQ(playing->quad.v0, row == 0 ? 16.0f : 0.0f);
        EXPECT_EQ(playing->quad.colour, 0xFFFFFFFEu);
        const auto* next = cell(6, row);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->quad.u0, 0.0f);
        EXPECT_EQ(next->quad.colour, 0xFF808080u);
        EXPECT_EQ(cell(4, row)->quad.colour, 0xFFFFFFFEu) << "every fourth column is lighter";
    }

    // Beyond the pattern's length a column is dark, playing or not.
    e.host.setParam(ArpParams::kSteps, 3.5f / 32);
    show(nothingHeld(5));
    EXPECT_EQ(cell(5, 1)->quad.u0, 16.0f);
    EXPECT_EQ(cell(5, 1)->quad.colour, 0xFF404040u);
}

TEST_F(GridDrawing, SoundingNotesAreLabelledInPinkAndHeldOnesInGrey) {
    EXPECT_EQ(PatternEdit::noteLabel(60), "C-5");
    EXPECT_EQ(PatternEdit::noteLabel(64), "E-5");
    EXPECT_EQ(PatternEdit::noteLabel(1), "C#0");
    EXPECT_EQ(PatternEdit::noteLabel(127), "G-10");

    DisplayState state = nothingHeld(0xFF);
    state.heldNotes[0] = 60;
    state.heldNotes[1] = 64;
    state.rowNotes[0] = 60;
    show(state);
    const auto sounding = inColour(0xFFFF88FF);
    const auto held = inColour(0xFF707070);
    ASSERT_FALSE(sounding.empty());
    ASSERT_FALSE(held.empty());
    // Right-aligned at the grid's left edge, on the baselines of rows 0 and 1.
    auto expectBeside = [&](const std::vector<DXBlit::Quad>& glyphs, float baseline) {
        float right = 0;
        for (const auto& q : glyphs) {
            EXPECT_LE(q.y1, baseline + 4);
            EXPECT_GE(q.y0, baseline - 16);
            right = std::max(right, q.x1);
        }
        EXPECT_NEAR(right, ax + 32, 2.0f);
    };
    expectBeside(sounding, ay + 124);
    expectBeside(held, ay + 108);
}

TEST_F(GridDrawing, NoLabelsOrHighlightBeforeTheEngineReports) {
    DisplayState unset{};
    show(unset);
    EXPECT_TRUE(inColour(0xFFFF88FF).empty());
    EXPECT_TRUE(inColour(0xFF707070).empty());
    for (int slot = 0; slot < 32; ++slot) EXPECT_EQ(cell(slot, 0)->quad.u0, 0.0f) << slot;
}
