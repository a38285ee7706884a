// The editor opened through the module's dispatcher inside a host window on
// the test display, with a user's pointer and keys synthesised through XTest
// on a thread of their own while the host idles the editor, as a person would
// act while a popup menu's loop runs inside an idle call. Effects are checked
// where the host sees them.
#include <gtest/gtest.h>

#include "XInputReset.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "EditorFixture.h"
#include "arp/ArpParams.h"
#include "nut/PopupMenu.h"
#include "plugcore/ControllerKey.h"
#include "platform/x11/XDisplay.h"

using namespace WispNUT;
using namespace std::chrono_literals;

namespace {

constexpr int kParentX = 300, kParentY = 500;
// The gate knob's centre and the step-division menu, in editor pixels.
constexpr int kKnobX = 614, kKnobY = 80;
constexpr int kMenuX = 614, kMenuY = 146;
constexpr unsigned kLeft = 1, kRight = 3;

// The user's side: its own connection, used only by the gesture's thread.
struct User {
    Display* display;

    void move(int x, int y) {
        XTestFakeMotionEvent(display, -1, kParentX + x, kParentY + y, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(5ms);
    }
    void button(unsigned number, bool down) {
        XTestFakeButtonEvent(display, number, down ? True : False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(5ms);
    }
    void click(unsigned number) {
        button(number, true);
        button(number, false);
    }
    void key(KeySym symbol, bool down) {
        XTestFakeKeyEvent(display, XKeysymToKeycode(display, symbol), down ? True : False, CurrentTime);
        XSync(display, False);
        std::this_thread::sleep_for(5ms);
    }
    void press(KeySym symbol) {
        key(symbol, true);
        key(symbol, false);
    }
    // A vertical drag from (x, y) by `dy` in `steps` moves.
    void drag(int x, int y, int dy, int steps) {
        move(x, y);
        button(kLeft, true);
        for (int i = 1; i <= steps; ++i) move(x, y + dy * i / steps);
        button(kLeft, false);
    }
    // Waits until a popup (an override-redirect top-level window) is shown.
    bool popupShown() {
        for (int attempt = 0; attempt < 500; ++attempt) {
            Window root = 0, parent = 0, *children = nullptr;
            unsigned count = 0;
            bool found = false;
            if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
                for (unsigned i = 0; i < count && !found; ++i) {
                    XWindowAttributes a;
                    found = XGetWindowAttributes(display, children[i], &a) && a.override_redirect &&
                            a.map_state == IsViewable;
                }
                if (children) XFree(children);
            }
            if (found) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
};

// Shows the real popup menu and keeps the items it was given.
struct RecordingPresenter : IPopupPresenter {
    std::optional<int32_t> present(Winwrapper& owner, const MenuItems& items, int32_t x, int32_t y,
                                   int32_t align) override {
        shown.push_back(items);
        return PopupMenu::shared().present(owner, items, x, y, align);
    }
    std::vector<MenuItems> shown;
};

class GesturesOnX : public ::testing::Test {
protected:
    TestHost host;
    PlugEditVST& editor = editorOf(host.effect());
    Display* hostDisplay = platform::openDisplay();
    Display* userDisplay = platform::openDisplay();
    User user{userDisplay};
    Window parent = 0;
    RecordingPresenter presenter;

    void SetUp() override {
        if (!hostDisplay || !userDisplay) GTEST_SKIP() << "no X display";
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(userDisplay, &event, &error, &major, &minor)) GTEST_SKIP() << "no XTest";
        releaseXInput(userDisplay);
        user.move(-200, -200);
        parent = XCreateSimpleWindow(hostDisplay, DefaultRootWindow(hostDisplay), kParentX, kParentY, 674, 212, 0,
                                     0, 0);
        XMapWindow(hostDisplay, parent);
        XSync(hostDisplay, False);
        host.start();
        ASSERT_EQ(host.dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
        editor.window()->setPopupPresenter(&presenter);
        idle(20);
    }
    void TearDown() override {
        host.dispatch(vst::effEditClose);
        if (userDisplay) {
            releaseXInput(userDisplay);
            XCloseDisplay(userDisplay);
        }
        if (hostDisplay) {
            if (parent) XDestroyWindow(hostDisplay, parent);
            XCloseDisplay(hostDisplay);
        }
    }

    void idle(int times) {
        for (int i = 0; i < times; ++i) {
            XSync(hostDisplay, False);
            if (Winwrapper* root = editor.window())
                XSync(static_cast<Display*>(root->nativeWindow()->native().connection), False);
            host.dispatch(vst::effEditIdle);
            std::this_thread::sleep_for(2ms);
        }
    }
    // Plays `gesture` on the user's thread while the host keeps idling, then
    // lets the editor take in what is left.
    void perform(const std::function<void(User&)>& gesture) {
        std::atomic<bool> done{false};
        std::thread thread([&] {
            gesture(user);
            done = true;
        });
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!done && std::chrono::steady_clock::now() < deadline) idle(1);
        thread.join();
        idle(20);
        // Far enough in time and place that the next press is no double click.
        std::this_thread::sleep_for(550ms);
        user.move(-200, -200);
        idle(5);
    }
    // Starts from `value` with no edits recorded.
    void start(int32_t param, float value) {
        host.setParam(param, value);
        idle(5);
        host.beginEdits.clear();
        host.endEdits.clear();
        host.automations.clear();
    }
    std::vector<int32_t> gestures(int32_t param, size_t count) { return std::vector<int32_t>(count, param); }
};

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
    EXPECT_EQ(frame->getMapping(ArpParams::kGate), ControllerKey::fromController(21));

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
    EXPECT_EQ(frame->getMapping(ArpParams::kGate), -1);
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
