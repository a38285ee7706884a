// The parameter knob and menu driven by direct mouse calls on a frame with an
// inert window: values and edit gestures reaching the host, the learn menu,
// the value list and the knob's film-strip drawing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "PrintMouseButton.h"
#include "RecordingContext.h"
#include "ScriptedPresenter.h"
#include "nut/PlugKnob.h"
#include "nut/PlugKnobBase.h"
#include "nut/PlugMenu.h"
#include "platform/ChildWindow.h"
#include "plugcore/ControllerKey.h"

using namespace WispNUT;

namespace {

// Parameter indices the knob and menu below are bound to; `value`, `start` and the host's records
// are all looked up by these.
constexpr int32_t kStepDiv = 1, kGate = 2;
constexpr auto kLeft = platform::MouseButton::Left, kRight = platform::MouseButton::Right,
               kMiddle = platform::MouseButton::Middle;
constexpr int32_t kShift = platform::kShiftHeld, kControl = platform::kControlHeld;
constexpr int32_t kX = 100, kY = 50;

// Knob and menu are created with the frame as parent and are never deleted here; the frame, as a
// container, holds them for the fixture's life. The knob covers 80x80 pixels at (kX, kY) and the
// menu 120x16 at (kX, 150), with 13 entries.
struct Controls : ::testing::Test {
    OpenEditor e{false};
    ScriptedPresenter presenter;
    PlugKnob* knob = new PlugKnob(e.frame, e.frame, "gate", kGate, kX, kY, 80, 80);
    PlugMenu* menu = new PlugMenu(e.frame, e.frame, "stepdiv", kStepDiv, 13, kX, 150, 120, 16);

    // With the scripted presenter installed, each popup is recorded in `presenter.shown` and
    // answered with `presenter.choice` instead of being shown on screen.
    Controls() { e.editor.window()->setPopupPresenter(&presenter); }
    // Sets a value without a gesture and forgets what the host saw so far.
    void start(int32_t param, float value) {
        e.frame->setValue(param, value);
        e.host.beginEdits.clear();
        e.host.endEdits.clear();
    }
    float value(int32_t param) { return e.frame->getValue(param, nullptr); }
    // Each begun and each ended edit is recorded as the parameter's index, so `count` gestures on
    // one parameter are `count` copies of it in both lists.
    std::vector<int32_t> gestures(int32_t param, size_t count) const { return std::vector<int32_t>(count, param); }
    void expectGestures(int32_t param, size_t count) {
        EXPECT_EQ(e.host.beginEdits, gestures(param, count));
        EXPECT_EQ(e.host.endEdits, gestures(param, count));
    }
    std::string stepText(int32_t step) {
        char text[IPlugData::kTextSize] = {};
        e.frame->getStepText(kStepDiv, step, 13, text);
        return text;
    }
    // Only valid after at least one popup has been recorded; `back()` on an empty list is
    // undefined.
    const MenuItems& lastMenu() { return presenter.shown.back().items; }
};

// The four learn items as both controls append them: reset with the default's text, a separator,
// learn, and unlearn, which is enabled only when a controller is mapped.
void expectLearnItems(const MenuItem* items, const std::string& reset, const std::string& unlearn, bool mapped) {
    EXPECT_EQ(items[0].text, "&Reset to default (" + reset + ")");
    EXPECT_EQ(items[0].id, LearnMenuId::kReset);
    EXPECT_TRUE(items[0].enabled);
    EXPECT_TRUE(items[1].separator);
    EXPECT_EQ(items[2].text, "MIDI &Learn");
    EXPECT_EQ(items[2].id, LearnMenuId::kLearn);
    EXPECT_TRUE(items[2].enabled);
    EXPECT_EQ(items[3].text, unlearn);
    EXPECT_EQ(items[3].id, LearnMenuId::kUnlearn);
    EXPECT_EQ(items[3].enabled, mapped);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(items[i].checked);
}

}  // namespace

// 400 pixels upward sweep the whole range; Shift or Control make that 4000. For example, {200, 0}
// then {200, kShift} gives 200/400 + 200/4000 = 0.55, and 500 pixels down from 0.1 clamps at 0.
TEST_F(Controls, KnobDragSweepsFourHundredPixelsTenTimesSlowerWithAModifier) {
    struct Move {
        int32_t pixels, mods;
    };
    struct Drag {
        float from;
        std::vector<Move> moves;
        float expected;
    };
    const Drag drags[] = {
        {0.0f, {{401, 0}}, 1.0f},
        {0.0f, {{401, 0}, {50, 0}, {1, kShift}}, 1.0f},
        {0.0f, {{400, kShift}}, 0.1f},
        {0.0f, {{400, kControl}}, 0.1f},
        {0.0f, {{200, 0}, {200, kShift}}, 0.55f},
        {0.5f, {{-100, 0}}, 0.25f},
        {0.1f, {{-500, 0}}, 0.0f},
    };
    for (const Drag& drag : drags) {
        start(kGate, drag.from);
        // Upward movement is a smaller y, so each move subtracts its pixels.
        int32_t y = 40;
        EXPECT_TRUE(knob->mouseDown(40, y, kLeft, 0));
        EXPECT_TRUE(knob->dragging);
        for (const Move& move : drag.moves) {
            y -= move.pixels;
            EXPECT_TRUE(knob->mouseMove(40, y, move.mods));
        }
        EXPECT_TRUE(knob->mouseUp(40, y, kLeft, 0));
        EXPECT_FALSE(knob->dragging);
        EXPECT_FLOAT_EQ(value(kGate), drag.expected) << drag.from << " " << drag.moves.size();
        EXPECT_FLOAT_EQ(e.host.param(kGate), drag.expected);
        // Each drag is one gesture however many moves it has, because `start` cleared the lists
        // first.
        expectGestures(kGate, 1);
    }
    // After the last drag, from 0.1 down 500 pixels, exact equality shows a clamp to 0 rather than
    // a small rounding residue.
    EXPECT_EQ(value(kGate), 0.0f);  // clamped exactly
}

// 400 single-pixel moves from y=500 to y=100 each add 1/400 in float. The result equals the same
// float sum, just under 1, so the knob adds per-move increments rather than recomputing from where
// the drag began.
TEST_F(Controls, KnobDragInOnePixelStepsAddsUpInSinglePrecision) {
    start(kGate, 0.0f);
    knob->mouseDown(40, 500, kLeft, 0);
    float sum = 0.0f;
    for (int32_t y = 499; y >= 100; --y) {
        knob->mouseMove(40, y, 0);
        sum += 1.0f / 400.0f;
        knob->mouseMove(40, y, 0);  // no movement, no change
    }
    knob->mouseUp(40, 100, kLeft, 0);
    EXPECT_EQ(value(kGate), sum);
    EXPECT_LT(value(kGate), 1.0f);
    EXPECT_GT(value(kGate), 0.999f);
    expectGestures(kGate, 1);
}

// Past either end of the range the knob stays put, and so does the host.
TEST_F(Controls, KnobSendsTheHostNothingWhileItsValueStaysAtAnEnd) {
    // Starting at 0.95, the 10-pixel steps (0.025 each) reach 1 after two moves; the remaining
    // moves and the wheel can only push past the top.
    start(kGate, 0.95f);
    e.host.automations.clear();
    knob->mouseDown(40, 500, kLeft, 0);
    for (int32_t y = 490; y >= 100; y -= 10) knob->mouseMove(40, y, 0);
    knob->mouseWheel(40, 100, 1.0f, 0);
    knob->mouseUp(40, 100, kLeft, 0);
    EXPECT_EQ(value(kGate), 1.0f);
    const auto& sent = e.host.automations;
    ASSERT_FALSE(sent.empty());
    // Strictly rising values mean that no value, 1.0 included, is sent to the host twice.
    for (size_t i = 1; i < sent.size(); ++i) EXPECT_LT(sent[i - 1].opt, sent[i].opt) << i;
    EXPECT_EQ(sent.back().index, kGate);
    EXPECT_EQ(sent.back().opt, 1.0f);
    expectGestures(kGate, 1);

    // Once at the top, wheel turns with or without a modifier send no automation and open no new
    // gesture.
    const size_t atTheTop = sent.size();
    knob->mouseWheel(40, 100, 1.0f, 0);
    knob->mouseWheel(40, 100, 1.0f, kShift);
    EXPECT_EQ(sent.size(), atTheTop);
    expectGestures(kGate, 1);
}

// Right-clicking during a drag sets 0.5 and ends the drag without showing the learn menu. The
// later left release adds no second gesture.
TEST_F(Controls, RightClickDuringADragSetsTheMiddleAndEndsTheDrag) {
    start(kGate, 0.0f);
    knob->mouseDown(40, 40, kLeft, 0);
    knob->mouseMove(40, 0, 0);
    EXPECT_TRUE(knob->mouseDown(40, 0, kRight, 0));
    EXPECT_FALSE(knob->dragging);
    EXPECT_EQ(value(kGate), 0.5f);
    EXPECT_TRUE(presenter.shown.empty());
    knob->mouseUp(40, 0, kLeft, 0);
    expectGestures(kGate, 1);
}

// A click without movement is still one gesture, and the double-click's reset is a second one.
// Right double-clicks and middle presses are handled but begin no edit.
TEST_F(Controls, DoubleClickResetsWithItsOwnGesture) {
    start(kGate, 0.9f);
    knob->mouseDown(40, 40, kLeft, 0);
    knob->mouseUp(40, 40, kLeft, 0);
    EXPECT_TRUE(knob->doubleClick(40, 40, kLeft, 0));
    EXPECT_FLOAT_EQ(e.host.param(kGate), e.arp.params()[kGate].defaultValue);
    expectGestures(kGate, 2);
    EXPECT_TRUE(knob->doubleClick(40, 40, kRight, 0));
    EXPECT_TRUE(knob->mouseDown(40, 40, kMiddle, 0));
    expectGestures(kGate, 2);
}

// One wheel unit is 1/20 of the range, or 1/200 with Shift or Control. For example, 0.5 with -2
// gives 0.4, and 0.98 with +1 clamps at 1.
TEST_F(Controls, KnobWheelMovesATwentiethOrATwoHundredthOfTheRange) {
    struct Wheel {
        float from, delta;
        int32_t mods;
        float expected;
    };
    const Wheel wheels[] = {
        {0.5f, 1.0f, 0, 0.55f},    {0.5f, -2.0f, 0, 0.4f},       {0.5f, 1.0f, kShift, 0.505f},
        {0.5f, -1.0f, kControl, 0.495f}, {0.98f, 1.0f, 0, 1.0f}, {0.02f, -1.0f, 0, 0.0f},
    };
    for (const Wheel& wheel : wheels) {
        start(kGate, wheel.from);
        EXPECT_TRUE(knob->mouseWheel(40, 40, wheel.delta, wheel.mods));
        EXPECT_FLOAT_EQ(value(kGate), wheel.expected) << wheel.from << " " << wheel.delta;
        expectGestures(kGate, 1);
    }
    // A wheel turn during a drag joins the drag's gesture: 0.5 + 2/20 = 0.6, then 40 pixels up add
    // 0.1, giving 0.7, all in one gesture.
    start(kGate, 0.5f);
    knob->mouseDown(40, 40, kLeft, 0);
    knob->mouseWheel(40, 40, 2.0f, 0);
    knob->mouseMove(40, 0, 0);  // the drag goes on from the wheel's value
    knob->mouseUp(40, 0, kLeft, 0);
    EXPECT_FLOAT_EQ(value(kGate), 0.7f);
    expectGestures(kGate, 1);
}

// A point is inside only when it is closer than 32 to (40, 40). (71, 40) at 31 is in and (72, 40)
// at 32 is out; (62, 62) at about 31.1 is in and (63, 63) at about 32.5 is out. `childAt` agrees
// in frame coordinates.
TEST_F(Controls, KnobIsHitWithinADiscOfRadius32) {
    struct Point {
        int32_t x, y;
        bool inside;
    };
    const Point points[] = {{40, 40, true}, {71, 40, true}, {72, 40, false}, {40, 8, false},
                            {40, 9, true},  {62, 62, true}, {63, 63, false}, {0, 0, false}};
    for (const Point& p : points) {
        EXPECT_EQ(knob->hitTest(p.x, p.y), p.inside) << p.x << "," << p.y;
        EXPECT_EQ(e.frame->childAt(kX + p.x, kY + p.y) == knob, p.inside) << p.x << "," << p.y;
    }
}

// The learn menu opens left-aligned at the knob's left edge, 12 pixels above its bottom.
TEST_F(Controls, KnobLearnMenuLearnsShowsTheMappingAndUnlearns) {
    EXPECT_TRUE(knob->mouseDown(10, 10, kRight, 0));
    ASSERT_EQ(presenter.shown.size(), 1u);
    EXPECT_EQ(presenter.shown[0].x, kX);
    EXPECT_EQ(presenter.shown[0].y, kY + 80 - 12);
    EXPECT_EQ(presenter.shown[0].align, MenuAlign::LeftEdge);
    ASSERT_EQ(lastMenu().size(), 4u);
    expectLearnItems(lastMenu().data(), "50 %", "MIDI &Unlearn", false);

    presenter.choice = LearnMenuId::kLearn;
    knob->mouseDown(10, 10, kRight, 0);
    EXPECT_TRUE(e.frame->isLearning(kGate));
    e.host.start();
    // Controller 74 on channel 0 completes the learn only once `process` runs, not when the event
    // is queued.
    e.host.controller(0, 74, 64);
    e.host.process(64);
    EXPECT_FALSE(e.frame->isLearning(kGate));
    EXPECT_EQ(e.arp.mappingOf(kGate), ControllerKey::fromController(74));
    EXPECT_EQ(mappedController(*e.frame, kGate), 74);

    // The menu is built before the choice is applied, so it still shows the mapping (channel shown
    // from 1) with unlearn enabled; after the choice the mapping is gone.
    presenter.choice = LearnMenuId::kUnlearn;
    knob->mouseDown(10, 10, kRight, 0);
    expectLearnItems(lastMenu().data(), "50 %", "MIDI &Unlearn (chan:1, cc:74)", true);
    EXPECT_EQ(mappedController(*e.frame, kGate), -1);

    start(kGate, 0.9f);
    presenter.choice = LearnMenuId::kReset;
    knob->mouseDown(10, 10, kRight, 0);
    EXPECT_FLOAT_EQ(e.host.param(kGate), e.arp.params()[kGate].defaultValue);
    expectGestures(kGate, 1);
}

// Any button pressed on either control drops a pending learn, and so does the reset command.
TEST_F(Controls, AClickOrAResetCancelsAPendingLearn) {
    for (platform::MouseButton button : {kLeft, kRight, kMiddle}) {
        e.frame->startLearn(kGate);
        knob->mouseDown(40, 40, button, 0);
        knob->mouseUp(40, 40, button, 0);
        EXPECT_FALSE(e.frame->isLearning(kGate)) << button;
        e.frame->startLearn(kStepDiv);
        menu->mouseDown(5, 5, button, 0);
        EXPECT_FALSE(e.frame->isLearning(kStepDiv)) << button;
    }
    e.frame->startLearn(kGate);
    knob->menuCommand(LearnMenuId::kReset);
    EXPECT_FALSE(e.frame->isLearning(kGate));
}

// Each control's leave clears its own hover. A move over the control sets it.
TEST_F(Controls, HoverFollowsThePointer) {
    for (Control* control : {static_cast<Control*>(knob), static_cast<Control*>(menu)}) {
        EXPECT_TRUE(control->mouseMove(5, 5, 0));
        control->mouseLeave();
    }
    EXPECT_FALSE(knob->hover);
    EXPECT_FALSE(menu->hover);
    knob->mouseMove(40, 40, 0);
    menu->mouseMove(5, 5, 0);
    EXPECT_TRUE(knob->hover);
    EXPECT_TRUE(menu->hover);
    knob->mouseDown(40, 40, kLeft, 0);
    knob->mouseMove(40, 30, 0);  // a drag step leaves the hover as it was
    EXPECT_TRUE(knob->hover);
    knob->mouseUp(40, 30, kLeft, 0);
}

// A root container with no parent owns the knob. Clearing its children destroys the knob mid-drag,
// and that destruction must end the open gesture.
TEST_F(Controls, KnobDestroyedWhileDraggingClosesItsGesture) {
    Container root(nullptr, 0, 0, 200, 200);
    new PlugKnob(&root, e.frame, "gate", kGate, 0, 0, 80, 80);
    start(kGate, 0.0f);
    root.children.front()->mouseDown(40, 40, kLeft, 0);
    EXPECT_TRUE(e.host.endEdits.empty());
    root.children.clear();
    expectGestures(kGate, 1);
}

TEST_F(Controls, MenuListsTheEntriesWithTheCurrentOneCheckedThenTheLearnItems) {
    start(kStepDiv, 0.654f);  // 13 x 0.654 = 8.5: entry 8
    // Left and right presses both open the value list. The middle press is handled but shows
    // nothing, hence two popups.
    for (platform::MouseButton button : {kLeft, kRight}) EXPECT_TRUE(menu->mouseDown(5, 5, button, 0));
    EXPECT_TRUE(menu->mouseDown(5, 5, kMiddle, 0));
    ASSERT_EQ(presenter.shown.size(), 2u);
    EXPECT_EQ(presenter.shown[0].x, kX);
    // The list opens one pixel below the menu's bottom edge (150 + 16).
    EXPECT_EQ(presenter.shown[0].y, 150 + 16 + 1);
    EXPECT_EQ(presenter.shown[0].align, MenuAlign::LeftEdge);
    const MenuItems& items = lastMenu();
    // 13 entries, a separator, then the four learn items.
    ASSERT_EQ(items.size(), 13u + 1u + 4u);
    for (int32_t i = 0; i < 13; ++i) {
        EXPECT_EQ(items[i].text, stepText(i));
        // Entry ids are offset by `kFirstFree` so they cannot collide with the learn ids.
        EXPECT_EQ(items[i].id, i + LearnMenuId::kFirstFree);
        EXPECT_TRUE(items[i].enabled);
        EXPECT_EQ(items[i].checked, i == 8) << i;
    }
    EXPECT_TRUE(items[13].separator);
    expectLearnItems(&items[14], "1/16", "MIDI &Unlearn", false);

    // Made without a name, this menu lists only its 13 entries, with no learn items.
    auto* bare = new PlugMenu(e.frame, e.frame, nullptr, kStepDiv, 13, 0, 0, 50, 16);
    bare->mouseDown(5, 5, kLeft, 0);
    EXPECT_EQ(lastMenu().size(), 13u);
}

// Entry n of 13 sets n/12, so entries 0 and 12 reach the ends. `entryOf` maps the host's value
// back to the same entry.
TEST_F(Controls, MenuChoiceSetsTheEntryValueInItsOwnGesture) {
    for (int32_t entry : {0, 5, 12}) {
        start(kStepDiv, 0.3f);
        presenter.choice = entry + LearnMenuId::kFirstFree;
        menu->mouseDown(5, 5, kLeft, 0);
        EXPECT_FLOAT_EQ(value(kStepDiv), static_cast<float>(entry / 12.0)) << entry;
        EXPECT_EQ(menu->entryOf(e.host.param(kStepDiv)), static_cast<uint32_t>(entry));
        expectGestures(kStepDiv, 1);
    }
    presenter.choice = LearnMenuId::kLearn;
    menu->mouseDown(5, 5, kLeft, 0);
    EXPECT_TRUE(e.frame->isLearning(kStepDiv));
}

TEST_F(Controls, MenuWheelStepsThroughTheEntries) {
    struct Wheel {
        float from, delta, expected;
        size_t gestures;
    };
    // At 0.654, entry 8, a wheel step down goes to entry 9 and a step up to entry 7, while
    // half-steps change nothing and send nothing. At an end a whole step still sends a gesture and
    // an automation. 0.95 is entry 12, and stepping past it lands on 12/12.
    const Wheel wheels[] = {
        {0.654f, -1.0f, 9.0f / 12.0f, 1}, {0.654f, 1.0f, 7.0f / 12.0f, 1}, {0.654f, 0.5f, 0.654f, 0},
        {0.654f, -0.5f, 0.654f, 0},       {0.0f, 1.0f, 0.0f, 1},             {1.0f, -3.0f, 1.0f, 1},
        {0.95f, -1.0f, 1.0f, 1},
    };
    for (const Wheel& wheel : wheels) {
        start(kStepDiv, wheel.from);
        const size_t automations = e.host.automations.size();
        EXPECT_TRUE(menu->mouseWheel(5, 5, wheel.delta, 0));
        EXPECT_FLOAT_EQ(value(kStepDiv), wheel.expected) << wheel.from << " " << wheel.delta;
        expectGestures(kStepDiv, wheel.gestures);
        EXPECT_EQ(e.host.automations.size() > automations, wheel.gestures > 0) << wheel.from << " " << wheel.delta;
    }
}

// The frame index is value x 95, and its fraction is the weight of the next frame. Frames are 40
// pixels square, eight to a row: at 0.5, f = 47.5, so frame 47 is at (280, 200), frame 48 at (0,
// 240), and alpha is 0x7F. Hover raises the tint from E0E0E0 to white.
TEST_F(Controls, KnobShowsTheFilmStripFrameOfItsValueCrossFadedToTheNext) {
    struct Frame {
        float value;
        bool hover;
        float u, v, s, t;
        uint32_t colour;
    };
    const Frame frames[] = {
        {0.0f, false, 0, 0, 40, 0, 0x00E0E0E0},
        {0.5f, false, 280, 200, 0, 240, 0x7FE0E0E0},   // f = 47.5
        {0.25f, true, 280, 80, 0, 120, 0xBFFFFFFF},    // f = 23.75
        {1.0f, false, 280, 440, 0, 480, 0x00E0E0E0},   // frame 95, weight 0
    };
    RecordingContext context;
    // The whole frame is drawn once first; its resources are released at the end.
    e.frame->draw(context);
    for (const Frame& frame : frames) {
        start(kGate, frame.value);
        knob->hover = frame.hover;
        context.drawn.clear();
        knob->draw(context);
        // The first two recorded draws are checked: the plate from the common texture, then the
        // film strip.
        ASSERT_GT(context.drawn.size(), 2u);
        const auto& plate = context.drawn[0];
        EXPECT_EQ(plate.texture0, e.frame->getCommonTexture());
        EXPECT_EQ(plate.blend, DXBlit::Blend::Premultiplied);
        EXPECT_EQ(plate.combine, DXBlit::Combine::CrossFade);
        EXPECT_EQ(plate.quad.x0, kX);
        EXPECT_EQ(plate.quad.y0, kY - 4);
        EXPECT_EQ(plate.quad.x1, kX + 80);
        EXPECT_EQ(plate.quad.y1, kY + 76);
        EXPECT_EQ(plate.quad.u1, 80);
        EXPECT_EQ(plate.quad.t1, 80);
        EXPECT_EQ(plate.quad.colour, 0xFFFFFFFFu);

        const auto& strip = context.drawn[1];
        EXPECT_EQ(strip.texture0, e.frame->getKnobTexture(context));
        EXPECT_EQ(strip.blend, DXBlit::Blend::Premultiplied);
        EXPECT_EQ(strip.combine, DXBlit::Combine::CrossFade);
        EXPECT_EQ(strip.quad.x0, kX + 20);
        EXPECT_EQ(strip.quad.y0, kY + 16);
        EXPECT_EQ(strip.quad.x1, kX + 60);
        EXPECT_EQ(strip.quad.y1, kY + 56);
        EXPECT_EQ(strip.quad.u0, frame.u) << frame.value;
        EXPECT_EQ(strip.quad.v0, frame.v) << frame.value;
        EXPECT_EQ(strip.quad.u1, frame.u + 40);
        EXPECT_EQ(strip.quad.v1, frame.v + 40);
        EXPECT_EQ(strip.quad.s0, frame.s) << frame.value;
        EXPECT_EQ(strip.quad.t0, frame.t) << frame.value;
        EXPECT_EQ(strip.quad.s1, frame.s + 40);
        EXPECT_EQ(strip.quad.t1, frame.t + 40);
        EXPECT_EQ(strip.quad.colour, frame.colour) << frame.value;
    }
    e.frame->releaseResources();
}

TEST_F(Controls, MenuTextColoursFollowItsState) {
    RecordingContext context;
    e.frame->draw(context);
    // The label colour is the frame's colour made opaque. The menu draws it, then white text;
    // while learning everything is white, and while its list is open only the label colour is
    // used.
    const uint32_t label = 0xFF000000 | e.frame->getColour();
    const auto colours = [&] {
        context.drawn.clear();
        menu->draw(context);
        std::vector<uint32_t> seen;
        for (const auto& d : context.drawn)
            if (seen.empty() || seen.back() != d.quad.colour) seen.push_back(d.quad.colour);
        return seen;
    };
    EXPECT_EQ(colours(), (std::vector<uint32_t>{label, 0xFFFFFFFF}));
    e.frame->startLearn(kStepDiv);
    EXPECT_EQ(colours(), std::vector<uint32_t>{0xFFFFFFFF});
    e.frame->cancelLearn();
    menu->mouseDown(5, 5, kLeft, 0);  // dismissed, but the menu counts as open until the capture changes
    ASSERT_TRUE(e.frame->isMenuOpenFor(menu));
    EXPECT_EQ(colours(), std::vector<uint32_t>{label});
    e.frame->releaseResources();
}
