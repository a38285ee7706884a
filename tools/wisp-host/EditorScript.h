#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/HostWindow.h"

// What `wisp-host editor --script` plays: one step a line, '#' starts a
// comment. Coordinates are in the editor window's pixels.
//   move X Y               pointer to (X, Y)
//   down|up|click BUTTON   left, middle, right
//   drag BUTTON X0 Y0 X1 Y1 STEPS
//   wheel up|down
//   key NAME | keydown NAME | keyup NAME    X key names: a, Escape, Shift_L
//   idle N                 wait N x 10 ms while the host idles the editor
//   screenshot FILE.png
struct EditorStep {
    enum class Kind { Move, Down, Up, Click, Drag, Wheel, Key, KeyDown, KeyUp, Idle, Screenshot };
    Kind kind;
    platform::HostWindow::Button button = platform::HostWindow::Button::Left;  // of the button kinds and the wheel
    std::vector<int32_t> numbers;  // coordinates, steps or count
    std::string text;              // key name or file
};

// Throws HostError naming the line for anything it cannot read.
std::vector<EditorStep> parseEditorScript(std::istream& in);
