// The arpeggiator's editor as its builder lays it out, and its menus acting
// on the engine.
#include <gtest/gtest.h>

#include <string>

#include "EditorFixture.h"
#include "ScriptedPresenter.h"
#include "arp/ArpParams.h"
#include "arp/PatternEdit.h"
#include "nut/PlugKnob.h"
#include "nut/PlugMenu.h"

using namespace WispNUT;

namespace {

// An open editor whose window shows popups through a scripted presenter, so a menu returns a
// chosen entry without user input.
struct ArpLayout : ::testing::Test {
    OpenEditor e;
    ScriptedPresenter presenter;

    ArpLayout() { e.editor.window()->setPopupPresenter(&presenter); }

    template <typename T>
    T* child(size_t index) {
        // Gives null when the child has another type, which expectRect then fails on.
        return dynamic_cast<T*>(e.frame->children.at(index).get());
    }
    // Picks the menu's last entry by a left click in its middle.
    void chooseLastEntry(PlugMenu* menu) {
        // The last entry is steps - 1; for example, 12 for the 13-entry step-division menu.
        presenter.choiceIndex = static_cast<int32_t>(menu->steps) - 1;
        const int32_t x = menu->x + static_cast<int32_t>(menu->width / 2);
        const int32_t y = menu->y + static_cast<int32_t>(menu->height / 2);
        // A press and release at the menu's centre make the click that opens it.
        e.frame->mouseDown(x, y, platform::MouseButton::Left, 0);
        e.frame->mouseUp(x, y, platform::MouseButton::Left, 0);
    }
    std::string text(int32_t param) {
        char value[IPlugData::kTextSize] = {};
        e.frame->getValue(param, value);
        return value;
    }
};

// A failed ASSERT returns only from this helper, skipping the remaining checks while the test goes
// on.
void expectRect(const Control* control, int32_t x, int32_t y, uint32_t width, uint32_t height) {
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->x, x);
    EXPECT_EQ(control->y, y);
    EXPECT_EQ(control->width, width);
    EXPECT_EQ(control->height, height);
}

}  // namespace

TEST_F(ArpLayout, GridThenKnobAndMenusInTheRightColumnBoundToTheirParameters) {
    ASSERT_EQ(e.frame->children.size(), 4u);
    auto* grid = child<PatternEdit>(0);
    expectRect(grid, 10, 10, 544, 192);
    EXPECT_EQ(grid->baseParam, ArpParams::kSteps);
    EXPECT_EQ(grid->dataOffset, 0);

    auto* gate = child<PlugKnob>(1);
    expectRect(gate, 574, 40, 80, 80);
    EXPECT_STREQ(gate->label, "gate");
    EXPECT_EQ(gate->param, 2u);

    const struct {
        size_t index;
        int32_t y;
        const char* label;
        uint32_t param, steps;
    } menus[] = {{2, 20, "pattern", 0, 16}, {3, 140, "stepdiv", 1, 13}};
    for (const auto& m : menus) {
        SCOPED_TRACE(m.label);
        auto* menu = child<PlugMenu>(m.index);
        expectRect(menu, 574, m.y, 80, 12);
        EXPECT_STREQ(menu->label, m.label);
        EXPECT_EQ(menu->param, m.param);
        EXPECT_EQ(menu->steps, m.steps);
        EXPECT_FALSE(menu->leftAligned);
        EXPECT_EQ(menu->colour, 0xDD77DDu);
    }
    // Parameter 2 at its starting value displays as 50 %.
    EXPECT_EQ(text(2), "50 %");
}

// The last of 13 entries writes the top of the range, 1.0, which displays as 1/64.
TEST_F(ArpLayout, LastStepDivisionEntryWritesOneAndSelectsTheFinestDivision) {
    chooseLastEntry(child<PlugMenu>(3));
    EXPECT_EQ(presenter.shown.back().items.at(12).text, "1/64");
    EXPECT_EQ(e.host.param(ArpParams::kStepDivision), 1.0f);
    EXPECT_EQ(text(ArpParams::kStepDivision), "1/64");
}

// Choosing the last pattern sets the selection to 1.0 at once, but the switch to program 15
// happens only in the next processed block, and gate and division carry over.
TEST_F(ArpLayout, LastPatternEntrySwitchesProgramAtTheNextBlockKeepingGateAndDivision) {
    e.host.start();
    e.host.setParam(ArpParams::kGate, 0.25f);
    e.host.setParam(ArpParams::kStepDivision, 0.5f);
    // Read back after setting, so the comparison uses the stored values rather than the ones
    // passed in.
    const float gate = e.host.param(ArpParams::kGate);
    const float division = e.host.param(ArpParams::kStepDivision);

    chooseLastEntry(child<PlugMenu>(2));
    EXPECT_EQ(e.host.param(ArpParams::kPatternSelect), 1.0f);
    EXPECT_EQ(e.host.dispatch(vst::effGetProgram), 0);
    e.host.process(256);
    EXPECT_EQ(e.host.dispatch(vst::effGetProgram), 15);
    EXPECT_EQ(e.host.param(ArpParams::kGate), gate);
    EXPECT_EQ(e.host.param(ArpParams::kStepDivision), division);
    e.frame->tick();
    EXPECT_EQ(text(ArpParams::kGate), "25 %");
}
