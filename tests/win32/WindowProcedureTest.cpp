// The editor window's procedure under Windows: messages sent to a real
// window reach the control tree as the message table says.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Recorders.h"
#include "platform/MouseWheel.h"
#include "nut/FrameInterfaces.h"
#include "nut/Winwrapper.h"

using namespace WispNUT;

namespace {

// The recording control, also told of double clicks, keys and characters.
struct Field : RecordingControl {
    using RecordingControl::RecordingControl;
    bool doubleClick(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override {
        write("doubleClick", x, y, button, mods);
        return true;
    }
    void charTyped(const char* text) override { write("charTyped", text); }
    void keyDown(int32_t key) override { write("keyDown", key); }
};

// Stands in for the editor: queryClose answers allowClose, while closed and ticks count the calls
// that reach it.
struct Controller : IFrameController, ITimerController {
    bool allowClose = false;
    int closed = 0, ticks = 0;
    bool queryClose() override { return allowClose; }
    void windowClosed() override { ++closed; }
    void tick() override { ++ticks; }
};

// Members initialise in declaration order, which this fixture relies on: the root needs
// controller, the field needs log and root, and window is read from the finished root.
struct WindowProcedure : ::testing::Test {
    Controller controller;
    Winwrapper* root = new Winwrapper(&controller, 0, 0, 200, 100, 0);
    Log log;
    // The field covers client pixels 20 to 120 across and 10 to 60 down of the 200 by 100 root.
    Field* field = new Field(log, "field", root, 20, 10, 100, 50);
    HWND window = reinterpret_cast<HWND>(root->nativeWindow()->native().handle);

    ~WindowProcedure() override {
        // The window may already be gone, as after a permitted WM_CLOSE, so it is destroyed only
        // if it still exists.
        if (IsWindow(window)) DestroyWindow(window);
    }
    LRESULT send(UINT message, WPARAM wParam, LPARAM lParam) { return SendMessageA(window, message, wParam, lParam); }
    static LPARAM at(int x, int y) { return MAKELPARAM(x, y); }
};

}  // namespace

TEST_F(WindowProcedure, PointerMessagesReachTheControlUnderThePointer) {
    send(WM_LBUTTONDOWN, MK_SHIFT, at(30, 20));
    send(WM_LBUTTONUP, MK_CONTROL, at(30, 20));
    send(WM_RBUTTONDBLCLK, 0, at(40, 30));
    send(WM_MBUTTONDOWN, 0, at(40, 30));
    send(WM_MBUTTONDBLCLK, 0, at(40, 30));  // no middle double click
    send(WM_MOUSEMOVE, MK_SHIFT | MK_CONTROL, at(21, 11));
    // Client point (30,20) becomes (10,10) inside the field at (20,10); MK_SHIFT maps to modifier
    // 1, MK_CONTROL to 2 and both to 3. The middle double click leaves no entry.
    const Log expected{"field:mouseDown(10,10,left,1)", "field:mouseUp(10,10,left,2)",
                       "field:doubleClick(20,20,right,0)", "field:mouseDown(20,20,middle,0)", "field:mouseMove(1,1,3)"};
    EXPECT_EQ(log, expected);
}

TEST_F(WindowProcedure, TheWheelComesInScreenCoordinatesInNotches) {
    RECT frame{};
    GetWindowRect(window, &frame);
    // Wheel deltas are counted in notches of 120, so 240 is 2 and -120 is -1; the screen point
    // 50,40 from the window's top-left corner ends up as 30,30 in the field.
    send(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, 240), at(frame.left + 50, frame.top + 40));
    send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), at(frame.left + 50, frame.top + 40));
    const Log expected{"field:mouseWheel(30,30,2,1)", "field:mouseWheel(30,30,-1,0)"};
    EXPECT_EQ(log, expected);
}

// Hosts that keep wheel messages to themselves report them through the
// plug-in, which posts them to its own window under the pointer.
TEST_F(WindowProcedure, AWheelTheHostForwardsReachesOurWindowUnderThePointer) {
    RECT frame{};
    GetWindowRect(window, &frame);
    ASSERT_TRUE(SetCursorPos(frame.left + 50, frame.top + 40));
    ASSERT_TRUE(platform::forwardMouseWheel(2.0f));
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    EXPECT_EQ(std::count(log.begin(), log.end(), "field:mouseWheel(30,30,2,0)"), 1) << ::testing::PrintToString(log);

    ASSERT_TRUE(SetCursorPos(frame.right + 300, frame.bottom + 300));
    // With the pointer well outside the window, the forward finds no target and reports failure.
    EXPECT_FALSE(platform::forwardMouseWheel(1.0f)) << "no window of ours under the pointer";
}

TEST_F(WindowProcedure, KeysGoToTheFocusedControlAndTheTimerTicks) {
    send(WM_CHAR, 'a', 0);
    EXPECT_TRUE(log.empty()) << "nothing has the focus yet";
    // Once it has the focus, the field receives both characters and key codes; VK_LEFT logs as 37.
    root->setFocus(field);
    send(WM_CHAR, 'a', 0);
    send(WM_KEYDOWN, VK_LEFT, 0);
    const Log expected{"field:charTyped(a)", "field:keyDown(37)"};
    EXPECT_EQ(log, expected);

    root->setTimer(&controller);
    send(WM_TIMER, 0, 0);
    // Timer messages with IDs 0 and 7 each tick the controller once setTimer has registered it.
    send(WM_TIMER, 7, 0);
    EXPECT_EQ(controller.ticks, 2);
    // WM_SETCURSOR aimed at the window itself is answered with 1.
    EXPECT_EQ(send(WM_SETCURSOR, reinterpret_cast<WPARAM>(window), 0), 1);
}

TEST_F(WindowProcedure, CloseAsksTheControllerAndTheLastMessageDeletesTheTree) {
    // The first close is refused because allowClose starts false: the window survives and
    // windowClosed is not called.
    send(WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    EXPECT_EQ(controller.closed, 0);
    controller.allowClose = true;
    send(WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(controller.closed, 1);
}
