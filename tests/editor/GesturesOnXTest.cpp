// Gestures on the knob and the menus of the editor, through XTest on the test
// display; effects are checked where the host sees them.
#include "EditorOnX.h"
#include "arp/ArpParams.h"

using namespace editor_on_x;

namespace {

// The gate knob's centre and the step-division menu, in editor pixels.
constexpr int kKnobX = 614, kKnobY = 80;
constexpr int kMenuX = 614, kMenuY = 146;

class GesturesOnX : public EditorOnX {};

}  // namespace

TEST_F(GesturesOnX, DraggingTheGateUpFromZeroClampsAtOneInOneGesture) {
    start(ArpParams::kGate, 0.0f);
    perform([](User& u) { u.drag(kKnobX, kKnobY, -410, 41); });
    EXPECT_EQ(host.param(ArpParams::kGate), 1.0f);
    EXPECT_EQ(host.beginEdits, gestures(ArpParams::kGate, 1));
    EXPECT_EQ(host.endEdits, gestures(ArpParams::kGate, 1));
}

TEST_F(GesturesOnX, ShiftOrControlSlowTheDragTenfold) {
    const struct {
        KeySym modifier;
        float expected;
    } cases[] = {{NoSymbol, 0.25f}, {XK_Shift_L, 0.025f}, {XK_Control_L, 0.025f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifier);
        start(ArpParams::kGate, 0.0f);
        perform([&](User& u) {
            if (c.modifier != NoSymbol) u.key(c.modifier, true);
            u.drag(kKnobX, kKnobY + 20, -100, 10);
            if (c.modifier != NoSymbol) u.key(c.modifier, false);
        });
        EXPECT_NEAR(host.param(ArpParams::kGate), c.expected, 1e-5f);
        EXPECT_EQ(host.beginEdits, gestures(ArpParams::kGate, 1));
    }
}

TEST_F(GesturesOnX, ADoubleClickResetsTheGateInAGestureOfItsOwn) {
    start(ArpParams::kGate, 0.9f);
    perform([](User& u) {
        u.move(kKnobX, kKnobY);
        u.click(kLeft);
        u.click(kLeft);
    });
    EXPECT_EQ(host.param(ArpParams::kGate), ArpParams::kDefaultGate);
    // The first press begins a drag of its own; the reset has its own pair.
    EXPECT_EQ(host.beginEdits, gestures(ArpParams::kGate, 2));
    EXPECT_EQ(host.endEdits, gestures(ArpParams::kGate, 2));
    ASSERT_FALSE(host.automations.empty());
    EXPECT_EQ(host.automations.back().index, ArpParams::kGate);
    EXPECT_EQ(host.automations.back().opt, ArpParams::kDefaultGate);
}

TEST_F(GesturesOnX, TheLearnMenuLearnsAControllerAndOffersToUnlearnIt) {
    PlugFrame* frame = editor.currentFrame();
    bool shown = false;
    perform([&](User& u) {
        u.move(kKnobX, kKnobY);
        u.click(kRight);
        shown = u.popupShown();
        u.press(XK_l);  // "MIDI &Learn"
    });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(frame->isLearning(ArpParams::kGate));

    host.controller(0, 21, 90);
    host.process(256);
    idle(5);
    EXPECT_FALSE(frame->isLearning(ArpParams::kGate));
    EXPECT_EQ(mappedController(*frame, ArpParams::kGate), 21);

    perform([&](User& u) {
        u.move(kKnobX + 3, kKnobY);
        u.click(kRight);
        shown = u.popupShown();
        u.press(XK_u);  // "MIDI &Unlearn (...)"
    });
    ASSERT_TRUE(shown);
    ASSERT_EQ(presenter.shown.size(), 2u);
    ASSERT_EQ(presenter.shown[1].size(), 4u);
    EXPECT_EQ(presenter.shown[1][3].text, "MIDI &Unlearn (chan:1, cc:21)");
    EXPECT_TRUE(presenter.shown[1][3].enabled);
    EXPECT_EQ(mappedController(*frame, ArpParams::kGate), -1);
}

TEST_F(GesturesOnX, AChoiceInTheStepDivisionMenuSetsTheParameter) {
    start(ArpParams::kStepDivision, 0.0f);
    bool shown = false;
    perform([&](User& u) {
        u.move(kMenuX, kMenuY);
        u.click(kLeft);
        shown = u.popupShown();
        for (int i = 0; i < 3; ++i) u.press(XK_Down);
        u.press(XK_Return);
    });
    ASSERT_TRUE(shown);
    ASSERT_FALSE(presenter.shown.empty());
    EXPECT_EQ(presenter.shown.back().at(2).text, "1/2");
    EXPECT_NEAR(host.param(ArpParams::kStepDivision), 2.0f / 12.0f, 1e-4f);
    EXPECT_EQ(host.dispatchText(vst::effGetParamDisplay, ArpParams::kStepDivision), "1/2");
    EXPECT_EQ(host.beginEdits, gestures(ArpParams::kStepDivision, 1));
    EXPECT_EQ(host.endEdits, gestures(ArpParams::kStepDivision, 1));
}

// The host destroys its window while a popup menu of the editor is open: the
// menu goes away, the editor closes once the handler that opened the menu
// has returned, and it opens again in a new window.
TEST_F(GesturesOnX, AHostWindowDestroyedUnderAnOpenMenuClosesTheEditorSafely) {
    bool shown = false;
    perform([&](User& u) {
        u.move(kKnobX, kKnobY);
        u.click(kRight);
        shown = u.popupShown();
        XDestroyWindow(u.display, parent);
        XSync(u.display, False);
    });
    parent = 0;
    ASSERT_TRUE(shown);
    EXPECT_FALSE(editor.isOpen());
    EXPECT_EQ(editor.window(), nullptr);
    EXPECT_EQ(presenter.shown.size(), 1u);
    host.dispatch(vst::effEditClose);

    parent = XCreateSimpleWindow(hostDisplay, DefaultRootWindow(hostDisplay), kParentX, kParentY, 674, 212, 0, 0, 0);
    XMapWindow(hostDisplay, parent);
    XSync(hostDisplay, False);
    EXPECT_EQ(host.dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    idle(10);
    EXPECT_TRUE(editor.isOpen());
    EXPECT_NE(editor.window()->drawingDevice(), nullptr);
}

// A host that closes the editor from inside a call the editor makes (here the
// begin-edit of a knob press) gets it closed as soon as the press is handled.
TEST_F(GesturesOnX, AHostClosingTheEditorFromACallbackClosesItAfterTheHandler) {
    host.onCall = [this](int32_t opcode, int32_t) {
        if (opcode == vst::audioMasterBeginEdit) host.dispatch(vst::effEditClose);
    };
    perform([](User& u) { u.drag(kKnobX, kKnobY, -20, 4); });
    host.onCall = nullptr;
    EXPECT_FALSE(editor.isOpen());
    EXPECT_EQ(host.beginEdits, gestures(ArpParams::kGate, 1));
    EXPECT_EQ(host.dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
    idle(10);
    EXPECT_TRUE(editor.isOpen());
}

// The frame's own menu on the logo in the bottom-right corner opens for a
// real click there, with any button; a click beside the logo opens nothing.
TEST_F(GesturesOnX, AClickOnTheLogoOpensTheDefaultsMenu) {
    const struct {
        int x, y;
        unsigned button;
        bool opens;
    } clicks[] = {
        {629, 197, kLeft, true}, {584, 182, kLeft, true}, {673, 211, kRight, true},
        {583, 197, kLeft, false}, {629, 181, kLeft, false},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(testing::Message() << "click at " << c.x << "," << c.y);
        presenter.shown.clear();
        bool shown = false;
        perform([&](User& u) {
            u.move(c.x, c.y);
            u.click(c.button);
            if (c.opens) {
                shown = u.popupShown();
                u.press(XK_Escape);
            }
        });
        EXPECT_EQ(shown, c.opens);
        ASSERT_EQ(presenter.shown.size(), c.opens ? 1u : 0u);
        if (!c.opens) continue;
        const MenuItems& items = presenter.shown[0];
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[0].text, "&Save defaults...");
        EXPECT_EQ(items[1].text, "&Load defaults...");
        EXPECT_EQ(items[2].text, "Load &factory defaults...");
        EXPECT_TRUE(items[3].separator);
        EXPECT_EQ(items[4].text, "Tonewright on the &web...");
        for (const size_t i : {0u, 1u, 2u, 4u}) EXPECT_TRUE(items[i].enabled) << i;
    }
}
