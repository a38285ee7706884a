// Menus and dialogs on a real display with XTest input: a top-level editor
// root shows them and returns, and its timer runs the script of each test
// while the test pumps the root as a host's idle calls would.
#include <gtest/gtest.h>

#include "XInputReset.h"
#include <png.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "blit/Font.h"
#include "blit/Texture.h"
#include "nut/DialogBox.h"
#include "nut/DialogModel.h"
#include "nut/Menu.h"
#include "nut/MenuModel.h"
#include "nut/PopupPaint.h"
#include "nut/Winwrapper.h"
#include "platform/MessageBox.h"
#include "platform/x11/XDisplay.h"

using namespace WispNUT;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// The owner window is moved to (200, 150) on screen at 320 by 200, and the expected popup
// positions are worked out from these numbers.
constexpr int kOwnerX = 200, kOwnerY = 150, kOwnerW = 320, kOwnerH = 200;
// After this many ticks the script presses Escape once to get rid of a stuck popup. play() stops
// 100 ticks later in any case.
constexpr int kGiveUpTicks = 600;

// A field that shows a menu and keeps the commands it receives.
struct Field : Control {
    // Field is a control that records the menu commands it receives.
    Field(Container* parent, int32_t x, int32_t y, uint32_t w, uint32_t h) : Control(parent, x, y, w, h) {}
    // The font is created while drawing, so it is released here as well as through
    // releaseResources.
    ~Field() override { releaseResources(); }

    // onPress runs on any mouse button, and mouseDown reports every press as handled.
    std::function<void(Field&)> onPress;
    // Every id that reaches menuCommand is appended in order, so tests can check that exactly one
    // command arrived.
    std::vector<int32_t> commands;
    std::string text = "pattern  A";

    bool mouseDown(int32_t, int32_t, platform::MouseButton, int32_t) override {
        if (onPress) onPress(*this);
        return true;
    }
    void menuCommand(int32_t id) override { commands.push_back(id); }
    void releaseResources() override {
        // font is null before the first draw and after a release, and the atlas is released before
        // the font is deleted.
        if (!font) return;
        if (font->atlas) font->atlas->release();
        delete font;
        font = nullptr;
    }
    void draw(DXBlit::Context& context) override {
        using namespace PopupPaint;
        // The font needs a drawing context, so it is created on the first draw rather than in the
        // constructor.
        if (!font) font = DXBlit::createFont(context, "VERA", 10);
        const auto ax = static_cast<float>(absoluteX(this));
        const auto ay = static_cast<float>(absoluteY(this));
        // While the root reports a menu open for this field, the field is filled with the accent
        // wash instead of the panel colour.
        const bool open = parent->isMenuOpenFor(this);
        fill(context, ax, ay, static_cast<float>(width), static_cast<float>(height), open ? kAccentWash : kPanel);
        frame(context, ax, ay, static_cast<float>(width), static_cast<float>(height), kBorder);
        label(font, context, parseMnemonic(text), ax + 8, centredBaseline(font, ay, static_cast<float>(height)), kText);
    }
    DXBlit::Font* font = nullptr;
};

struct Backdrop : Control {
    using Control::Control;
    // The backdrop fills the whole root with kBackground. It is added after the field, and the
    // first child is drawn on top, so it lies under the field.
    void draw(DXBlit::Context& context) override {
        PopupPaint::fill(context, 0, 0, static_cast<float>(width), static_cast<float>(height), PopupPaint::kBackground);
    }
};

struct Geometry {
    int x = 0, y = 0, w = 0, h = 0;
};

// Runs one step per timer tick; a step answers true when it is done.
struct Script : ITimerController {
    using Step = std::function<bool()>;
    std::vector<Step> steps;
    size_t next = 0;
    int ticks = 0;
    bool gaveUp = false;
    std::function<void()> giveUp;

    // The current step is called again on every tick until it returns true, and only then does the
    // script move to the next step.
    void tick() override {
        ++ticks;
        if (next < steps.size()) {
            if (steps[next]()) ++next;
            // Once the tick count passes kGiveUpTicks, giveUp is called a single time and gaveUp
            // stays set, so tests can report the step that never finished.
            if (ticks > kGiveUpTicks && !gaveUp) {
                gaveUp = true;
                if (giveUp) giveUp();
            }
        }
    }
    bool finished() const { return next == steps.size(); }
};

class PopupOnX : public testing::Test {
protected:
    void SetUp() override {
        // user is the test's own connection, used for XTest input and for window queries. settle()
        // also syncs the root's separate connection.
        user = platform::openDisplay();
        if (!user) GTEST_SKIP() << "no X display";
        releaseXInput(user);
        // The root is a top-level window the size of the owner constants, at (0, 0) until it is
        // moved below.
        root = new Winwrapper(nullptr, 0, 0, kOwnerW, kOwnerH, 0);
        ASSERT_NE(root->nativeWindow(), nullptr);
        // The first child is drawn on top.
        field = new Field(root, 20, 20, 140, 22);
        new Backdrop(root, 0, 0, kOwnerW, kOwnerH);
        // findPopup skips this window, so only popups are found.
        owner = static_cast<Window>(root->nativeWindow()->native().handle);
        XMoveWindow(user, owner, kOwnerX, kOwnerY);
        // The pointer starts at (5, 5) on screen, well away from the owner window.
        XTestFakeMotionEvent(user, -1, 5, 5, CurrentTime);
        root->repaint();
        settle();
        // giveUp presses Escape, which dismisses an open menu or dialog so that pumping can end.
        script.giveUp = [this] { key(XK_Escape); };
        // The timer is set last, so the script only ticks while a test pumps the root.
        root->setTimer(&script);
    }

    void TearDown() override {
        if (!user) return;
        // The timer is cleared before the root's resources are released and its window destroyed,
        // so the script cannot tick during teardown.
        root->setTimer(nullptr);
        root->releaseResources();
        root->nativeWindow()->destroy();
        XCloseDisplay(user);
    }

    // Pumps the root, and with it its popups, until the script has played
    // (or given up).
    void play() {
        // The bound on ticks ends the loop 100 ticks after giving up, even if the Escape did not
        // close the popup.
        while (!script.finished() && script.ticks < kGiveUpTicks + 100) {
            root->nativeWindow()->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        settle();
    }

    void settle() {
        // Five rounds each flush the fake input and the root's requests on both connections, then
        // pump so the root handles the events.
        for (int i = 0; i < 5; ++i) {
            XSync(user, False);
            XSync(static_cast<Display*>(root->nativeWindow()->native().connection), False);
            root->nativeWindow()->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // The topmost viewable popup of the kind asked for, if any.
    bool findPopup(bool menu, Geometry& found) {
        Window rootWindow = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        // XQueryTree lists children from the bottom of the stacking order to the top, so walking
        // backwards finds the topmost match first.
        if (!XQueryTree(user, DefaultRootWindow(user), &rootWindow, &parent, &children, &count)) return false;
        bool ok = false;
        for (unsigned i = count; i-- > 0 && !ok;) {
            XWindowAttributes a;
            if (children[i] == owner || !XGetWindowAttributes(user, children[i], &a)) continue;
            // A menu is told from a dialog only by override_redirect, and windows that are not
            // viewable are skipped.
            if (a.map_state != IsViewable || (a.override_redirect != 0) != menu) continue;
            // Coordinates of a child of the root window are screen coordinates, and they are kept
            // in found for later steps.
            found = {a.x, a.y, a.width, a.height};
            ok = true;
        }
        if (children) XFree(children);
        return ok;
    }

    void move(int x, int y) {
        XTestFakeMotionEvent(user, -1, x, y, CurrentTime);
        XSync(user, False);
    }
    void button(bool down) {
        XTestFakeButtonEvent(user, Button1, down ? True : False, CurrentTime);
        XSync(user, False);
    }
    void key(KeySym symbol) {
        // Each key is a press and a release of the keycode that the keysym maps to on this
        // display.
        const KeyCode code = XKeysymToKeycode(user, symbol);
        XTestFakeKeyEvent(user, code, True, CurrentTime);
        XTestFakeKeyEvent(user, code, False, CurrentTime);
        XSync(user, False);
    }

    // The step stays pending on every tick until a viewable menu exists, and it stores that menu's
    // geometry in popup for later steps.
    Script::Step findMenu() {
        return [this] { return findPopup(true, popup); };
    }
    Script::Step findDialog() {
        return [this] { return findPopup(false, popup); };
    }
    Script::Step act(std::function<void()> action) {
        return [action] {
            action();
            return true;
        };
    }
    // The counter lives in a shared_ptr so the copies std::function makes count down the same
    // value; wait(2) finishes on its second tick.
    Script::Step wait(int ticks) {
        auto left = std::make_shared<int>(ticks);
        return [left] { return --*left <= 0; };
    }

    // The centre of item `index` of the open menu.
    void itemCentre(const MenuItems& items, size_t index, int& x, int& y) {
        int separators = 0;
        for (const MenuItem& item : items) separators += item.separator ? 1 : 0;
        const int rows = static_cast<int>(items.size()) - separators;
        const int rowHeight = (popup.h - 2 * MenuModel::kPadding - separators * MenuModel::kSeparatorHeight) / rows;
        int top = MenuModel::kPadding;
        for (size_t i = 0; i < index; ++i) top += items[i].separator ? MenuModel::kSeparatorHeight : rowHeight;
        // x is the menu's horizontal centre, and y is the middle of the row reached by adding up
        // the rows above it.
        x = popup.x + popup.w / 2;
        y = popup.y + top + rowHeight / 2;
    }

    std::vector<Script::Step> clickItem(const MenuItems& items, size_t index) {
        // The pointer moves over the item, two ticks pass, and then a full click follows.
        return {findMenu(), act([this, items, index] {
                    int x = 0, y = 0;
                    itemCentre(items, index, x, y);
                    move(x, y);
                }),
                wait(2), act([this] { button(true); }), act([this] { button(false); })};
    }

    // Shows a menu of the field the way controls do, with the script running.
    void showMenu(const MenuItems& items, std::vector<Script::Step> steps) {
        // Resetting next lets one fixture play several scripts one after another.
        script.steps = std::move(steps);
        script.next = 0;
        // The menu belongs to the field, so chosen items arrive through the field's menuCommand.
        Menu* menu = root->createMenu(field);
        for (const MenuItem& item : items) {
            if (item.separator)
                menu->addSeparator();
            else
                menu->addItem(item.text.c_str(), item.id, item.enabled, item.checked);
        }
        // The menu opens one pixel below the field's bottom edge. Its left edge is at the field's
        // left, and the tests go on to find it, pick from it and receive commands from it during
        // play(), after this Menu object has already been deleted.
        menu->show(0, static_cast<int32_t>(field->height) + 1, MenuAlign::LeftEdge);
        delete menu;
        play();
        // The step index tells which step never finished.
        EXPECT_FALSE(script.gaveUp) << "the script did not finish: step " << script.next;
    }

    void screenshot(const char* path, Geometry area) {
        // Pixels are read from the root window, so the capture holds whatever is on screen in that
        // area, popups included.
        XImage* image = XGetImage(user, DefaultRootWindow(user), area.x, area.y, static_cast<unsigned>(area.w),
                                  static_cast<unsigned>(area.h), AllPlanes, ZPixmap);
        ASSERT_NE(image, nullptr);
        std::vector<uint8_t> rgb(static_cast<size_t>(area.w) * area.h * 3);
        for (int y = 0; y < area.h; ++y)
            for (int x = 0; x < area.w; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                uint8_t* out = &rgb[(static_cast<size_t>(y) * area.w + x) * 3];
                // Each pixel is split as 0xRRGGBB into three bytes, row by row, to match
                // PNG_FORMAT_RGB.
                out[0] = static_cast<uint8_t>(pixel >> 16);
                out[1] = static_cast<uint8_t>(pixel >> 8);
                out[2] = static_cast<uint8_t>(pixel);
            }
        XDestroyImage(image);
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = static_cast<png_uint_32>(area.w);
        png.height = static_cast<png_uint_32>(area.h);
        png.format = PNG_FORMAT_RGB;
        // A row stride of 0 tells libpng to use the natural width of the rows.
        EXPECT_TRUE(png_image_write_to_file(&png, path, 0, rgb.data(), 0, nullptr)) << path;
    }

    uint32_t screenPixel(int x, int y) {
        XImage* image = XGetImage(user, DefaultRootWindow(user), x, y, 1, 1, AllPlanes, ZPixmap);
        // Only the low 24 bits are kept, to compare with the palette constants masked the same
        // way.
        const auto pixel = static_cast<uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }

    Display* user = nullptr;
    Winwrapper* root = nullptr;
    Field* field = nullptr;
    Window owner = 0;
    Script script;
    // popup holds the geometry of the last menu or dialog that a find step saw.
    Geometry popup;
};

// Index 2 is "MIDI Learn", with id 1. Index 3 is disabled, and index 0 has id 0.
const MenuItems kLearnMenu = {
    {"&Reset to default (1/16)", 0, true, false, false},
    {"", 0, true, false, true},
    {"MIDI &Learn", 1, true, false, false},
    {"MIDI &Unlearn", 2, false, false, false},
};

// "1/16" is the checked item, and two separators split the step values from the commands.
const MenuItems kSteps = {
    {"1", 3, true, false, false},    {"1/2", 4, true, false, false}, {"1/4", 5, true, false, false},
    {"1/8", 6, true, false, false},  {"1/16", 7, true, true, false}, {"1/32", 8, true, false, false},
    {"", 0, true, false, true},      {"&Reset to default (1/16)", 0, true, false, false},
    {"", 0, true, false, true},      {"MIDI &Learn", 1, true, false, false},
    {"MIDI &Unlearn", 2, false, false, false},
};

}  // namespace

TEST_F(PopupOnX, ClickingAnItemSendsExactlyOneCommandToTheControlThatShowedIt) {
    // Clicking index 2 delivers id 1, which is the item's id, not its index.
    showMenu(kLearnMenu, clickItem(kLearnMenu, 2));
    EXPECT_EQ(field->commands, (std::vector<int32_t>{1}));
    EXPECT_FALSE(root->isMenuOpenFor(field));
}

TEST_F(PopupOnX, TheMenuOpensBelowTheFieldWithItsLeftEdgeThere) {
    showMenu(kLearnMenu, {findMenu(), act([this] { key(XK_Escape); })});
    // The field sits at (20, 20) and is 22 tall inside the owner, so the menu opens at x 220 and y
    // 193.
    EXPECT_EQ(popup.x, kOwnerX + 20);
    EXPECT_EQ(popup.y, kOwnerY + 20 + 22 + 1);
}

TEST_F(PopupOnX, EscapeDismissesWithoutACommand) {
    showMenu(kLearnMenu, {findMenu(), wait(2), act([this] { key(XK_Escape); })});
    EXPECT_TRUE(field->commands.empty());
}

TEST_F(PopupOnX, AClickOutsideDismissesWithoutACommand) {
    // (1000, 900) lies outside both the menu and the owner.
    showMenu(kLearnMenu,
             {findMenu(), act([this] { move(1000, 900); }), act([this] { button(true); }), act([this] { button(false); })});
    EXPECT_TRUE(field->commands.empty());
}

TEST_F(PopupOnX, AMnemonicKeyChoosesItsItem) {
    showMenu(kLearnMenu, {findMenu(), act([this] { key(XK_l); })});
    EXPECT_EQ(field->commands, (std::vector<int32_t>{1}));
}

TEST_F(PopupOnX, ArrowsAndEnterChooseSkippingTheSeparator) {
    // The first Down highlights index 0, and the second skips the separator to index 2.
    showMenu(kLearnMenu, {findMenu(), act([this] { key(XK_Down); }), act([this] { key(XK_Down); }),
                          act([this] { key(XK_Return); })});
    EXPECT_EQ(field->commands, (std::vector<int32_t>{1}));
}

TEST_F(PopupOnX, ADisabledItemCannotBeChosen) {
    // A click on the disabled item, then its own mnemonic 'u', both leave the menu open. Escape
    // then closes it so the script can finish.
    auto steps = clickItem(kLearnMenu, 3);
    steps.push_back(act([this] { key(XK_u); }));
    steps.push_back(wait(3));
    steps.push_back(act([this] { key(XK_Escape); }));
    showMenu(kLearnMenu, steps);
    EXPECT_TRUE(field->commands.empty());
}

TEST_F(PopupOnX, AMenuOpenedByAClickIgnoresThatClicksReleaseAndTakesTheNextClick) {
    // The menu is shown from inside the press, at 10 pixels below the field's top. That puts its
    // top at y 180 on screen, under the pointer placed at y 186 below.
    field->onPress = [](Field& self) {
        Menu* menu = self.parent->createMenu(&self);
        for (const MenuItem& item : kLearnMenu) {
            if (item.separator)
                menu->addSeparator();
            else
                menu->addItem(item.text.c_str(), item.id, item.enabled, item.checked);
        }
        menu->show(0, static_cast<int32_t>(self.height) - 12, MenuAlign::LeftEdge);
        delete menu;
    };
    // The menu opens under the pointer: the release of the opening click is
    // over its first item.
    bool stillOpen = false;
    // The release of the opening click comes first, then three ticks pass, then the test checks
    // that the menu is still up before clicking an item.
    script.steps = {findMenu(), act([this] { button(false); }), wait(3),
                    act([&] { stillOpen = findPopup(true, popup); })};
    for (auto& step : clickItem(kLearnMenu, 2)) script.steps.push_back(std::move(step));
    move(kOwnerX + 30, kOwnerY + 36);
    // The press is queued before play(), so the root only handles it once pumping starts.
    button(true);
    play();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(field->commands, (std::vector<int32_t>{1}));
}

TEST_F(PopupOnX, TheOwnerKeepsTickingAndForgetsTheOpenMenuOnceTheMenuHasTheGrab) {
    std::vector<bool> openDuring;
    int ticksAtOpen = 0;
    showMenu(kLearnMenu, {findMenu(), act([&] {
                              ticksAtOpen = script.ticks;
                              openDuring.push_back(root->isMenuOpenFor(field));
                          }),
                          wait(10), act([&] { openDuring.push_back(root->isMenuOpenFor(field)); }),
                          act([this] { key(XK_Escape); })});
    // The root's timer went on ticking at least 10 times while the menu stayed open.
    EXPECT_GE(script.ticks - ticksAtOpen, 10);
    EXPECT_EQ(openDuring, (std::vector<bool>{false, false}));
}

TEST_F(PopupOnX, AnOpenMenuLooksLikeTheInstrument) {
    uint32_t background = 0, highlight = 0;
    showMenu(kSteps, {findMenu(), act([this] {
                          int x = 0, y = 0;
                          itemCentre(kSteps, 3, x, y);
                          move(x, y);
                      }),
                      wait(8), act([&] {
                          int x = 0, y = 0;
                          itemCentre(kSteps, 3, x, y);
                          // Both samples are 6 pixels in from the right edge. One is taken in the
                          // hovered row and the other 3 pixels above the menu's bottom, below the
                          // last row.
                          highlight = screenPixel(popup.x + popup.w - 6, y);
                          background = screenPixel(popup.x + popup.w - 6, popup.y + popup.h - 3);
                          // The capture spans from 10 pixels beyond the owner's top-left corner
                          // down to 10 pixels below the menu.
                          screenshot("popup-menu.png", {kOwnerX - 10, kOwnerY - 10, kOwnerW + 20,
                                                        popup.y + popup.h + 10 - (kOwnerY - 10)});
                      }),
                      act([this] { key(XK_Escape); })});
    EXPECT_EQ(background, PopupPaint::kBackground & 0xFFFFFF);
    EXPECT_EQ(highlight, PopupPaint::kAccentWash & 0xFFFFFF);
}

class PopupDialog : public PopupOnX {
protected:
    // Clicks button `index` of `count` of the open dialog.
    Script::Step clickButton(int index, int count) {
        // Button index's left edge is right - (count - index)·kButtonWidth - (count - 1 -
        // index)·kButtonGap, and half a width is added to reach its centre. With 2 buttons, index
        // 0 lies two widths and one gap left of right. This follows the layout that
        // DialogModelTest checks.
        return [this, index, count] {
            const int right = popup.x + popup.w - DialogModel::kMargin;
            const int x = right - (count - index) * DialogModel::kButtonWidth - (count - 1 - index) * DialogModel::kButtonGap +
                          DialogModel::kButtonWidth / 2;
            // y is the middle of the button row, which sits kMargin above the dialog's bottom
            // edge.
            const int y = popup.y + popup.h - DialogModel::kMargin - DialogModel::kButtonHeight / 2;
            move(x, y);
            button(true);
            button(false);
            return true;
        };
    }
    Script::Step press(KeySym symbol) {
        return act([this, symbol] { key(symbol); });
    }
    // Plays `steps` on the dialog that shows up, then pumps until no dialog
    // is left; false if one stays.
    bool playOnDialog(std::vector<Script::Step> steps) {
        // Every dialog script first waits for a dialog and then for two more ticks.
        script.steps = {findDialog(), wait(2)};
        for (auto& step : steps) script.steps.push_back(std::move(step));
        script.next = 0;
        play();
        EXPECT_FALSE(script.gaveUp) << "the script did not finish: step " << script.next;
        Geometry ignored;
        // Pumping goes on for at most 200 rounds, 5 ms apart, while a dialog is still up.
        for (int i = 0; i < 200 && findPopup(false, ignored); ++i) {
            root->nativeWindow()->pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return !findPopup(false, ignored);
    }
    // Asks through the root, which returns before any answer; the answer the
    // steps give.
    std::optional<MessageAnswer> ask(MessageButtons buttons, std::vector<Script::Step> steps) {
        std::optional<MessageAnswer> answer;
        // ask also writes the message to standard error as "caption: text", with the newline in
        // the text turned into a space.
        testing::internal::CaptureStderr();
        root->ask({"Wisp Arp", "Trying to load a preset for \"Other\"\nDo you want to continue?", MessageIcon::Question,
                   buttons},
                  [&](MessageAnswer given) { answer = given; });
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Wisp Arp: Trying to load a preset for \"Other\" Do you want to continue?\n");
        // The callback has not run yet, because ask returns before the user answers.
        EXPECT_FALSE(answer) << "answered before the user did";
        EXPECT_TRUE(playOnDialog(std::move(steps)));
        return answer;
    }
    // Whether confirming through the root ran its OK command.
    bool confirmed(std::vector<Script::Step> steps, const char* text = "Loading default settings and presets.") {
        bool ok = false;
        testing::internal::CaptureStderr();
        root->confirm("Wisp Arp", text, [&] { ok = true; });
        // The echoed line is captured only to keep it out of the test output.
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(playOnDialog(std::move(steps)));
        return ok;
    }
};

TEST_F(PopupDialog, ConfirmShowsTheDialogAndReturnsAndEnterRunsTheOkCommand) {
    testing::internal::CaptureStderr();
    bool ok = false;
    root->confirm("Wisp Arp", "Loading default settings and presets.", [&] { ok = true; });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Wisp Arp: Loading default settings and presets.\n");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(playOnDialog({press(XK_Return)}));
    EXPECT_TRUE(ok);
}

TEST_F(PopupDialog, ConfirmRunsNothingForEscapeOrTheCancelButton) {
    EXPECT_FALSE(confirmed({press(XK_Escape)}));
    // Button 1 of 2 is Cancel and runs nothing, while button 0 is OK and runs the command.
    EXPECT_FALSE(confirmed({clickButton(1, 2)}));
    EXPECT_TRUE(confirmed({clickButton(0, 2)}));
    // Tab moves focus to Cancel, so Enter then runs nothing.
    EXPECT_FALSE(confirmed({press(XK_Tab), press(XK_Return)}));
}

TEST_F(PopupDialog, YesNoAnswersEachWay) {
    EXPECT_EQ(ask(MessageButtons::YesNo, {press(XK_Return)}), MessageAnswer::Yes);
    EXPECT_EQ(ask(MessageButtons::YesNo, {press(XK_Escape)}), MessageAnswer::No);
    EXPECT_EQ(ask(MessageButtons::YesNo, {clickButton(0, 2)}), MessageAnswer::Yes);
    EXPECT_EQ(ask(MessageButtons::YesNo, {clickButton(1, 2)}), MessageAnswer::No);
    // 'n' answers No through its mnemonic.
    EXPECT_EQ(ask(MessageButtons::YesNo, {press(XK_n)}), MessageAnswer::No);
}

TEST_F(PopupDialog, OkAnswersOkEveryWay) {
    EXPECT_EQ(ask(MessageButtons::Ok, {press(XK_Return)}), MessageAnswer::Ok);
    EXPECT_EQ(ask(MessageButtons::Ok, {press(XK_Escape)}), MessageAnswer::Ok);
    // With one button, a click on button 0 of 1 answers OK.
    EXPECT_EQ(ask(MessageButtons::Ok, {clickButton(0, 1)}), MessageAnswer::Ok);
}

TEST_F(PopupDialog, QuestionsStayOpenSideBySideAndEachAnswerGoesToItsOwnAsker) {
    std::vector<std::string> answered;
    testing::internal::CaptureStderr();
    root->confirm("Wisp Arp", "First?", [&] { answered.push_back("first"); });
    root->confirm("Wisp Arp", "Second?", [&] { answered.push_back("second"); });
    testing::internal::GetCapturedStderr();
    // The later dialog is the topmost and has the keyboard; the first is
    // answered with the pointer once the later is gone.
    EXPECT_TRUE(playOnDialog({press(XK_Escape), wait(5), findDialog(), wait(2), clickButton(0, 2)}));
    // Only the first confirmation's command ran, since the second was cancelled.
    EXPECT_EQ(answered, (std::vector<std::string>{"first"}));
}

TEST_F(PopupDialog, ClosingTheWindowDropsAnOpenQuestionUnanswered) {
    bool ok = false;
    testing::internal::CaptureStderr();
    root->confirm("Wisp Arp", "Sure?", [&] { ok = true; });
    testing::internal::GetCapturedStderr();
    script.steps = {findDialog()};
    play();
    ASSERT_FALSE(script.gaveUp);
    root->setTimer(nullptr);
    root->releaseResources();
    root->nativeWindow()->destroy();  // deletes the root with its dialog
    Geometry ignored;
    // No dialog is left on screen, and the Return that follows reaches no dialog to run the
    // command.
    EXPECT_FALSE(findPopup(false, ignored));
    key(XK_Return);
    EXPECT_FALSE(ok);
    // A new root for the fixture to close.
    root = new Winwrapper(nullptr, 0, 0, kOwnerW, kOwnerH, 0);
}

TEST_F(PopupDialog, ATestHandlerStillWinsOverTheDialog) {
    // An installed handler answers OK at once, so confirm runs its command before returning.
    // Passing an empty handler removes it again.
    platform::setMessageHandler([](const platform::MessageRequest&) { return MessageAnswer::Ok; });
    bool ok = false;
    root->confirm("Wisp Arp", "Sure?", [&] { ok = true; });
    platform::setMessageHandler({});
    EXPECT_TRUE(ok) << "answered before confirm returned";
    // The script never ticked, so no dialog was pumped for this answer.
    EXPECT_EQ(script.ticks, 0);
}

TEST_F(PopupDialog, AMessageReturnsOkAtOnceAndStaysUpUntilItsOk) {
    testing::internal::CaptureStderr();
    // showMessage answers OK straight away, and the dialog it shows stays up until the user closes
    // it.
    EXPECT_EQ(platform::showMessage({"Wisp Arp error", "Error loading chunk: No header", MessageIcon::Error,
                                     MessageButtons::Ok}),
              MessageAnswer::Ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Wisp Arp error: Error loading chunk: No header\n");
    bool stillUp = false;
    // The dialog is still up after 20 ticks, and Return then closes it.
    EXPECT_TRUE(playOnDialog({wait(20), act([&] { stillUp = findPopup(false, popup); }), press(XK_Return)}));
    EXPECT_TRUE(stillUp);
}

TEST_F(PopupDialog, AQuestionShownThroughShowMessageIsAnsweredAtOnceAndTheDialogOnlySaysSo) {
    const platform::MessageRequest question{"Wisp Arp", "Trying to load a preset for \"Other\"\nDo you want to continue?",
                                            MessageIcon::Question, MessageButtons::YesNo};
    testing::internal::CaptureStderr();
    // A Yes/No question asked through showMessage is answered No at once. The dialog it shows
    // offers only OK, so 'n' is no key of it.
    EXPECT_EQ(platform::showMessage(question), MessageAnswer::No);
    testing::internal::GetCapturedStderr();
    // "&No" is no button of it: its key leaves it up.
    bool stillUp = false;
    EXPECT_TRUE(playOnDialog({press(XK_n), wait(10), act([&] { stillUp = findPopup(false, popup); }), press(XK_Return)}));
    EXPECT_TRUE(stillUp);

    platform::MessageRequest okCancel = question;
    okCancel.buttons = MessageButtons::OkCancel;
    testing::internal::CaptureStderr();
    // An OK/Cancel question asked the same way answers Cancel, and Enter closes the OK-only
    // dialog.
    EXPECT_EQ(platform::showMessage(okCancel), MessageAnswer::Cancel);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(playOnDialog({press(XK_Return)}));
}

TEST(DialogWithoutWaiting, SaysWhatWasAnsweredAndOffersOnlyOk) {
    const platform::MessageRequest asked{"Wisp Arp", "Trying to load a preset for \"Other\"\nDo you want to continue?",
                                         MessageIcon::Question, MessageButtons::YesNo};
    // answeredAtOnce keeps the caption and adds a line to the text naming the answer already
    // given. It switches to the Information icon and offers only OK.
    const platform::MessageRequest shown = DialogBox::answeredAtOnce(asked);
    EXPECT_EQ(shown.caption, "Wisp Arp");
    EXPECT_EQ(shown.text, asked.text + "\n\nAnswered \"No\" without waiting, so as not to hold up the host.");
    EXPECT_EQ(shown.icon, MessageIcon::Information);
    EXPECT_EQ(shown.buttons, MessageButtons::Ok);
    platform::MessageRequest okCancel = asked;
    okCancel.buttons = MessageButtons::OkCancel;
    // The OK/Cancel form names Cancel as its answer.
    EXPECT_NE(DialogBox::answeredAtOnce(okCancel).text.find("Answered \"Cancel\""), std::string::npos);
}

TEST_F(PopupDialog, ADialogLooksLikeTheInstrument) {
    uint32_t background = 0;
    // Tab moves focus away from OK. After six ticks a pixel 4 pixels inside the bottom-right
    // corner is sampled and a framed capture is saved, then Escape cancels, so nothing is
    // confirmed.
    EXPECT_FALSE(confirmed({press(XK_Tab), wait(6), act([&] {
                                background = screenPixel(popup.x + popup.w - 4, popup.y + popup.h - 4);
                                screenshot("dialog.png", {popup.x - 12, popup.y - 12, popup.w + 24, popup.h + 24});
                            }),
                            press(XK_Escape)},
                           "Saving new defaults for:\n - parameter values (current values) and presets\n - MIDI mappings "
                           "(current mappings)\n"));
    EXPECT_EQ(background, PopupPaint::kBackground & 0xFFFFFF);
}

TEST(DialogInstall, WithoutAnEditorWindowAMessageIsOnlyALineOnStandardError) {
    testing::internal::CaptureStderr();
    // No root is built outside the fixture, so the message is only echoed to standard error and
    // the Yes/No question is answered No.
    const auto answer = platform::showMessage({"Wisp Arp", "Question?", MessageIcon::Question, MessageButtons::YesNo});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Wisp Arp: Question?\n");
    EXPECT_EQ(answer, MessageAnswer::No);
}
