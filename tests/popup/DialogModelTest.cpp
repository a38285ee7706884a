// Message dialog logic without a window: buttons, keys and geometry.
#include <gtest/gtest.h>

#include "nut/DialogModel.h"

using namespace WispNUT;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using platform::PopupKey;

namespace {

// Text width is 6 pixels for each character of the longest line, and the line height is 12, so the
// geometry tests can work out exact sizes; for "ab\ncde" the counts run 1, 2, 0, 1, 2, 3, which
// gives a width of 18.
TextMetrics fixedMetrics() {
    return {[](const std::string& text) {
                size_t widest = 0, line = 0;
                for (char c : text) {
                    // A newline resets the count for the current line, and widest keeps the
                    // largest count seen on any line.
                    line = c == '\n' ? 0 : line + 1;
                    widest = std::max(widest, line);
                }
                return 6.0f * static_cast<float>(widest);
            },
            12.0f};
}

// Each test builds a fresh model with the same caption and icon, and only the buttons and text
// change.
DialogModel dialog(MessageButtons buttons, const char* text = "Text") {
    return DialogModel({"Caption", text, MessageIcon::Question, buttons}, fixedMetrics());
}

// Feeds keys until one answers.
std::optional<MessageAnswer> press(DialogModel& model, std::initializer_list<std::pair<PopupKey, char>> keys) {
    // Keys are fed in order and feeding stops at the first key that key() says answered. Several
    // tests reuse one model across calls, so focus moved by an earlier call carries into the next.
    for (const auto& [key, typed] : keys) {
        // The answer is read only when key() returns true, so its initial value is never reported.
        MessageAnswer answer{};
        if (model.key(key, typed, answer)) return answer;
    }
    return std::nullopt;
}

constexpr std::pair<PopupKey, char> kEnter{PopupKey::Enter, '\r'};
constexpr std::pair<PopupKey, char> kEscape{PopupKey::Escape, 27};
constexpr std::pair<PopupKey, char> kTab{PopupKey::Tab, '\t'};
// BackTab carries no typed character, so it can only act through its PopupKey.
constexpr std::pair<PopupKey, char> kBackTab{PopupKey::BackTab, 0};
constexpr std::pair<PopupKey, char> kSpace{PopupKey::Space, ' '};

}  // namespace

TEST(DialogKeys, OkAnswersOkToEnterAndEscape) {
    auto a = dialog(MessageButtons::Ok);
    EXPECT_EQ(press(a, {kEnter}), MessageAnswer::Ok);
    EXPECT_EQ(press(a, {kEscape}), MessageAnswer::Ok);
    // With a single button, moving focus with Tab still leaves OK focused, and Space answers it as
    // Enter does.
    EXPECT_EQ(press(a, {kTab, kSpace}), MessageAnswer::Ok);
    EXPECT_EQ(a.cancelAnswer(), MessageAnswer::Ok);
}

TEST(DialogKeys, OkCancelEnterIsTheFocusedButtonStartingAtOkAndEscapeCancels) {
    auto a = dialog(MessageButtons::OkCancel);
    EXPECT_EQ(press(a, {kEnter}), MessageAnswer::Ok);
    auto b = dialog(MessageButtons::OkCancel);
    EXPECT_EQ(press(b, {kEscape}), MessageAnswer::Cancel);
    auto c = dialog(MessageButtons::OkCancel);
    // Tab moves focus from OK to Cancel, and Enter then answers whichever button has focus.
    EXPECT_EQ(press(c, {kTab, kEnter}), MessageAnswer::Cancel);
    auto d = dialog(MessageButtons::OkCancel);
    // Two Tabs wrap focus past Cancel back to OK, and Space answers the focused button.
    EXPECT_EQ(press(d, {kTab, kTab, kSpace}), MessageAnswer::Ok);
    auto e = dialog(MessageButtons::OkCancel);
    // BackTab from the first button wraps to the last, which is Cancel.
    EXPECT_EQ(press(e, {kBackTab, kEnter}), MessageAnswer::Cancel);
    // 'o' is no mnemonic of these buttons, so the key answers nothing.
    EXPECT_EQ(press(e, {{PopupKey::Other, 'o'}}), std::nullopt);
}

TEST(DialogKeys, YesNoAnswersToEnterEscapeAndTheirMnemonics) {
    auto a = dialog(MessageButtons::YesNo);
    EXPECT_EQ(a.focused(), 0);
    EXPECT_EQ(press(a, {kEnter}), MessageAnswer::Yes);
    EXPECT_EQ(press(a, {kEscape}), MessageAnswer::No);
    // Mnemonics match in either case: 'n' answers No and 'Y' answers Yes.
    EXPECT_EQ(press(a, {{PopupKey::Other, 'n'}}), MessageAnswer::No);
    EXPECT_EQ(press(a, {{PopupKey::Other, 'Y'}}), MessageAnswer::Yes);
    // Right moves focus from Yes to No before Enter answers it.
    EXPECT_EQ(press(a, {{PopupKey::Right, 0}, kEnter}), MessageAnswer::No);
    EXPECT_EQ(a.cancelAnswer(), MessageAnswer::No);
    EXPECT_EQ(a.buttons()[0].label.shown, "Yes");
    // The shown label has its marker removed, and underline 0 is its first character.
    EXPECT_EQ(a.buttons()[0].label.underline, 0);
}

TEST(DialogGeometry, ButtonsSitInARowAtTheBottomRightInsideTheDialog) {
    const auto a = dialog(MessageButtons::OkCancel);
    ASSERT_EQ(a.buttons().size(), 2u);
    const auto& ok = a.buttons()[0];
    const auto& cancel = a.buttons()[1];
    EXPECT_EQ(ok.y, cancel.y);
    // Buttons sit left to right, each one button width plus one gap after the one before it.
    EXPECT_EQ(cancel.x, ok.x + DialogModel::kButtonWidth + DialogModel::kButtonGap);
    // The last button's right edge and the row's bottom edge are both inset by kMargin from the
    // dialog's edges.
    EXPECT_EQ(cancel.x + DialogModel::kButtonWidth, a.width() - DialogModel::kMargin);
    EXPECT_EQ(ok.y + DialogModel::kButtonHeight, a.height() - DialogModel::kMargin);
    EXPECT_EQ(a.buttonAt(ok.x, ok.y), 0);
    // buttonAt includes a button's first pixel and its last, at width - 1 and height - 1, and
    // excludes x + width. It returns -1 outside every button.
    EXPECT_EQ(a.buttonAt(cancel.x + DialogModel::kButtonWidth - 1, cancel.y + DialogModel::kButtonHeight - 1), 1);
    EXPECT_EQ(a.buttonAt(cancel.x + DialogModel::kButtonWidth, cancel.y), -1);
    EXPECT_EQ(a.buttonAt(ok.x - 1, ok.y), -1);
    // The short "Text" does not widen the dialog past its minimum.
    EXPECT_EQ(a.width(), DialogModel::kMinimumWidth);
}

TEST(DialogGeometry, LongLinesWidenAndMoreLinesLengthenTheDialog) {
    const std::string longLine(80, 'x');
    const auto wide = dialog(MessageButtons::Ok, longLine.c_str());
    // The 80-character line measures 480 pixels, and the dialog's width is that plus textX on the
    // left, kMargin and 8 more on the right.
    EXPECT_EQ(wide.width(), wide.textX() + 6 * 80 + DialogModel::kMargin + 8);
    const auto one = dialog(MessageButtons::Ok, "a");
    const auto five = dialog(MessageButtons::Ok, "a\nb\nc\nd\ne");
    // Five lines measure 60 pixels. The expected difference of 60 minus kIconSize means the
    // one-line body takes the icon's height rather than its own 12 pixels.
    EXPECT_EQ(five.height() - one.height(), 5 * 12 - DialogModel::kIconSize);
    // Only the longest line sets the width, so one-character lines leave it alone however many
    // there are.
    EXPECT_EQ(five.width(), one.width());
}
