// Opening and closing the editor many times in one process leaves nothing
// behind: no texture outlives its device (the drawing layer would say so), and
// the test command runs this binary under LeakSanitizer as well.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

#include "EditorFixture.h"
#include "platform/x11/XDisplay.h"

TEST(EditorCycles, TwoHundredOpensAndClosesLeaveNothingBehind) {
    Display* user = platform::openDisplay();
    if (!user) GTEST_SKIP() << "no X display";
    TestHost host;
    WispNUT::PlugEditor& editor = editorOf(host.effect());
    const Window parent = XCreateSimpleWindow(user, DefaultRootWindow(user), 50, 50, 700, 240, 0, 0, 0);
    XMapWindow(user, parent);
    XSync(user, False);

    testing::internal::CaptureStderr();
    int painted = 0;
    for (int cycle = 0; cycle < 200; ++cycle) {
        ASSERT_EQ(host.dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1) << cycle;
        for (int i = 0; i < 200 && !editor.window()->drawingDevice(); ++i) {
            XSync(static_cast<Display*>(editor.window()->nativeWindow()->native().connection), False);
            host.dispatch(vst::effEditIdle);
            if (!editor.window()->drawingDevice()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        painted += editor.window()->drawingDevice() != nullptr;
        host.dispatch(vst::effEditClose);
        ASSERT_FALSE(editor.isOpen()) << cycle;
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(painted, 200) << "every opening painted through its own device";
    EXPECT_EQ(said.find("possible leak"), std::string::npos) << said;

    XDestroyWindow(user, parent);
    XCloseDisplay(user);
}
