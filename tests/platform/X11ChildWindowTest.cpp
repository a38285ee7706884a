/*
 * Runs ChildWindow against a live X server. The fixture creates a top-level window, moves it to
 * (kLeft, kTop) and drives it from a second connection through XTest. After every fake action,
 * settle() syncs both connections and pumps the window once, so each callback has been written to
 * the Recorder log before the test compares it. Tests skip when no display or no XTest extension
 * is available. Callbacks become short text lines, so expected event sequences can be written as
 * plain string vectors.
 */
#include "platform/ChildWindow.h"
#include "platform/GLSurface.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "XInputReset.h"
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include "platform/x11/XDisplay.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Tests give pointer positions relative to the window; moveTo adds kLeft and kTop to reach root
// coordinates.
constexpr int kWidth = 200;
constexpr int kHeight = 150;
constexpr int kLeft = 100;
constexpr int kTop = 100;

const char* nameOf(MouseButton button) {
    switch (button) {
        case MouseButton::Left: return "left";
        case MouseButton::Right: return "right";
        case MouseButton::Middle: return "middle";
    }
    // Reached only for a value outside the three enumerators.
    return "?";
}

// Writes every callback down as one line of text.
struct Recorder : ChildWindowEvents {
    std::vector<std::string> log;
    // Returned by closeRequested, so a test can refuse or accept a close.
    bool allowClose = true;
    // Runs after "destroyed" is logged, so a test can delete the window from inside the callback.
    std::function<void()> onDestroyed;
    // Runs after each move is logged; the cursor test uses it to choose a cursor from inside a
    // pointer handler.
    std::function<void()> onMove;

    // Lines are cut to 63 characters plus the terminator by snprintf, which is enough for every
    // format used here.
    void add(const char* format, auto... values) {
        char line[64];
        std::snprintf(line, sizeof line, format, values...);
        log.emplace_back(line);
    }
    void mouseMove(int32_t x, int32_t y, int32_t mods) override {
        add("move %d %d %d", x, y, mods);
        if (onMove) onMove();
    }
    void mouseDown(int32_t x, int32_t y, MouseButton b, int32_t mods) override {
        add("down %d %d %s %d", x, y, nameOf(b), mods);
    }
    void mouseUp(int32_t x, int32_t y, MouseButton b, int32_t mods) override {
        add("up %d %d %s %d", x, y, nameOf(b), mods);
    }
    void doubleClick(int32_t x, int32_t y, MouseButton b, int32_t mods) override {
        add("double %d %d %s %d", x, y, nameOf(b), mods);
    }
    void mouseWheel(int32_t x, int32_t y, float delta, int32_t mods) override {
        // The float is widened to double for %g, which prints one notch as "1" and the opposite
        // notch as "-1".
        add("wheel %d %d %g %d", x, y, static_cast<double>(delta), mods);
    }
    void mouseLeave() override { add("leave"); }
    void captureChanged() override { add("capture"); }
    void focusLost() override { add("focus"); }
    void keyDown(int32_t key) override { add("keydown %d", key); }
    void keyUp(int32_t key) override { add("keyup %d", key); }
    // Logs the first byte as two hex digits and the second byte as a number, so a single-byte
    // character shows as, for example, "char 61 0" for 'a'.
    void charTyped(const char* text) override { add("char %02x %d", static_cast<unsigned char>(text[0]), text[1]); }
    void paint() override { add("paint"); }
    void timer() override { add("timer"); }
    bool closeRequested() override {
        add("close?");
        return allowClose;
    }
    void destroying() override { add("destroying"); }
    void destroyed() override {
        add("destroyed");
        if (onDestroyed) onDestroyed();
    }
    void command(int32_t id) override { add("command %d", id); }

    // The lines whose first word is one of `kinds`.
    std::vector<std::string> only(std::initializer_list<std::string> kinds) const {
        std::vector<std::string> kept;
        for (const std::string& line : log)
            if (std::find(kinds.begin(), kinds.end(), line.substr(0, line.find(' '))) != kinds.end())
                kept.push_back(line);
        return kept;
    }
    // Counts whole lines that match exactly, not prefixes.
    long count(const std::string& line) const { return std::count(log.begin(), log.end(), line); }
};

// A top-level window at (kLeft, kTop) and a second connection that plays the
// user through XTest.
struct ChildWindowX11 : ::testing::Test {
    Display* user = nullptr;
    Recorder events;
    std::unique_ptr<ChildWindow> window;

    void SetUp() override {
        user = openDisplay();  // retries while the server is busy
        if (!user) GTEST_SKIP() << "no X display";
        releaseXInput(user);
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(user, &event, &error, &major, &minor)) GTEST_SKIP() << "no XTest";
        // Parent 0 gives the top-level window; the null check fails the test before any step
        // dereferences it.
        window = ChildWindow::create(events, 0, kWidth, kHeight);
        ASSERT_TRUE(window);
        XMoveWindow(user, id(), kLeft, kTop);
        // Puts the pointer inside the window first, then clears the log, so each test starts with
        // an empty log.
        moveTo(kWidth / 2, kHeight / 2);
        events.log.clear();
    }
    void TearDown() override {
        // The window goes first so its teardown runs while the test's own connection is still
        // open.
        window.reset();
        if (user) XCloseDisplay(user);
    }

    Window id() const { return static_cast<Window>(window->native().handle); }
    // Lets everything sent so far reach the window, then pumps once.
    void settle() {
        XSync(user, False);
        if (!window) return;
        // The window's own connection is synced as well, so events the server sends it are queued
        // before pump reads them; a null connection skips that step.
        if (auto* display = static_cast<Display*>(window->native().connection)) XSync(display, False);
        window->pump();
    }
    // Pointer positions are in window coordinates.
    void moveTo(int x, int y) {
        // Screen -1 means the current screen; positions are offset into root coordinates.
        XTestFakeMotionEvent(user, -1, kLeft + x, kTop + y, CurrentTime);
        settle();
    }
    void button(unsigned xButton, bool down) {
        XTestFakeButtonEvent(user, xButton, down, CurrentTime);
        settle();
    }
    void click(unsigned xButton) {
        button(xButton, true);
        button(xButton, false);
    }
    void key(KeySym symbol, bool down) {
        XTestFakeKeyEvent(user, XKeysymToKeycode(user, symbol), down, CurrentTime);
        settle();
    }
    // Acts as a window manager asking to close: a 32-bit ClientMessage of type WM_PROTOCOLS
    // carrying the WM_DELETE_WINDOW atom in its first long.
    void sendDeleteWindow() {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = id();
        event.xclient.message_type = XInternAtom(user, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(user, "WM_DELETE_WINDOW", False));
        XSendEvent(user, id(), False, NoEventMask, &event);
        settle();
    }
    // Looks only at direct children of the root, which is where both the top-level window and the
    // test's own windows live.
    bool onScreen(Window target) {
        Window rootReturn = 0, parentReturn = 0, *children = nullptr;
        unsigned count = 0;
        XQueryTree(user, DefaultRootWindow(user), &rootReturn, &parentReturn, &children, &count);
        const bool found = std::find(children, children + count, target) != children + count;
        if (children) XFree(children);
        return found;
    }
};

// Buttons 1, 3 and 2 map to left, right and middle. Clicks of X buttons 6 and 7 add nothing to the
// log.
TEST_F(ChildWindowX11, MotionAndButtonsArriveInWindowCoordinatesWithTheirNumbers) {
    struct Case {
        unsigned xButton;
        MouseButton button;
    };
    moveTo(20, 30);
    for (const Case c : {Case{Button1, MouseButton::Left}, Case{Button3, MouseButton::Right},
                         Case{Button2, MouseButton::Middle}})
        click(c.xButton);
    click(6);
    click(7);
    EXPECT_EQ(events.log, (std::vector<std::string>{"move 20 30 0", "down 20 30 left 0", "up 20 30 left 0",
                                                    "down 20 30 right 0", "up 20 30 right 0", "down 20 30 middle 0",
                                                    "up 20 30 middle 0"}));
}

// Button 4 gives a notch of +1 and button 5 a notch of -1, both at the pointer, with no down or up
// logged.
TEST_F(ChildWindowX11, WheelButtonsAreNotchesAtThePointer) {
    moveTo(40, 50);
    click(Button4);
    click(Button5);
    EXPECT_EQ(events.only({"wheel", "down", "up"}),
              (std::vector<std::string>{"wheel 40 50 1 0", "wheel 40 50 -1 0"}));
}

// Shift gives bit 1 and Control bit 2, so holding both gives 3; each modifier is pressed before
// the move and released after the click.
TEST_F(ChildWindowX11, ShiftAndControlBecomeModifierBits) {
    struct Case {
        std::vector<KeySym> held;
        int mods;
    };
    const Case cases[] = {{{}, 0}, {{XK_Shift_L}, 1}, {{XK_Control_L}, 2}, {{XK_Shift_L, XK_Control_L}, 3}};
    int x = 10;
    for (const Case& c : cases) {
        for (KeySym k : c.held) key(k, true);
        moveTo(x, 20);
        click(Button1);
        for (KeySym k : c.held) key(k, false);
        // A fresh Recorder formats the expected lines exactly as the real callbacks do.
        Recorder expected;
        expected.mouseMove(x, 20, c.mods);
        expected.mouseDown(x, 20, MouseButton::Left, c.mods);
        expected.mouseUp(x, 20, MouseButton::Left, c.mods);
        EXPECT_EQ(events.only({"move", "down", "up"}), expected.log) << "mods " << c.mods;
        events.log.clear();
        x += 20;  // far enough apart to never make a double click
    }
}

// For left and right, a second press 2 pixels from the first is logged as "double" in place of
// "down", and a third press is a plain "down" again. For the middle button, the second press logs
// nothing while its release still logs "up".
TEST_F(ChildWindowX11, ASecondNearbyPressIsADoubleClickExceptForTheMiddleButton) {
    struct Case {
        unsigned xButton;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Button1,
         {"down 60 70 left 0", "up 60 70 left 0", "double 62 70 left 0", "up 62 70 left 0", "down 62 70 left 0",
          "up 62 70 left 0"}},
        {Button3,
         {"down 60 70 right 0", "up 60 70 right 0", "double 62 70 right 0", "up 62 70 right 0", "down 62 70 right 0",
          "up 62 70 right 0"}},
        {Button2,
         {"down 60 70 middle 0", "up 60 70 middle 0", "up 62 70 middle 0", "down 62 70 middle 0", "up 62 70 middle 0"}},
    };
    for (const Case& c : cases) {
        moveTo(60, 70);
        click(c.xButton);
        moveTo(62, 70);
        click(c.xButton);
        click(c.xButton);  // a third press starts counting afresh
        EXPECT_EQ(events.only({"down", "up", "double"}), c.expected) << "X button " << c.xButton;
        events.log.clear();
        moveTo(120, 120);
        click(Button1);  // another button in between: the next case starts afresh
        events.log.clear();
    }
}

// 25 - 20 = 5 pixels, one more than the allowed distance, so both presses are plain downs.
TEST_F(ChildWindowX11, PressesFartherApartThanFourPixelsAreSeparateClicks) {
    moveTo(20, 20);
    click(Button1);
    moveTo(25, 20);
    click(Button1);
    EXPECT_EQ(events.only({"down", "double"}), (std::vector<std::string>{"down 20 20 left 0", "down 25 20 left 0"}));
}

// The first move outside logs one "leave"; moves outside after it log nothing.
TEST_F(ChildWindowX11, LeavingTheWindowIsReportedOnce) {
    moveTo(20, 20);
    moveTo(kWidth + 50, 20);
    moveTo(kWidth + 60, 20);
    EXPECT_EQ(events.log, (std::vector<std::string>{"move 20 20 0", "leave"}));
}

// While captured, motion outside still arrives in window coordinates, negative or beyond the width
// (kWidth + 10 = 210). The second releaseCapture must not log "capture" again.
TEST_F(ChildWindowX11, ACaptureFollowsThePointerOutsideAndEndsOnceWhenReleased) {
    moveTo(20, 20);
    button(Button1, true);
    window->setCapture();
    EXPECT_TRUE(window->hasCapture());
    moveTo(-30, -20);
    moveTo(kWidth + 10, 20);
    button(Button1, false);
    window->releaseCapture();
    EXPECT_FALSE(window->hasCapture());
    settle();
    window->releaseCapture();
    settle();
    EXPECT_EQ(events.log, (std::vector<std::string>{"move 20 20 0", "down 20 20 left 0", "move -30 -20 0",
                                                    "move 210 20 0", "up 210 20 left 0", "capture", "leave"}))
        << "the leave waits until the capture ends";
}

// Unmapping the window ends the grab from the server side; hasCapture turns false, and a later
// releaseCapture adds no second "capture".
TEST_F(ChildWindowX11, AGrabLostWithTheWindowUnmappedEndsTheCaptureOnce) {
    window->setCapture();
    XUnmapWindow(user, id());
    settle();
    EXPECT_FALSE(window->hasCapture());
    window->releaseCapture();
    settle();
    EXPECT_EQ(events.count("capture"), 1);
}

// With a 10 ms period, a pump after 15 ms ticks once. A pump after 35 ms, with three periods
// missed, still ticks once, and a second pump right away adds nothing. No tick comes after
// stopTimer.
TEST_F(ChildWindowX11, TheTimerTicksOnlyFromPumpAtMostOncePerPeriod) {
    const auto ticks = [&] { return events.count("timer"); };
    const auto sleep = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    ASSERT_TRUE(window->startTimer(10));
    window->pump();
    window->pump();
    EXPECT_LE(ticks(), 1);
    const long before = ticks();
    sleep(15);
    window->pump();
    EXPECT_EQ(ticks(), before + 1);
    sleep(35);
    window->pump();
    window->pump();
    EXPECT_EQ(ticks(), before + 2) << "no catching up on missed ticks";
    window->stopTimer();
    sleep(15);
    window->pump();
    EXPECT_EQ(ticks(), before + 2);
}

// Two invalidations merge into one paint, and nothing is painted before the pump.
TEST_F(ChildWindowX11, InvalidatingPaintsExactlyOnceOnTheNextPump) {
    window->invalidate();
    window->invalidate();
    EXPECT_EQ(events.count("paint"), 0);
    window->pump();
    window->pump();
    EXPECT_EQ(events.log, std::vector<std::string>{"paint"});
}

TEST_F(ChildWindowX11, AWindowThatCannotBeSeenPaintsNothingUntilItIsShownAgain) {
    // The cover window spans 40..360 by 50..270, which contains the parent's 50..350 by 60..260,
    // so mapping it hides the child completely.
    const Window parent = XCreateSimpleWindow(user, DefaultRootWindow(user), 50, 60, 300, 200, 0, 0, 0);
    XMapWindow(user, parent);
    XSync(user, False);
    Recorder childEvents;
    auto child = ChildWindow::create(childEvents, parent, 120, 80);
    ASSERT_TRUE(child);
    const auto childId = static_cast<Window>(child->native().handle);
    const Window cover = XCreateSimpleWindow(user, DefaultRootWindow(user), 40, 50, 320, 220, 0, 0, 0);
    // Syncs both connections so hide and show changes reach the child before it pumps.
    const auto pump = [&] {
        XSync(user, False);
        XSync(static_cast<Display*>(child->native().connection), False);
        child->pump();
    };
    pump();
    struct Case {
        const char* how;
        std::function<void()> hide, show;
    };
    const Case cases[] = {
        {"its own window unmapped", [&] { XUnmapWindow(user, childId); }, [&] { XMapWindow(user, childId); }},
        {"the host's window unmapped", [&] { XUnmapWindow(user, parent); }, [&] { XMapWindow(user, parent); }},
        {"covered by another window", [&] { XMapWindow(user, cover); }, [&] { XUnmapWindow(user, cover); }},
    };
    // In each case, invalidations while hidden paint nothing; showing again gives one paint, and a
    // later invalidation gives a second.
    for (const Case& c : cases) {
        childEvents.log.clear();
        c.hide();
        pump();
        child->invalidate();
        pump();
        child->invalidate();
        pump();
        EXPECT_EQ(childEvents.count("paint"), 0) << c.how;
        c.show();
        pump();
        pump();
        EXPECT_EQ(childEvents.count("paint"), 1) << c.how << ": shown again";
        child->invalidate();
        pump();
        EXPECT_EQ(childEvents.count("paint"), 2) << c.how << ": shown";
    }
    child.reset();
    XDestroyWindow(user, cover);
    XDestroyWindow(user, parent);
    XSync(user, False);
}

// Keys are logged as keysym numbers: XK_a is 97, XK_Return 65293 and XK_Left 65361. Characters are
// logged as bytes: 'a' 0x61, shifted 'A' 0x41 and Return 0x0d. Left gives no character.
TEST_F(ChildWindowX11, KeysArriveAsSymbolsAndCharactersWhileFocused) {
    struct Case {
        std::vector<KeySym> held;
        KeySym key;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{}, XK_a, {"keydown 97", "char 61 0", "keyup 97"}},
        {{XK_Shift_L}, XK_a, {"keydown 97", "char 41 0", "keyup 97"}},
        {{}, XK_Return, {"keydown 65293", "char 0d 0", "keyup 65293"}},
        {{}, XK_Left, {"keydown 65361", "keyup 65361"}},
    };
    // Focus must reach the window before any key is faked.
    window->takeFocus();
    settle();
    for (const Case& c : cases) {
        for (KeySym k : c.held) key(k, true);
        // Cleared after the modifiers go down, so their own key events are left out of the
        // comparison.
        events.log.clear();
        key(c.key, true);
        key(c.key, false);
        EXPECT_EQ(events.log, c.expected) << XKeysymToString(c.key);
        for (KeySym k : c.held) key(k, false);
    }
}

TEST_F(ChildWindowX11, MovingTheFocusAwayIsReported) {
    window->takeFocus();
    settle();
    // Moving focus to the root from the test connection is expected to produce exactly one "focus"
    // line.
    XSetInputFocus(user, DefaultRootWindow(user), RevertToNone, CurrentTime);
    settle();
    EXPECT_EQ(events.only({"focus"}), std::vector<std::string>{"focus"});
}

TEST_F(ChildWindowX11, ACloseRequestIsHonouredOnlyWhenTheOwnerAgrees) {
    // The first close request is refused and the window stays a child of the root. The second is
    // accepted and ends in destroying then destroyed.
    events.allowClose = false;
    sendDeleteWindow();
    EXPECT_EQ(events.log, std::vector<std::string>{"close?"});
    EXPECT_TRUE(onScreen(id()));
    // Taken before the close, because id() reads through window, which the destroyed callback
    // resets.
    const Window closing = id();
    events.allowClose = true;
    events.onDestroyed = [&] { window.reset(); };  // the owner deletes itself inside destroyed()
    sendDeleteWindow();
    EXPECT_EQ(events.log, (std::vector<std::string>{"close?", "close?", "destroying", "destroyed"}));
    EXPECT_FALSE(window);
    EXPECT_FALSE(onScreen(closing));
}

// Destroying while captured ends the capture first. A second destroy and a pump add no more lines,
// and the handle reads 0 afterwards.
TEST_F(ChildWindowX11, DestroyEndsTheCaptureThenReportsDestroyingAndDestroyed) {
    const Window destroyed = id();
    window->setCapture();
    window->destroy();
    window->destroy();
    window->pump();
    EXPECT_EQ(events.log, (std::vector<std::string>{"capture", "destroying", "destroyed"}));
    EXPECT_EQ(window->native().handle, 0u);
    XSync(user, False);
    EXPECT_FALSE(onScreen(destroyed));
}

// Without a window manager's frame, the origin equals the position set by XMoveWindow in SetUp.
TEST_F(ChildWindowX11, ScreenOriginIsTheWindowsTopLeftCorner) {
    int32_t x = -1, y = -1;
    window->screenOrigin(x, y);
    EXPECT_EQ(x, kLeft);
    EXPECT_EQ(y, kTop);
}

// The parent is destroyed from outside first, with or without a pump to see it. Either way,
// destroy still reports destroying and destroyed exactly once each.
TEST_F(ChildWindowX11, DestroyingTheParentFirstDestroysTheChildWhetherPumpedOrDestroyedNext) {
    for (const bool pumped : {true, false}) {
        const Window parent = XCreateSimpleWindow(user, DefaultRootWindow(user), 50, 60, 300, 200, 0, 0, 0);
        XMapWindow(user, parent);
        XSync(user, False);
        Recorder childEvents;
        auto child = ChildWindow::create(childEvents, parent, 120, 80);
        ASSERT_TRUE(child);
        int32_t x = -1, y = -1;
        child->screenOrigin(x, y);
        // The child's origin equals the parent's (50, 60), so it sits at the parent's top-left
        // corner.
        EXPECT_EQ(x, 50);
        EXPECT_EQ(y, 60);
        child->pump();
        childEvents.log.clear();
        XDestroyWindow(user, parent);
        XSync(user, False);
        if (pumped) {
            XSync(static_cast<Display*>(child->native().connection), False);
            child->pump();
        }
        child->destroy();
        child->pump();
        EXPECT_EQ(childEvents.log, (std::vector<std::string>{"destroying", "destroyed"})) << "pumped " << pumped;
    }
}

TEST_F(ChildWindowX11, CursorShapesShowAndPointerEventsRevertToTheArrowUnlessTheirHandlerChooses) {
    // Reads the pixels of the current cursor through XFixes after settling, so shapes can be
    // compared by value.
    const auto shape = [&] {
        settle();
        XFixesCursorImage* image = XFixesGetCursorImage(user);
        std::vector<unsigned long> pixels(image->pixels, image->pixels + image->width * image->height);
        XFree(image);
        return pixels;
    };
    moveTo(30, 30);
    const auto arrow = shape();
    window->setCursor(platform::Cursor::Hand);
    const auto hand = shape();
    EXPECT_NE(hand, arrow);
    // A pointer move with no cursor chosen by its handler puts the arrow back.
    moveTo(31, 30);
    EXPECT_EQ(shape(), arrow);
    // Choosing the cursor inside the move handler keeps the hand after the move.
    events.onMove = [&] { window->setCursor(platform::Cursor::Hand); };
    moveTo(32, 30);
    EXPECT_EQ(shape(), hand);
    events.onMove = {};
    window->setCursor(platform::Cursor::Hidden);
    const auto hidden = shape();
    // XFixes cursor pixels are ARGB, so a top byte of zero on every pixel means the hidden cursor
    // is fully transparent.
    EXPECT_TRUE(std::all_of(hidden.begin(), hidden.end(), [](unsigned long p) { return (p >> 24) == 0; }));
}

// The window's native handle and connection are enough to build a GL surface; any failure code is
// printed with the assertion.
TEST_F(ChildWindowX11, TheGLSurfaceAcceptsTheNativeWindow) {
    int failure = 0;
    auto surface = GLSurface::create(window->native(), failure);
    ASSERT_TRUE(surface) << failure;
    EXPECT_TRUE(surface->saveAndMakeCurrent());
    EXPECT_TRUE(surface->restoreSaved());
}

TEST_F(ChildWindowX11, FillBlackPaintsTheWholeWindowBlack) {
    // Paints the window white from the test connection so the black fill can be seen to replace
    // it.
    GC white = XCreateGC(user, id(), 0, nullptr);
    XSetForeground(user, white, 0xFFFFFF);
    XFillRectangle(user, id(), white, 0, 0, kWidth, kHeight);
    XFreeGC(user, white);
    const auto pixel = [&](int x, int y) {
        XSync(user, False);
        XImage* image = XGetImage(user, id(), x, y, 1, 1, AllPlanes, ZPixmap);
        // Only the low 24 bits, the RGB part, are compared.
        const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return value;
    };
    ASSERT_EQ(pixel(kWidth - 1, kHeight - 1), 0xFFFFFFu);
    window->fillBlack();
    // fillBlack draws on the window's own connection, which must be flushed before the test
    // connection reads pixels back.
    XSync(static_cast<Display*>(window->native().connection), False);
    EXPECT_EQ(pixel(0, 0), 0u);
    EXPECT_EQ(pixel(kWidth - 1, kHeight - 1), 0u);
}

}  // namespace
