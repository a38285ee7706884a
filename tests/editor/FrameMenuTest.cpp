// The frame's menu on the logo: where it opens, what it offers, the three
// questions about defaults and what answering them does, and the web site.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "EditorFixture.h"
#include "MessageRecorder.h"
#include "ScriptedPresenter.h"

using namespace WispNUT;
using platform::MessageAnswer;

namespace {

// The parameter index used to observe what saving and loading defaults do.
constexpr int32_t kGate = 2;

struct FrameMenu : ::testing::Test {
    OpenEditor e;
    ScriptedPresenter presenter;
    MessageRecorder messages;

    // Each test starts with a fresh editor, presenter and recorder.
    FrameMenu() {
        // Routing popups through the scripted presenter lets a test pick an item without a real
        // menu.
        e.editor.window()->setPopupPresenter(&presenter);
        // Deleting any saved defaults file makes defaultsSaved() start out false, so a save is
        // observed only when it really happens.
        std::filesystem::remove(e.arp.defaultsFilePath());
    }
    // Opens the menu with a click on the logo and chooses `id`.
    void choose(int32_t id, MessageAnswer answer) {
        presenter.choice = id;
        messages.answers = {answer};
        // The point 670,208 lies inside the logo area 584..673 × 182..211.
        e.frame->mouseDown(670, 208, platform::MouseButton::Left, 0);
    }
    bool defaultsSaved() const { return std::filesystem::exists(e.arp.defaultsFilePath()); }
};

}  // namespace

TEST_F(FrameMenu, OpensForAnyButtonOnlyInsideTheLogoArea) {
    struct Click {
        int32_t x, y;
        platform::MouseButton button;
        bool opens;
    };
    using platform::MouseButton;
    // Edge cases: 584,182 is the logo's first pixel and opens the menu; 583 and 181 are one pixel
    // outside and do not; every button opens it.
    const Click clicks[] = {
        {673, 211, MouseButton::Left, true},   {673, 211, MouseButton::Right, true},
        {673, 211, MouseButton::Middle, true}, {584, 182, MouseButton::Left, true},
        {583, 211, MouseButton::Left, false},  {673, 181, MouseButton::Left, false},
        {300, 100, MouseButton::Left, false},
    };
    for (const Click& click : clicks) {
        presenter.shown.clear();
        EXPECT_EQ(e.frame->mouseDown(click.x, click.y, click.button, 0), click.opens) << click.x << "," << click.y;
        EXPECT_EQ(presenter.shown.size(), click.opens ? 1u : 0u) << click.x << "," << click.y;
    }
    // The last click in the table misses, so nothing is shown before the menu is reopened.
    ASSERT_EQ(presenter.shown.size(), 0u);
    e.frame->mouseDown(673, 211, MouseButton::Left, 0);
    const auto& menu = presenter.shown.at(0);
    // The menu is anchored at the frame's outer corner, 674,212, and aligned by its right edge.
    EXPECT_EQ(menu.x, 674);
    EXPECT_EQ(menu.y, 212);
    EXPECT_EQ(menu.align, MenuAlign::RightEdge);
    ASSERT_EQ(menu.items.size(), 5u);
    // Items 0 to 2 carry ids 0 to 2, the separator is item 3, and the web item is item 4 with id
    // 3; those ids are what choose() passes.
    const char* texts[] = {"&Save defaults...", "&Load defaults...", "Load &factory defaults..."};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(menu.items[i].text, texts[i]);
        EXPECT_EQ(menu.items[i].id, i);
        EXPECT_TRUE(menu.items[i].enabled);
        EXPECT_FALSE(menu.items[i].checked);
    }
    EXPECT_TRUE(menu.items[3].separator);
    EXPECT_EQ(menu.items[4].id, 3);
    EXPECT_FALSE(menu.items[4].separator);
}

TEST_F(FrameMenu, TheWindowsHitSearchFindsTheFrameOverTheLogoOnly) {
    // With the controls gone, childAt returns the frame only over the logo area and nullptr
    // elsewhere.
    removeControls(e.frame);
    Winwrapper& root = *e.editor.window();
    EXPECT_EQ(root.childAt(673, 211), e.frame);
    EXPECT_EQ(root.childAt(584, 182), e.frame);
    EXPECT_EQ(root.childAt(583, 211), nullptr);
    EXPECT_EQ(root.childAt(673, 181), nullptr);
    EXPECT_EQ(root.childAt(300, 100), nullptr);
}

TEST_F(FrameMenu, AChildThatHandlesTheClickKeepsTheMenuShut) {
    // The child takes the press over the logo, so mouseDown reports false and no menu opens.
    new Control(e.frame, 600, 190, 74, 22);  // a plain control handles every press
    EXPECT_FALSE(e.frame->mouseDown(670, 208, platform::MouseButton::Left, 0));
    EXPECT_TRUE(presenter.shown.empty());
}

// Each item is chosen twice, Cancel first and then Ok: the gate is saved at 0.8, set to 0.3 and
// loaded back to 0.8, and then reset to its factory default.
TEST_F(FrameMenu, EachQuestionAndWhatOkAndCancelDo) {
    e.host.setParam(kGate, 0.8f);
    choose(0, MessageAnswer::Cancel);
    EXPECT_FALSE(defaultsSaved());
    choose(0, MessageAnswer::Ok);
    EXPECT_TRUE(defaultsSaved());

    e.host.setParam(kGate, 0.3f);
    choose(1, MessageAnswer::Cancel);
    EXPECT_FLOAT_EQ(e.host.param(kGate), 0.3f);
    choose(1, MessageAnswer::Ok);
    EXPECT_FLOAT_EQ(e.host.param(kGate), 0.8f);  // the saved defaults

    choose(2, MessageAnswer::Cancel);
    EXPECT_FLOAT_EQ(e.host.param(kGate), 0.8f);
    choose(2, MessageAnswer::Ok);
    EXPECT_FLOAT_EQ(e.host.param(kGate), e.arp.params()[kGate].defaultValue);

    const std::string questions[] = {
        "Saving new defaults for:\n - parameter values (current values) and presets\n"
        " - MIDI mappings (current mappings)\n",
        "Loading default settings and presets.",
        "Loading factor default settings and presets.",
    };
    // Two questions per item, so entry i is checked against questions[i / 2]; for example, i = 3
    // is the second "Loading" question, answered with Ok.
    ASSERT_EQ(messages.shown.size(), 6u);
    for (size_t i = 0; i < messages.shown.size(); ++i) {
        EXPECT_EQ(messages.shown[i].text, questions[i / 2]) << i;
        EXPECT_EQ(messages.shown[i].caption, "Wisp Arp");
        EXPECT_EQ(messages.shown[i].buttons, platform::MessageButtons::OkCancel);
    }
}

TEST_F(FrameMenu, TheLastItemOpensTheMakersWebSiteWithoutAQuestion) {
    // A stand-in opener on the path writes down the address it was given.
    const auto folder = std::filesystem::temp_directory_path() / ("wisp-opener-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto written = folder / "address";
    {
        std::ofstream script(folder / "xdg-open");
        // The script writes to a ".part" file and then renames it, so the polling below never
        // reads a partly written address.
        script << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << written.string() << ".part\" && mv \""
               << written.string() << ".part\" \"" << written.string() << "\"\n";
    }
    // owner_all includes the execute bit, so the script can run as a command.
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    // Prepending the folder to PATH makes this xdg-open the one found first; the old PATH is
    // restored after the wait.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder.string() + ":" + oldPath).c_str(), 1);

    choose(3, MessageAnswer::Cancel);
    // Polling for up to 1000 × 10 ms = 10 s lets the opener finish after choose() returns.
    for (int i = 0; i < 1000 && !std::filesystem::exists(written); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::setenv("PATH", oldPath.c_str(), 1);
    std::ifstream in(written);
    const std::string address((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(address, PlugFrame::kMakerAddress);
    // The web item opens the address directly, without asking anything.
    EXPECT_TRUE(messages.shown.empty());
    std::filesystem::remove_all(folder);
}
