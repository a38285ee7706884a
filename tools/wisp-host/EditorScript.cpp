/*
 * Parses an editor script line by line into EditorStep values. Each line loses its '#' comment,
 * and its first word picks a kind and a count of numbers from a table. The kind decides whether a
 * button, a wheel direction or a text word comes next, and the numbers follow after that. Any
 * unknown word, missing or extra word, or bad number throws HostError naming the line, so a script
 * either parses whole or not at all.
 */
#include "EditorScript.h"

#include "HostError.h"

#include <map>
#include <sstream>

namespace {

using Button = platform::HostWindow::Button;

// Names are matched exactly, so "Left" is refused.
Button buttonNamed(const std::string& name, int line) {
    static const std::map<std::string, Button> buttons = {
        {"left", Button::Left}, {"middle", Button::Middle}, {"right", Button::Right}};
    const auto found = buttons.find(name);
    if (found == buttons.end())
        throw HostError("script line " + std::to_string(line) + ": no button '" + name + "' (left, middle, right)");
    return found->second;
}

}  // namespace

std::vector<EditorStep> parseEditorScript(std::istream& in) {
    using Kind = EditorStep::Kind;
    // The number count is read after the button, direction or text word the kind takes.
    static const std::map<std::string, std::pair<Kind, int>> shapes = {
        // word → kind, and how many numbers follow (after a button, for the button kinds)
        {"move", {Kind::Move, 2}},    {"down", {Kind::Down, 0}},     {"up", {Kind::Up, 0}},
        {"click", {Kind::Click, 0}},  {"drag", {Kind::Drag, 5}},     {"wheel", {Kind::Wheel, 0}},
        {"key", {Kind::Key, 0}},      {"keydown", {Kind::KeyDown, 0}}, {"keyup", {Kind::KeyUp, 0}},
        {"idle", {Kind::Idle, 1}},    {"screenshot", {Kind::Screenshot, 0}},
    };
    std::vector<EditorStep> steps;
    std::string lineText;
    for (int line = 1; std::getline(in, lineText); ++line) {
        // Cutting at the first '#' means a key or file name can never contain '#'.
        if (const auto hash = lineText.find('#'); hash != std::string::npos) lineText.erase(hash);
        std::istringstream words(lineText);
        std::string word;
        // Blank and comment-only lines are skipped but still counted, so the line numbers in
        // errors match the file.
        if (!(words >> word)) continue;
        const auto shape = shapes.find(word);
        if (shape == shapes.end()) throw HostError("script line " + std::to_string(line) + ": unknown step '" + word + "'");
        // Left stays the button of kinds that take no button.
        EditorStep step{shape->second.first, Button::Left, {}, {}};
        const auto bad = [&](const std::string& what) {
            return HostError("script line " + std::to_string(line) + ": " + word + " " + what);
        };
        switch (step.kind) {
            case Kind::Down:
            case Kind::Up:
            case Kind::Click:
            case Kind::Drag: {
                std::string button;
                if (!(words >> button)) throw bad("needs a button");
                step.button = buttonNamed(button, line);
                break;
            }
            case Kind::Wheel: {
                std::string direction;
                // A failed read leaves direction empty, which the next check refuses like any
                // other word.
                words >> direction;
                if (direction != "up" && direction != "down") throw bad("takes up or down");
                step.button = direction == "up" ? Button::WheelAway : Button::WheelTowards;
                break;
            }
            case Kind::Key:
            case Kind::KeyDown:
            case Kind::KeyUp:
            case Kind::Screenshot:
                if (!(words >> step.text)) throw bad(step.kind == Kind::Screenshot ? "needs a file" : "needs a key name");
                break;
            default:
                break;
        }
        for (int i = 0; i < shape->second.second; ++i) {
            int32_t number = 0;
            // A word that is not an integer fails the read the same way a missing number does.
            if (!(words >> number)) throw bad("needs " + std::to_string(shape->second.second) + " numbers");
            step.numbers.push_back(number);
        }
        // Trailing words are refused rather than ignored, e.g. "click left 5".
        if (std::string extra; words >> extra) throw bad("has something extra: '" + extra + "'");
        // A drag's last number is its move count, which divides the distance when the drag is
        // played, so it must be at least 1.
        if (step.kind == Kind::Drag && step.numbers.back() < 1) throw bad("needs at least one step");
        steps.push_back(step);
    }
    return steps;
}
