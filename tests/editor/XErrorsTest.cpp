// X errors and the host's process, with the built module loaded from disk as a
// host loads it: a parent that is no window is refused without ending the
// process, errors on the editor's own connections never reach the host's error
// handler, errors on the host's connections always do (whichever thread makes
// them, while the editor is pumped), and the handler is the host's whenever the
// host looks, the module unloaded too.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestHost.h"
#include "XInputReset.h"
#include "platform/SharedLibrary.h"
#include "platform/x11/XDisplay.h"

namespace {

using namespace std::chrono_literals;

constexpr int kParentX = 300, kParentY = 500, kParentWidth = 674, kParentHeight = 212;
// The centre of the pattern grid's cell for the first step, lowest row.
constexpr int kCellX = 10 + 32 + 8, kCellY = 10 + 16 * 7 + 8;

// The host's own error handler: counts what reaches it, never ends the process.
std::atomic<int> hostErrors{0};
std::atomic<Display*> lastErrorDisplay{nullptr};
int hostHandler(Display* display, XErrorEvent*) {
    ++hostErrors;
    lastErrorDisplay = display;
    return 0;
}

// The process's error handler now, left as it was.
XErrorHandler processHandler() {
    const XErrorHandler current = XSetErrorHandler(hostHandler);
    XSetErrorHandler(current);
    return current;
}

int openFiles() {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) count += entry.exists() ? 1 : 0;
    return count;
}

// The windows inside `window`.
unsigned childCount(Display* display, Window window) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return 0;
    if (children) XFree(children);
    return count;
}

// A request that fails on `display`: mapping an id nothing was made with.
void failingRequest(Display* display) {
    XMapWindow(display, XAllocID(display));
    XSync(display, False);
}

// The module loaded from disk, an instance of it, and the host's connection
// with a window to hold the editor.
struct HostSide {
    SharedLibrary library;
    std::unique_ptr<TestHost> host;
    Display* display = platform::openDisplay();
    Window parent = 0;

    // Empty when all is ready, else what is missing.
    std::string start() {
        if (!display) return "no X display";
        if (!library.open(WISP_MODULE_PATH)) return library.error();
        auto entry = reinterpret_cast<VstPluginMainProc>(library.symbol("VSTPluginMain"));
        if (!entry) return "no entry point";
        host = std::make_unique<TestHost>(entry);
        host->start();
        parent = XCreateSimpleWindow(display, DefaultRootWindow(display), kParentX, kParentY, kParentWidth,
                                     kParentHeight, 0, 0, 0);
        XMapWindow(display, parent);
        XSync(display, False);
        return {};
    }
    ~HostSide() {
        host.reset();
        library.close();
        if (display) XCloseDisplay(display);
    }
    intptr_t open(Window window) {
        return host->dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(window));
    }
    void idle(int times) {
        for (int i = 0; i < times; ++i) {
            XSync(display, False);
            host->dispatch(vst::effEditIdle);
            std::this_thread::sleep_for(2ms);
        }
    }
    // Parents that are no window, made fresh, each with what it is.
    std::vector<std::pair<std::string, Window>> notWindows() {
        const Window gone = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
        XDestroyWindow(display, gone);
        const Pixmap pixmap = XCreatePixmap(display, DefaultRootWindow(display), 8, 8,
                                            static_cast<unsigned>(DefaultDepth(display, DefaultScreen(display))));
        XSync(display, False);
        return {{"an id never made", XAllocID(display)}, {"a destroyed window", gone}, {"a pixmap", pixmap}};
    }
};

// Runs in a process of its own with Xlib's default error handler, which ends
// the process on any error that reaches it. Says what went wrong, if anything.
void refuseParentsThatAreNoWindows() {
    XSetErrorHandler(nullptr);
    HostSide side;
    const std::string missing = side.start();
    if (!missing.empty()) {
        std::fprintf(stderr, "cannot start: %s\n", missing.c_str());
        std::_Exit(2);
    }
    std::string faults;
    const int filesBefore = openFiles();
    for (const auto& [what, id] : side.notWindows()) {
        if (side.open(id) != 0) faults += what + ": the open was not refused\n";
        side.idle(2);
        side.host->dispatch(vst::effEditClose);
        if (openFiles() != filesBefore) faults += what + ": files or connections were left open\n";
    }
    if (side.open(side.parent) != 1) faults += "a real parent was refused after the others\n";
    side.idle(10);
    if (childCount(side.display, side.parent) != 1) faults += "the editor is not in the real parent\n";
    side.host->dispatch(vst::effEditClose);
    side.idle(2);
    if (childCount(side.display, side.parent) != 0) faults += "the editor stayed in the real parent\n";
    std::fprintf(stderr, "%s", faults.empty() ? "the host lives on\n" : faults.c_str());
    std::_Exit(faults.empty() ? 0 : 1);
}

TEST(EditorOpenOnX, AParentThatIsNoWindowIsRefusedAndTheHostLivesOn) {
    if (Display* probe = platform::openDisplay())
        XCloseDisplay(probe);
    else
        GTEST_SKIP() << "no X display";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(refuseParentsThatAreNoWindows(), ::testing::ExitedWithCode(0), "the host lives on");
}

// A host with its own error handler and the editor open in its window; the
// user's pointer comes through XTest on a connection of its own.
class HostErrorHandler : public ::testing::Test {
protected:
    HostSide side;
    Display* user = platform::openDisplay();
    XErrorHandler before = nullptr;

    void SetUp() override {
        before = XSetErrorHandler(hostHandler);
        hostErrors = 0;
        lastErrorDisplay = nullptr;
        if (!user) GTEST_SKIP() << "no X display";
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(user, &event, &error, &major, &minor)) GTEST_SKIP() << "no XTest";
        const std::string missing = side.start();
        ASSERT_TRUE(missing.empty()) << missing;
        releaseXInput(user);
    }
    void TearDown() override {
        if (user) {
            releaseXInput(user);
            XCloseDisplay(user);
        }
        XSetErrorHandler(before);
    }
    // A click on the grid: the edit reaches the host through its callbacks
    // from inside the idle call that delivers the click.
    void clickTheGrid() {
        XTestFakeMotionEvent(user, -1, kParentX + kCellX, kParentY + kCellY, CurrentTime);
        XTestFakeButtonEvent(user, 1, True, CurrentTime);
        XTestFakeButtonEvent(user, 1, False, CurrentTime);
        XSync(user, False);
        side.idle(20);
        // Far enough in time and place that no later press makes a double click.
        XTestFakeMotionEvent(user, -1, 2, 2, CurrentTime);
        XSync(user, False);
        std::this_thread::sleep_for(550ms);
    }
};

TEST_F(HostErrorHandler, IsInPlaceWheneverTheHostLooksAndAfterTheModuleIsUnloaded) {
    int looks = 0, foreign = 0;
    const auto look = [&] {
        ++looks;
        if (processHandler() != hostHandler) ++foreign;
    };
    // Inside every call the plug-in makes to the host, and after every idle call.
    side.host->onCall = [&](int32_t, int32_t) { look(); };
    const auto idle = [&](int times) {
        for (int i = 0; i < times; ++i) {
            side.idle(1);
            look();
        }
    };
    for (const auto& [what, id] : side.notWindows()) EXPECT_EQ(side.open(id), 0) << what;
    ASSERT_EQ(side.open(side.parent), 1);
    idle(20);
    const int idleLooks = looks;
    clickTheGrid();
    EXPECT_GT(side.host->beginEdits.size(), 0u) << "the click made an edit";
    EXPECT_GT(looks, idleLooks) << "the host was called from inside the idle calls";
    // The host destroys its window before closing the editor: requests on the
    // editor's window fail from now on.
    XDestroyWindow(side.display, side.parent);
    side.parent = 0;
    idle(10);
    side.host->dispatch(vst::effEditClose);
    side.host.reset();
    side.library.close();

    EXPECT_EQ(foreign, 0) << "of " << looks << " calls to the host, this many saw another handler";
    EXPECT_EQ(XSetErrorHandler(hostHandler), hostHandler) << "the handler after the module is unloaded";
    EXPECT_EQ(hostErrors, 0) << "errors of the editor's own reached the host's handler";
}

TEST_F(HostErrorHandler, GetsAnErrorTheHostCausesInsideACallFromTheEditor) {
    ASSERT_EQ(side.open(side.parent), 1);
    side.idle(20);
    int calls = 0;
    side.host->onCall = [&](int32_t, int32_t) {
        ++calls;
        failingRequest(side.display);
    };
    clickTheGrid();
    side.host->onCall = nullptr;
    side.host->dispatch(vst::effEditClose);
    EXPECT_GT(calls, 0);
    EXPECT_EQ(hostErrors, calls);
    EXPECT_EQ(lastErrorDisplay, side.display);
}

TEST_F(HostErrorHandler, GetsEveryErrorAnotherHostThreadCausesWhileTheEditorIsPumped) {
    ASSERT_EQ(side.open(side.parent), 1);
    side.idle(5);
    constexpr int kErrors = 300;
    Display* other = platform::openDisplay();
    ASSERT_NE(other, nullptr);
    std::atomic<bool> done{false};
    std::thread thread([&] {
        for (int i = 0; i < kErrors; ++i) failingRequest(other);
        done = true;
    });
    while (!done) {
        XSync(side.display, False);
        side.host->dispatch(vst::effEditIdle);
    }
    thread.join();
    side.host->dispatch(vst::effEditClose);
    EXPECT_EQ(hostErrors, kErrors);
    EXPECT_EQ(lastErrorDisplay, other);
    XCloseDisplay(other);
}

}  // namespace
