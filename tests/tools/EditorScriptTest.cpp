/*
 * Feeds script text through parseEditorScript by way of a string stream. It checks the steps that
 * come back: kind, button, numbers and text. For malformed lines it checks the exact HostError
 * text, including the 1-based line number.
 */
#include "EditorScript.h"
#include "HostError.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Wraps the text in a stream because parseEditorScript reads from an input stream.
std::vector<EditorStep> parse(const std::string& text) {
    std::istringstream in(text);
    return parseEditorScript(in);
}

}  // namespace

TEST(EditorScript, ReadsEveryKindOfStep) {
    // Fourteen lines give twelve steps because the comment line and the blank line yield nothing.
    // The trailing '# up by 440 pixels' is dropped, which is why the drag ends with exactly five
    // numbers.
    const auto steps = parse(
        "# a gesture on the gate knob\n"
        "move 10 20\n"
        "drag left 600 40 600 -400 20   # up by 440 pixels\n"
        "click right\n"
        "down middle\nup middle\n"
        "wheel up\nwheel down\n"
        "key Escape\nkeydown Shift_L\nkeyup Shift_L\n"
        "\n"
        "idle 5\n"
        "screenshot out.png\n");
    using Kind = EditorStep::Kind;
    using Button = platform::HostWindow::Button;
    ASSERT_EQ(steps.size(), 12u);
    EXPECT_EQ(steps[0].kind, Kind::Move);
    EXPECT_EQ(steps[0].numbers, (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(steps[1].kind, Kind::Drag);
    EXPECT_EQ(steps[1].button, Button::Left);
    EXPECT_EQ(steps[1].numbers, (std::vector<int32_t>{600, 40, 600, -400, 20}));
    EXPECT_EQ(steps[2].button, Button::Right);
    EXPECT_TRUE(steps[2].numbers.empty());
    EXPECT_EQ(steps[3].button, Button::Middle);
    EXPECT_EQ(steps[4].kind, Kind::Up);
    EXPECT_EQ(steps[4].button, Button::Middle);
    // The wheel maps to buttons by direction: "wheel up" becomes WheelAway and "wheel down"
    // becomes WheelTowards.
    EXPECT_EQ(steps[5].button, Button::WheelAway);
    EXPECT_EQ(steps[6].button, Button::WheelTowards);
    EXPECT_EQ(steps[7].text, "Escape");
    EXPECT_EQ(steps[8].kind, Kind::KeyDown);
    EXPECT_EQ(steps[10].numbers, (std::vector<int32_t>{5}));
    EXPECT_EQ(steps[11].text, "out.png");
}

TEST(EditorScript, NamesTheLineOfAMistake) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "script line 1: unknown step 'jump'"},
        {"\nmove 1", "script line 2: move needs 2 numbers"},
        {"click thumb", "script line 1: no button 'thumb' (left, middle, right)"},
        {"wheel sideways", "script line 1: wheel takes up or down"},
        {"drag left 1 2 3 4 0", "script line 1: drag needs at least one step"},
        {"move 1 2 3", "script line 1: move has something extra: '3'"},
        {"screenshot", "script line 1: screenshot needs a file"},
        {"key", "script line 1: key needs a key name"},
    };
    for (const auto& [text, message] : cases) {
        try {
            parse(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const HostError& error) {
            EXPECT_EQ(std::string(error.what()), message) << text;
        }
    }
}
