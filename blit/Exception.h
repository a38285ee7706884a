#pragma once
#include <exception>

namespace DXBlit {

// Thrown when the drawing layer cannot go on: a failed numbered check, or a
// driver without what the layer needs.
struct Exception : std::exception {};

// Writes "Tonewright GL: check failed at line N (please report this bug)."
// to the debugger output and throws Exception.
[[noreturn]] void checkFailed(int number);

}  // namespace DXBlit
