// The window root on a real X window with the GL device: a click reaches the
// control under it, and the tree is painted through the device.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include "Recorders.h"
#include "XInputReset.h"
#include "blit/Shader.h"
#include "nut/Winwrapper.h"
#include "platform/x11/XDisplay.h"

using namespace WispNUT;

namespace {

// Paints a filled quad over its own rectangle, so the test sees both the draw call and real
// drawing through the device.
struct Swatch : RecordingControl {
    using RecordingControl::RecordingControl;
    void draw(DXBlit::Context& context) override {
        write("draw");
        DXBlit::Shader flat(context, DXBlit::Blend::Replace, DXBlit::Combine::Colour);
        // absoluteX and absoluteY place the quad in window coordinates; the control's width and
        // height give its size.
        context.drawQuad(DXBlit::Quad(static_cast<float>(absoluteX(this)), static_cast<float>(absoluteY(this)),
                                      static_cast<float>(width), static_cast<float>(height), 0, 0, 0xFFDD77DD));
    }
};

}  // namespace

TEST(WinwrapperOnX, ClicksReachTheControlAndPaintsGoThroughTheDevice) {
    Display* user = platform::openDisplay();
    // Without a display the test is skipped rather than failed.
    if (!user) GTEST_SKIP() << "no X display";
    releaseXInput(user);
    Log log;
    // No frame and no factories passed, so the root makes a real window and device itself.
    auto* root = new Winwrapper(nullptr, 0, 0, 160, 120, 0);
    ASSERT_NE(root->nativeWindow(), nullptr);
    // The swatch covers window x 40 to 89 and y 30 to 69.
    new Swatch(log, "swatch", root, 40, 30, 50, 40);
    const auto window = static_cast<Window>(root->nativeWindow()->native().handle);
    // Moving the window to screen (200, 150) lets the pointer position below be given in screen
    // coordinates.
    XMoveWindow(user, window, 200, 150);
    XSync(user, False);
    // Flushes both the test's connection and the window's own, then pumps the window so it handles
    // what the server sent.
    auto settle = [&] {
        XSync(user, False);
        XSync(static_cast<Display*>(root->nativeWindow()->native().connection), False);
        root->nativeWindow()->pump();
    };
    root->repaint();
    settle();
    EXPECT_NE(root->drawingDevice(), nullptr);
    // One repaint must draw the swatch once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "swatch:draw"), 1);

    // Screen (245, 185) is window (45, 35), which minus the swatch origin (40, 30) gives the (5,
    // 5) checked below.
    XTestFakeMotionEvent(user, -1, 200 + 45, 150 + 35, CurrentTime);
    settle();
    XTestFakeButtonEvent(user, 1, True, CurrentTime);
    settle();
    XTestFakeButtonEvent(user, 1, False, CurrentTime);
    settle();
    // Joins the whole log into one string so a failed check prints every call seen.
    std::string seen;
    for (const std::string& line : log) seen += line + " ";
    EXPECT_NE(std::find(log.begin(), log.end(), "swatch:mouseDown(5,5,left,0)"), log.end()) << seen;
    EXPECT_NE(std::find(log.begin(), log.end(), "swatch:mouseUp(5,5,left,0)"), log.end()) << seen;

    // Resources are released while the window still exists.
    root->releaseResources();
    root->nativeWindow()->destroy();  // takes the root with it
    XCloseDisplay(user);
}
