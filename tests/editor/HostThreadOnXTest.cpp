// The editor in a host whose GUI thread idles it every 40 ms, as Ardour does,
// with a user's pointer and keys through XTest: menus, questions and messages
// never hold one of the host's calls, and what the user chooses arrives once
// it is chosen.
#include "EditorOnX.h"
#include "HostGuiThread.h"
#include "arp/ArpParams.h"

#include <X11/Xutil.h>

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "../chunks/ChunkBytes.h"

using namespace editor_on_x;
using Clock = HostGuiThread::Clock;

namespace {

// The step-division menu and the logo (the defaults menu), in editor pixels.
constexpr int kMenuX = 614, kMenuY = 146;
constexpr int kLogoX = 629, kLogoY = 197;
// How long the user keeps a popup open before answering.
constexpr auto kHeldOpen = 600ms;
// Far more than a call that only looks at its windows takes (a few
// milliseconds), far less than one that waits for the user.
constexpr auto kPromptly = 50ms;
// A call that opens a popup also makes its window and GL context (some tens
// of milliseconds on Mesa's software renderer).
constexpr auto kOpening = 250ms;
constexpr const char* kQuestionCaption = "Wisp Arp";
constexpr const char* kErrorCaption = "Wisp Arp error";

double millis(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds limit = 3000ms) {
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

std::string windowName(Display* display, Window window) {
    char* name = nullptr;
    if (!XFetchName(display, window, &name) || !name) return {};
    std::string result = name;
    XFree(name);
    return result;
}

class HostThreadOnX : public ::testing::Test, protected HostDesk {
protected:
    TestHost host;
    PlugEditor& editor = editorOf(host.effect());
    std::unique_ptr<HostGuiThread> gui;

    void SetUp() override {
        if (const auto missing = showHostWindow()) GTEST_SKIP() << *missing;
        std::filesystem::remove(arpOf(host.effect()).defaultsFilePath());
        host.start();
        gui = std::make_unique<HostGuiThread>(host);
        open();
    }
    void TearDown() override {
        if (gui) {
            // A popup a failed test left open must not keep the close waiting.
            auto closed = gui->post([this] { host.dispatch(vst::effEditClose); });
            while (closed.wait_for(1s) != std::future_status::ready) user.dismissPopups();
            gui.reset();
        }
    }

    void open() {
        intptr_t opened = 0;
        gui->call([&] { opened = host.dispatch(vst::effEditOpen, 0, 0, reinterpret_cast<void*>(parent)); });
        ASSERT_EQ(opened, 1);
        std::this_thread::sleep_for(300ms);  // the first frames
    }

    // Waits for `call` on the host's thread; while it waits the user's
    // `meanwhile` runs. Answers how long the call took.
    Clock::duration callWhile(std::function<void()> call, const std::function<void()>& meanwhile) {
        auto done = gui->post(std::move(call));
        meanwhile();
        while (done.wait_for(3s) != std::future_status::ready) user.dismissPopups();
        return done.get();
    }

    // A shown top-level window of ours named `caption` that has the keyboard
    // focus; 0 when none comes.
    Window dialogShown(const std::string& caption) {
        Window found = 0;
        eventually([&] {
            found = 0;
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(userDisplay, &focus, &revert);
            if (focus == None || focus == PointerRoot || focus == parent) return false;
            XWindowAttributes a;
            if (!XGetWindowAttributes(userDisplay, focus, &a) || a.map_state != IsViewable) return false;
            if (windowName(userDisplay, focus) != caption) return false;
            found = focus;
            return true;
        });
        return found;
    }
    // Whether a top-level window named `caption` is shown.
    bool anyShown(const std::string& caption) {
        Window root = 0, above = 0, *children = nullptr;
        unsigned count = 0;
        bool shown = false;
        if (XQueryTree(userDisplay, DefaultRootWindow(userDisplay), &root, &above, &children, &count)) {
            for (unsigned i = 0; i < count && !shown; ++i) {
                XWindowAttributes a;
                shown = XGetWindowAttributes(userDisplay, children[i], &a) && a.map_state == IsViewable &&
                        windowName(userDisplay, children[i]) == caption;
            }
            if (children) XFree(children);
        }
        return shown;
    }
    // Whether a menu (an override-redirect window) is shown.
    bool menuShown() {
        Window root = 0, above = 0, *children = nullptr;
        unsigned count = 0;
        bool shown = false;
        if (XQueryTree(userDisplay, DefaultRootWindow(userDisplay), &root, &above, &children, &count)) {
            for (unsigned i = 0; i < count && !shown; ++i) {
                XWindowAttributes a;
                shown = XGetWindowAttributes(userDisplay, children[i], &a) && a.override_redirect &&
                        a.map_state == IsViewable;
            }
            if (children) XFree(children);
        }
        return shown;
    }
    // The host's idles from the user's act that opened a popup until now: it
    // went on idling while the popup was shown (from `shown` for as long as
    // kHeldOpen), every idle begun while it was shown was prompt, and the one
    // that opened it was not much slower.
    void expectIdling(Clock::time_point acted, Clock::time_point shown) {
        gui->call([] {});  // the idle under way has ended
        const auto whileShown = gui->idlesSince(shown);
        const auto endedWhileHeld = std::count_if(whileShown.begin(), whileShown.end(), [&](const auto& span) {
            return span.end < shown + kHeldOpen;
        });
        EXPECT_GE(endedWhileHeld, kHeldOpen / HostGuiThread::kIdlePeriod / 2) << "the host kept idling every 40 ms";
        EXPECT_LT(millis(HostGuiThread::longest(gui->idlesBegunSince(shown))), millis(kPromptly));
        EXPECT_LT(millis(HostGuiThread::longest(gui->idlesSince(acted))), millis(kOpening));
    }
    bool defaultsSaved() { return std::filesystem::exists(arpOf(host.effect()).defaultsFilePath()); }
    // The defaults menu, opened by a click on the logo.
    bool openLogoMenu() { return clickOpen(kLogoX, kLogoY); }
    // The step-division menu, opened by a click with "1/1" set.
    bool openStepMenu() {
        host.setParam(ArpParams::kStepDivision, 0.0f);
        return clickOpen(kMenuX, kMenuY);
    }
    bool clickOpen(int x, int y) {
        user.move(x, y);
        user.click(kLeft);
        return user.popupShown();
    }
};

TEST_F(HostThreadOnX, AnOpenMenuHoldsNoIdleAndItsChoiceArrivesWhenMade) {
    const auto clicked = Clock::now();
    ASSERT_TRUE(openStepMenu());
    const auto shown = Clock::now();
    std::this_thread::sleep_for(kHeldOpen);
    EXPECT_EQ(host.param(ArpParams::kStepDivision), 0.0f) << "nothing chosen yet";
    for (int i = 0; i < 3; ++i) user.press(XK_Down);
    user.press(XK_Return);
    EXPECT_TRUE(eventually([&] { return host.param(ArpParams::kStepDivision) > 0.0f; }));

    expectIdling(clicked, shown);
    EXPECT_NEAR(host.param(ArpParams::kStepDivision), 2.0f / 12.0f, 1e-4f) << "\"1/2\", the third item down";
    EXPECT_TRUE(eventually([&] { return !menuShown(); }));
    std::vector<int32_t> begun;
    gui->call([&] { begun = host.beginEdits; });
    EXPECT_EQ(begun, (std::vector<int32_t>{ArpParams::kStepDivision}));
}

TEST_F(HostThreadOnX, AnOpenQuestionHoldsNoIdleAndOkRunsItsCommandWhenGiven) {
    ASSERT_TRUE(openLogoMenu());
    const auto chosen = Clock::now();
    user.press(XK_s);  // "&Save defaults..."
    ASSERT_NE(dialogShown(kQuestionCaption), 0u);
    const auto shown = Clock::now();
    std::this_thread::sleep_for(kHeldOpen);
    EXPECT_FALSE(defaultsSaved()) << "nothing saved before the answer";
    user.press(XK_Return);  // OK
    EXPECT_TRUE(eventually([&] { return defaultsSaved(); }));

    expectIdling(chosen, shown);
    EXPECT_TRUE(eventually([&] { return !anyShown(kQuestionCaption); }));
}

TEST_F(HostThreadOnX, ClosingTheEditorUnderAnOpenMenuOrQuestionDropsItAndDeliversNothing) {
    const auto clicked = Clock::now();
    ASSERT_TRUE(openStepMenu());
    const auto menuAt = Clock::now();
    std::this_thread::sleep_for(kHeldOpen);
    const auto menuClose = callWhile([this] { host.dispatch(vst::effEditClose); }, [] {});
    expectIdling(clicked, menuAt);
    EXPECT_LT(millis(menuClose), millis(kPromptly));
    EXPECT_TRUE(eventually([&] { return !menuShown() && !user.keyboardTaken(); }));
    user.press(XK_Return);  // would choose "1" had the menu survived
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(host.param(ArpParams::kStepDivision), 0.0f);

    open();
    ASSERT_TRUE(openLogoMenu());
    const auto chosen = Clock::now();
    user.press(XK_s);
    ASSERT_NE(dialogShown(kQuestionCaption), 0u);
    const auto questionAt = Clock::now();
    std::this_thread::sleep_for(kHeldOpen);
    const auto questionClose = callWhile([this] { host.dispatch(vst::effEditClose); }, [] {});
    expectIdling(chosen, questionAt);
    EXPECT_LT(millis(questionClose), millis(kPromptly));
    EXPECT_TRUE(eventually([&] { return !anyShown(kQuestionCaption); }));
    user.press(XK_Return);
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(defaultsSaved()) << "no answer reaches a closed editor";

    open();
    EXPECT_TRUE(editor.isOpen());
}

TEST_F(HostThreadOnX, ABrokenChunkReturnsAtOnceAndItsMessageStaysUpUntilOk) {
    Bytes broken{0x75, 0x3D, 0x8C};
    bool stillShown = false;
    const auto acted = Clock::now();
    auto shown = acted;
    const auto took = callWhile(
        [&] { host.dispatch(vst::effSetChunk, 0, static_cast<intptr_t>(broken.size()), broken.data()); },
        [&] {
            ASSERT_NE(dialogShown(kErrorCaption), 0u);
            shown = Clock::now();
            std::this_thread::sleep_for(kHeldOpen);
            stillShown = anyShown(kErrorCaption);
            user.press(XK_Return);
        });
    EXPECT_LT(millis(took), millis(kOpening));
    EXPECT_TRUE(stillShown) << "the message waits for its OK";
    EXPECT_TRUE(eventually([&] { return !anyShown(kErrorCaption); }));
    expectIdling(acted, shown);
}

// A host may load on a thread of its own: the message shown there is driven
// by the GUI thread's idles until its OK.
TEST_F(HostThreadOnX, AMessageShownOnAnotherThreadIsDrivenByTheIdlesOfTheGuiThread) {
    Bytes broken{0x75, 0x3D, 0x8C};
    const auto acted = Clock::now();
    auto loading = std::async(std::launch::async, [&] {
        host.dispatch(vst::effSetChunk, 0, static_cast<intptr_t>(broken.size()), broken.data());
        return Clock::now() - acted;
    });
    ASSERT_NE(dialogShown(kErrorCaption), 0u) << "focused when the GUI thread's pump saw it mapped";
    const auto shown = Clock::now();
    std::this_thread::sleep_for(kHeldOpen);
    EXPECT_TRUE(anyShown(kErrorCaption));
    user.press(XK_Return);
    EXPECT_TRUE(eventually([&] { return !anyShown(kErrorCaption); }));
    EXPECT_LT(millis(loading.get()), millis(kOpening));
    expectIdling(acted, shown);
}

TEST_F(HostThreadOnX, AMessageStillShownGoesWithTheLastEditor) {
    Bytes broken{0x75, 0x3D, 0x8C};
    const auto took = callWhile(
        [&] { host.dispatch(vst::effSetChunk, 0, static_cast<intptr_t>(broken.size()), broken.data()); },
        [&] { ASSERT_NE(dialogShown(kErrorCaption), 0u); });
    EXPECT_LT(millis(took), millis(kOpening));
    ASSERT_TRUE(anyShown(kErrorCaption));
    gui->call([this] { host.dispatch(vst::effEditClose); });
    EXPECT_TRUE(eventually([&] { return !anyShown(kErrorCaption); }));
}

TEST_F(HostThreadOnX, AnotherProductsPresetIsDecidedAtOnceAsWithoutAnEditor) {
    host.setParam(ArpParams::kGate, 0.5f);
    Bytes foreign = ChunkBuilder{}.identity("Other Arp").value(ArpParams::kGate, 16000).bytes;
    intptr_t answered = -1;
    const auto took = callWhile(
        [&] { answered = host.dispatch(vst::effSetChunk, 1, static_cast<intptr_t>(foreign.size()), foreign.data()); },
        [&] {
            // What was decided is shown; its OK only closes it.
            ASSERT_NE(dialogShown(kQuestionCaption), 0u);
            std::this_thread::sleep_for(kHeldOpen);
            user.press(XK_Return);
        });
    EXPECT_LT(millis(took), millis(kOpening));
    EXPECT_EQ(answered, 0);
    EXPECT_EQ(host.param(ArpParams::kGate), 0.5f) << "not loaded";
    EXPECT_TRUE(eventually([&] { return !anyShown(kQuestionCaption); }));
    EXPECT_EQ(host.param(ArpParams::kGate), 0.5f);
}

}  // namespace
