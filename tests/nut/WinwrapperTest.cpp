/*
 * Tests the Winwrapper root on a FakeChildWindow and a recording drawing device, both passed to
 * its constructor as factories. Tests drive it through events(), the ChildWindowEvents the root
 * handed to the fake window, as the system would, and read back what the fake window recorded. The
 * fixture resets the static flags of the fake window and device factory in SetUp, since they
 * outlive each test. Leaf controls log the calls only the root sends, Frame counts close and tick
 * calls, and ScriptedPresenter stands in for menu display by choosing an item at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "FakeChildWindow.h"
#include "MessageRecorder.h"
#include "RecordingContext.h"
#include "Recorders.h"
#include "blit/Exception.h"
#include "nut/IPopupPresenter.h"
#include "nut/WinMenu.h"
#include "nut/Winwrapper.h"

using namespace WispNUT;

namespace {

// A control that also records what only the root sends it.
struct Leaf : RecordingControl {
    using RecordingControl::RecordingControl;
    void captureLost() override { write("captureLost"); }
    void focusLost() override { write("focusLost"); }
    void keyDown(int32_t key) override { write("keyDown", key); }
    void charTyped(const char* text) override { write("charTyped", text); }
    void menuCommand(int32_t id) override { write("menuCommand", id); }
    // Sets the cursor while the press is being handled, so the cursor test can see which window
    // receives it.
    bool mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override {
        setCursorShape(cursorOnPress);
        return RecordingControl::mouseDown(x, y, button, mods);
    }
    platform::Cursor cursorOnPress = platform::Cursor::Hand;
};

// Shared with makeRecordingDevice and reset in SetUp; each creation attempt counts, failed ones
// too.
int devicesMade = 0;
bool failDevices = false;

struct DrawingDevice : RecordingContext {
    // The device deletes itself on release, so the root's release call ends its life.
    void release() override { delete this; }
};

DXBlit::Device* makeRecordingDevice(const platform::NativeWindow&) {
    ++devicesMade;
    // With failDevices set, every attempt throws after being counted.
    if (failDevices) throw DXBlit::Exception();
    return new DrawingDevice;
}

struct Frame : IFrameController, ITimerController {
    bool queryClose() override { return allowClose; }
    void windowClosed() override { ++closed; }
    void tick() override { ++ticks; }
    bool allowClose = true;
    int closed = 0;
    int ticks = 0;
};

struct ScriptedPresenter : IPopupPresenter {
    // Records the items, position, alignment and whether the owner reports the menu open for
    // expectedTarget during the showing, then, if a choice is set, sends it back through command
    // at once, as a picked item would.
    void present(Winwrapper& owner, const MenuItems& items, int32_t x, int32_t y, MenuAlign align) override {
        shown = items;
        at = {x, y};
        alignedBy = align;
        openWhileShown = owner.isMenuOpenFor(expectedTarget);
        if (choice) owner.command(*choice);
    }
    std::optional<int32_t> choice;
    MenuItems shown;
    std::vector<int32_t> at;
    MenuAlign alignedBy = MenuAlign::Centre;
    Control* expectedTarget = nullptr;
    bool openWhileShown = false;
};

struct Root : ::testing::Test {
    Log log;
    Frame frame;
    Winwrapper* root = nullptr;
    FakeChildWindow* window = nullptr;
    Leaf* a = nullptr;
    Leaf* b = nullptr;

    void SetUp() override {
        FakeChildWindow::refuseCreation = false;
        FakeChildWindow::timerWorks = true;
        devicesMade = 0;
        failDevices = false;
        // A 200 by 100 root with the fake window factory and the recording device factory.
        root = new Winwrapper(&frame, 0, 0, 200, 100, 0, &FakeChildWindow::make, &makeRecordingDevice);
        // Taken from the static right after construction, since the root's window was made by the
        // last factory call.
        window = FakeChildWindow::alive;
        // "a" covers x 10 to 59 and "b" 100 to 149, both at y 10 to 59.
        a = new Leaf(log, "a", root, 10, 10, 50, 50);
        b = new Leaf(log, "b", root, 100, 10, 50, 50);
    }
    // Tests that destroy the window set root to null first, so this delete does nothing for them.
    void TearDown() override { delete root; }
    platform::ChildWindowEvents& events() { return window->events; }
};

}  // namespace

TEST_F(Root, CaptureHandsOverWithExactlyOneCaptureLost) {
    root->setCapture(a);
    root->setCapture(b);
    root->setCapture(nullptr);
    // b's capture first makes a, the hover child, leave; the release's own
    // capture change then finds nobody.
    EXPECT_EQ(log, (Log{"a:captureLost", "a:mouseLeave", "b:captureLost"}));
    // Releasing the capture also released the fake window's system capture.
    EXPECT_FALSE(window->captured);
    root->setCapture(a);
    events().captureChanged();  // another window took the pointer
    events().captureChanged();
    // The first outside change takes the capture from "a" once; the second finds no captor and
    // sends nothing, so "a" has two captureLost lines in all.
    EXPECT_EQ(log.back(), "a:captureLost");
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:captureLost"), 2);
    EXPECT_FALSE(root->hasCapture(a));
}

// Hovering "a" first; once it holds the capture, points outside it still reach it, offset by its
// origin (10, 10): (150, 50) becomes (140, 40).
TEST_F(Root, CapturedControlGetsEventsWhereverThePointerIs) {
    events().mouseMove(20, 20, 0);
    root->setCapture(a);
    EXPECT_TRUE(root->hasCapture(a));
    log.clear();
    events().mouseMove(150, 50, 1);
    events().mouseMove(-30, -5, 0);
    events().mouseUp(0, 0, platform::MouseButton::Left, 2);
    EXPECT_EQ(log, (Log{"a:mouseMove(140,40,1)", "a:mouseMove(-40,-15,0)", "a:mouseUp(-10,-10,left,2)"}));
}

// "deep" sits at box-local (10, 5), window (10, 75); (15, 80) is box-local (15, 10) and deep-local
// (5, 5).
TEST_F(Root, TakingTheCaptureMakesTheCaptorTheHoverChild) {
    auto* box = new RecordingContainer(log, "box", root, 0, 70, 200, 30);
    auto* deep = new Leaf(log, "deep", box, 10, 5, 20, 20);
    events().mouseMove(120, 20, 0);  // over b
    log.clear();
    root->setCapture(deep);
    EXPECT_EQ(log, (Log{"b:mouseLeave"}));
    root->setCapture(nullptr);
    log.clear();
    // The root's hit search finds box, not the control that held the capture.
    events().mouseMove(15, 80, 0);
    // The captor stayed the root's hover child, so it is left directly before the box routes the
    // move back down to it.
    EXPECT_EQ(log, (Log{"deep:mouseLeave", "deep:mouseMove(5,5,0)"}));
}

TEST_F(Root, MenusSendTheirChoiceOnceToTheControlThatShowedThem) {
    ScriptedPresenter presenter;
    presenter.expectedTarget = b;
    root->setPopupPresenter(&presenter);
    // Three rounds: choice 7, choice 0, and no choice as a dismissed menu.
    for (std::optional<int32_t> choice : {std::optional<int32_t>(7), std::optional<int32_t>(0), std::optional<int32_t>()}) {
        presenter.choice = choice;
        std::unique_ptr<Menu> menu(root->createMenu(b));
        menu->addItem("&Reset", 7, true, false);
        menu->addSeparator();
        menu->addItem("Learn", 8, false, true);
        menu->show(5, 6, MenuAlign::RightEdge);
        ASSERT_EQ(presenter.shown.size(), 3u);
        EXPECT_EQ(presenter.shown[2].checked, true);
        EXPECT_EQ(presenter.shown[2].enabled, false);
        EXPECT_TRUE(presenter.shown[1].separator);
        // b's origin (100, 10) plus the local (5, 6).
        EXPECT_EQ(presenter.at, (std::vector<int32_t>{105, 16})) << "window coordinates";
        EXPECT_EQ(presenter.alignedBy, MenuAlign::RightEdge);
        EXPECT_TRUE(presenter.openWhileShown);
    }
    EXPECT_EQ(log, (Log{"b:menuCommand(7)", "b:menuCommand(0)"})) << "id 0 is a choice; a dismissed menu sends nothing";
    // After the dismissed round the menu still counts as open for "b"; an outside capture change
    // closes it and invalidates the window once.
    EXPECT_TRUE(root->isMenuOpenFor(b));
    EXPECT_FALSE(root->isMenuOpenFor(a));
    const int before = window->invalidations;
    events().captureChanged();
    EXPECT_FALSE(root->isMenuOpenFor(b)) << "closed once the window's capture changes";
    EXPECT_EQ(window->invalidations, before + 1);
}

// Each setFocus calls takeFocus on the window; the window's focusLost reaches the focused "b",
// after which the key 66 reaches nobody.
TEST_F(Root, FocusAndKeys) {
    root->setFocus(a);
    root->setFocus(b);
    events().keyDown(65);
    events().charTyped("A");
    events().focusLost();
    events().keyDown(66);
    EXPECT_EQ(log, (Log{"a:focusLost", "b:keyDown(65)", "b:charTyped(A)", "b:focusLost"}));
    EXPECT_EQ(window->focusTaken, 2);
}

// A timer set for a frame runs every 10 ms and ticks the frame; clearing it stops the window
// timer, so the third tick is not delivered.
TEST_F(Root, TimerTicksTheFrame) {
    root->setTimer(&frame);
    EXPECT_EQ(window->timerPeriod, 10);
    events().timer();
    events().timer();
    root->setTimer(nullptr);
    events().timer();
    EXPECT_EQ(frame.ticks, 2);
    EXPECT_EQ(window->timerPeriod, 0);
}

// Two paints make one device; once releaseResources drops it, a second call reaches no child.
TEST_F(Root, PaintsThroughADeviceMadeOnTheFirstPaint) {
    events().paint();
    events().paint();
    EXPECT_EQ(devicesMade, 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:draw"), 2);
    EXPECT_EQ(log[0], "b:draw") << "later children first, so the first child is on top";
    log.clear();
    root->releaseResources();
    root->releaseResources();
    EXPECT_EQ(log, (Log{"a:releaseResources", "b:releaseResources"})) << "only while a device exists";
    EXPECT_EQ(root->drawingDevice(), nullptr);
}

// Each failed paint fills the window black and the next paint tries a device again; once creation
// works, no more black fills follow.
TEST_F(Root, AFailedDeviceMeansABlackWindowAndAnotherTry) {
    failDevices = true;
    events().paint();
    events().paint();
    EXPECT_EQ(window->blackFills, 2);
    EXPECT_EQ(devicesMade, 2);
    failDevices = false;
    events().paint();
    EXPECT_EQ(window->blackFills, 2);
}

// Only the cursor set while an event is handled reaches the window; the unknown shape 42 becomes
// the arrow.
TEST_F(Root, CursorShapesReachTheWindowOfTheEventBeingHandled) {
    a->cursorOnPress = platform::Cursor::ResizeVertical;
    events().mouseDown(20, 20, platform::MouseButton::Left, 0);
    b->cursorOnPress = static_cast<platform::Cursor>(42);  // no shape: the arrow
    events().mouseDown(120, 20, platform::MouseButton::Left, 0);
    setCursorShape(platform::Cursor::ResizeHorizontal);  // outside any event: nothing to set
    EXPECT_EQ(window->cursors, (std::vector{platform::Cursor::ResizeVertical, platform::Cursor::Arrow}));
}

// closeRequested answers with the frame's queryClose; destroying the window deletes the tree,
// children in reverse order, and the fake window clears alive in its destructor.
TEST_F(Root, ClosingAsksTheFrameAndTheWindowTakesTheTreeWithIt) {
    frame.allowClose = false;
    EXPECT_FALSE(events().closeRequested());
    frame.allowClose = true;
    EXPECT_TRUE(events().closeRequested());
    window->destroy();
    root = nullptr;  // deleted with its window
    EXPECT_EQ(frame.closed, 1);
    EXPECT_EQ(FakeChildWindow::alive, nullptr);
    EXPECT_EQ(log, (Log{"b:destroyed", "a:destroyed"}));
}

// With window creation refused the root still accepts every call; MessageRecorder collects the two
// error boxes, one for the window and one for the failed timer.
TEST(RootWithoutWindow, FailuresAreReportedAndTheTreeStillWorks) {
    MessageRecorder messages;
    FakeChildWindow::refuseCreation = true;
    {
        Winwrapper root(nullptr, 0, 0, 100, 100, 0, &FakeChildWindow::make, &makeRecordingDevice);
        Log log;
        Leaf* leaf = new Leaf(log, "leaf", &root, 0, 0, 10, 10);
        root.setCapture(leaf);
        root.repaint();
        root.setTimer(nullptr);
        EXPECT_FALSE(root.hasCapture(leaf)) << "no system capture without a window";
    }
    FakeChildWindow::refuseCreation = false;
    // startTimer now returns false, so setTimer with a frame must report an error.
    FakeChildWindow::timerWorks = false;
    {
        Winwrapper root(nullptr, 0, 0, 100, 100, 0, &FakeChildWindow::make, &makeRecordingDevice);
        Frame frame;
        root.setTimer(&frame);
    }
    FakeChildWindow::timerWorks = true;
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].caption, "Error!");
    EXPECT_EQ(messages.shown[0].text, "Failed to create a control.");
    EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Error);
    EXPECT_EQ(messages.shown[1].text, "Failed to create timer.");
}

// Answers are given in order: Ok runs the callback, Cancel does not; both questions show OK and
// Cancel with a question icon.
TEST(RootQuestions, ConfirmIsAnOkCancelQuestion) {
    MessageRecorder messages;
    Winwrapper root(nullptr, 0, 0, 100, 100, 0, &FakeChildWindow::make, &makeRecordingDevice);
    messages.answers = {platform::MessageAnswer::Ok, platform::MessageAnswer::Cancel};
    int oks = 0;
    root.confirm("Wisp Arp", "Save defaults?", [&] { ++oks; });
    EXPECT_EQ(oks, 1);
    root.confirm("Wisp Arp", "Save defaults?", [&] { ++oks; });
    EXPECT_EQ(oks, 1);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].buttons, platform::MessageButtons::OkCancel);
    EXPECT_EQ(messages.shown[0].icon, platform::MessageIcon::Question);
    EXPECT_EQ(messages.shown[0].caption, "Wisp Arp");
}
