// The editor through the module's dispatcher on the test display: its size,
// opening inside a host window, idle driving events, ticks and paints, the
// drawn background and logo read back from the screen, and a host window that
// goes away before the editor is closed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "EditorFixture.h"
#include "blit/Image.h"
#include "platform/x11/XDisplay.h"

using namespace WispNUT;

namespace {

struct EditorWindow : ::testing::Test {
    TestHost host;
    PlugEditor& editor = editorOf(host.effect());
    Display* user = platform::openDisplay();
    Window parent = 0;

    void SetUp() override {
        if (!user) GTEST_SKIP() << "no X display";
        parent = makeHostWindow();
    }
    ~EditorWindow() override {
        host.dispatch(vst::effEditClose);
        if (user) {
            if (parent) XDestroyWindow(user, parent);
            XCloseDisplay(user);
        }
    }
    Window makeHostWindow() {
        const Window window = XCreateSimpleWindow(user, DefaultRootWindow(user), 100, 100, 700, 240, 0, 0, 0);
        XMapWindow(user, window);
        XSync(user, False);
        return window;
    }
    intptr_t open(Window window) { return host.dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(window)); }
    // Lets the host idle until `done` holds, within a generous bound.
    template <typename Done>
    bool idleUntil(Done done) {
        for (int i = 0; i < 500; ++i) {
            XSync(user, False);
            if (Winwrapper* root = editor.window())
                XSync(static_cast<Display*>(root->nativeWindow()->native().connection), False);
            host.dispatch(vst::effEditIdle);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Paints now and waits until the picture is on the screen.
    void paint() {
        editor.window()->repaint();
        host.dispatch(vst::effEditIdle);
        XSync(static_cast<Display*>(editor.window()->nativeWindow()->native().connection), False);
    }
    uint32_t pixel(int x, int y) {
        const auto window = static_cast<Window>(editor.window()->nativeWindow()->native().handle);
        XSync(user, False);
        XImage* image = XGetImage(user, window, x, y, 1, 1, AllPlanes, ZPixmap);
        const auto value = static_cast<uint32_t>(XGetPixel(image, 0, 0) & 0xFFFFFF);
        XDestroyImage(image);
        return value;
    }
};

int channel(uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); }

}  // namespace

TEST_F(EditorWindow, ReportsItsSizeAndOpensOnce) {
    ERect* rect = nullptr;
    ASSERT_EQ(host.dispatch(vst::effEditGetRect, 0, 0, &rect), 1);
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->top, 0);
    EXPECT_EQ(rect->left, 0);
    EXPECT_EQ(rect->bottom, 212);
    EXPECT_EQ(rect->right, 674);

    EXPECT_EQ(open(parent), 1);
    ASSERT_TRUE(editor.isOpen());
    PlugFrame* first = editor.currentFrame();
    ASSERT_NE(editor.window()->nativeWindow(), nullptr);
    EXPECT_EQ(editor.parentWindow(), reinterpret_cast<void*>(parent));
    EXPECT_EQ(open(parent), 1);
    EXPECT_EQ(editor.currentFrame(), first);

    host.dispatch(vst::effEditClose);
    EXPECT_FALSE(editor.isOpen());
    EXPECT_EQ(editor.window(), nullptr);
    host.dispatch(vst::effEditClose);
    host.dispatch(vst::effEditIdle);
    EXPECT_FALSE(editor.isOpen());

    EXPECT_EQ(open(parent), 1);
    EXPECT_TRUE(editor.isOpen());
    EXPECT_NE(editor.window()->nativeWindow(), nullptr);
}

TEST_F(EditorWindow, OpensAWindowOfItsOwnWithoutAHostWindow) {
    EXPECT_EQ(open(0), 1);
    ASSERT_TRUE(editor.isOpen());
    EXPECT_NE(editor.window()->nativeWindow(), nullptr);
}

TEST_F(EditorWindow, IdleRunsTheTickThatBringsHostChanges) {
    open(parent);
    host.setParam(2, 0.375f);
    EXPECT_TRUE(idleUntil([&] { return editor.currentFrame()->getValue(2, nullptr) == 0.375f; }));
}

TEST_F(EditorWindow, DrawsTheBackgroundAndTheLogo) {
    open(parent);
    removeControls(editor.currentFrame());
    ASSERT_TRUE(idleUntil([&] { return editor.window()->drawingDevice() != nullptr; }));
    paint();

    // The background stretches the picture over the window; a point shows a
    // colour between those of its four nearest texels.
    const std::unique_ptr<Image> picture(loadImageResource("texture"));
    ASSERT_TRUE(picture);
    for (const auto& [x, y] : {std::pair{100, 60}, std::pair{300, 100}, std::pair{500, 150}}) {
        const float u = (x + 0.5f) * picture->width / 674.0f - 0.5f;
        const float v = (y + 0.5f) * picture->height / 212.0f - 0.5f;
        const uint32_t shown = pixel(x, y);
        for (int shift : {0, 8, 16}) {
            int low = 255, high = 0;
            for (int dy = 0; dy <= 1; ++dy)
                for (int dx = 0; dx <= 1; ++dx) {
                    const auto tx = std::clamp(static_cast<uint32_t>(u) + dx, 0u, picture->width - 1);
                    const auto ty = std::clamp(static_cast<uint32_t>(v) + dy, 0u, picture->height - 1);
                    const int c = channel(picture->pixels[ty * picture->width + tx], shift);
                    low = std::min(low, c);
                    high = std::max(high, c);
                }
            EXPECT_GE(channel(shown, shift), low - 3) << x << "," << y << " shift " << shift;
            EXPECT_LE(channel(shown, shift), high + 3) << x << "," << y << " shift " << shift;
        }
    }

    // The logo changes the corner: compare it with a paint without the logo.
    std::vector<uint32_t> withLogo;
    for (int y = 182; y < 212; y += 3)
        for (int x = 584; x < 674; x += 3) withLogo.push_back(pixel(x, y));
    editor.currentFrame()->showLogo = false;
    paint();
    int changed = 0;
    size_t i = 0;
    for (int y = 182; y < 212; y += 3)
        for (int x = 584; x < 674; x += 3) changed += pixel(x, y) != withLogo[i++];
    EXPECT_GT(changed, 10);
}

// The host destroys its window while the editor is open: before the editor
// ever painted, and after it has (its GL context then still names the dead
// window, which must not end the process).
TEST_F(EditorWindow, AHostWindowDestroyedFirstLeavesACleanlyClosedEditor) {
    open(parent);
    XSync(static_cast<Display*>(editor.window()->nativeWindow()->native().connection), False);
    XDestroyWindow(user, parent);
    parent = 0;
    EXPECT_TRUE(idleUntil([&] { return !editor.isOpen(); }));
    host.dispatch(vst::effEditClose);

    parent = makeHostWindow();
    open(parent);
    EXPECT_TRUE(idleUntil([&] { return editor.window()->drawingDevice() != nullptr; }));
    XDestroyWindow(user, parent);
    parent = 0;
    EXPECT_TRUE(idleUntil([&] { return !editor.isOpen(); }));
    EXPECT_EQ(editor.window(), nullptr);
    EXPECT_EQ(editor.parentWindow(), nullptr);
    // What the host still sends afterwards finds nothing to touch.
    host.dispatch(vst::effEditIdle);
    host.setParam(2, 0.625f);
    EXPECT_TRUE(editor.paramChanged(2, 0.625f));
    host.dispatch(vst::effEditClose);

    parent = makeHostWindow();
    EXPECT_EQ(open(parent), 1);
    EXPECT_TRUE(editor.isOpen());
    EXPECT_TRUE(idleUntil([&] { return editor.window()->drawingDevice() != nullptr; }));
}
