#pragma once
// The editor opened through the module's dispatcher inside a host window on
// the test display, with a user's pointer and keys synthesised through XTest
// on a thread of their own while the host keeps idling the editor, as a
// person acts while the host's thread goes on.
#include <gtest/gtest.h>

#include "XInputReset.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EditorFixture.h"
#include "nut/PopupMenu.h"
#include "platform/x11/XDisplay.h"

namespace editor_on_x {

using namespace std::chrono_literals;
using namespace WispNUT;

constexpr int kParentX = 300, kParentY = 500;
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
    // Waits until a popup (an override-redirect top-level window) is shown
    // and holds the keyboard, so that keys reach it.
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
            if (found && keyboardTaken()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }
    // Another client holds the keyboard grab.
    bool keyboardTaken() {
        const int status =
            XGrabKeyboard(display, DefaultRootWindow(display), False, GrabModeAsync, GrabModeAsync, CurrentTime);
        if (status == GrabSuccess) XUngrabKeyboard(display, CurrentTime);
        XSync(display, False);
        return status == AlreadyGrabbed;
    }
    // Ends whatever popup is open: Escape, and a click far outside it.
    void dismissPopups() {
        press(XK_Escape);
        XTestFakeMotionEvent(display, -1, 2, 2, CurrentTime);
        click(1);
    }
};

// The host's display with its window at (kParentX, kParentY), and the user's
// display with the pointer parked outside it.
struct HostDesk {
    Display* hostDisplay = platform::openDisplay();
    Display* userDisplay = platform::openDisplay();
    User user{userDisplay};
    Window parent = 0;

    HostDesk() = default;
    HostDesk(const HostDesk&) = delete;
    HostDesk& operator=(const HostDesk&) = delete;
    ~HostDesk() {
        if (userDisplay) {
            releaseXInput(userDisplay);
            XCloseDisplay(userDisplay);
        }
        if (hostDisplay) {
            if (parent) XDestroyWindow(hostDisplay, parent);
            XCloseDisplay(hostDisplay);
        }
    }
    // Shows the host's window; otherwise says why these tests cannot run here.
    std::optional<std::string> showHostWindow() {
        if (!hostDisplay || !userDisplay) return "no X display";
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(userDisplay, &event, &error, &major, &minor)) return "no XTest";
        releaseXInput(userDisplay);
        user.move(-200, -200);
        parent = XCreateSimpleWindow(hostDisplay, DefaultRootWindow(hostDisplay), kParentX, kParentY, 674, 212, 0,
                                     0, 0);
        XMapWindow(hostDisplay, parent);
        XSync(hostDisplay, False);
        return std::nullopt;
    }
};

// The pixels of a window as the X server holds them.
class EditorPicture {
public:
    EditorPicture(Display* display, Window window, unsigned width, unsigned height)
        : image(XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap)) {}
    ~EditorPicture() {
        if (image) XDestroyImage(image);
    }
    EditorPicture(const EditorPicture&) = delete;
    EditorPicture& operator=(const EditorPicture&) = delete;

    bool taken() const { return image != nullptr; }
    std::array<int, 3> rgb(int x, int y) const {
        const auto p = static_cast<uint32_t>(XGetPixel(image, x, y));
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }

private:
    XImage* image;
};

// Shows the real popup menu and keeps the items it was given.
struct RecordingPresenter : IPopupPresenter {
    void present(Winwrapper& owner, const MenuItems& items, int32_t x, int32_t y, MenuAlign align) override {
        shown.push_back(items);
        PopupMenu::shared().present(owner, items, x, y, align);
    }
    std::vector<MenuItems> shown;
};

class EditorOnX : public ::testing::Test, protected HostDesk {
protected:
    TestHost host;
    PlugEditor& editor = editorOf(host.effect());
    RecordingPresenter presenter;

    void SetUp() override {
        if (const auto missing = showHostWindow()) GTEST_SKIP() << *missing;
        host.start();
        ASSERT_EQ(host.dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(parent)), 1);
        editor.window()->setPopupPresenter(&presenter);
        idle(20);
    }
    void TearDown() override { host.dispatch(vst::effEditClose); }

    EditorPicture editorPicture() {
        const auto window = static_cast<Window>(editor.window()->nativeWindow()->native().handle);
        return EditorPicture(hostDisplay, window, 674, 212);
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
        std::atomic<bool> done{false}, settled{false};
        std::thread thread([&] {
            gesture(user);
            done = true;
            // Should the host's thread stall under a popup the gesture left
            // open, dismiss whatever is open after a while.
            const auto giveUp = std::chrono::steady_clock::now() + 10s;
            while (!settled) {
                if (std::chrono::steady_clock::now() > giveUp) user.dismissPopups();
                std::this_thread::sleep_for(20ms);
            }
        });
        while (!done) idle(1);
        idle(20);
        settled = true;
        thread.join();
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

}  // namespace editor_on_x

