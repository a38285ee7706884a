#pragma once
#include <cstdint>

class PatternAccess;

// The sixteen whole-pattern commands of the grid's menu. Each acts on all 32
// slots whatever the pattern length; only paste changes the length.
namespace PatternCommands {

enum Id : int32_t {
    kClear = 0,
    kClearTies = 1,
    kResetVelocities = 2,
    kCopy = 3,
    kPaste = 4,
    kRandomBass = 5,
    kRandomMono = 6,
    kRandomSparse = 7,
    kRandomDense = 8,
    kRandomGates = 9,
    kRandomizeTies = 10,
    kRandomizeVelocities = 11,
    kRotateUp = 12,
    kRotateDown = 13,
    kRotateLeft = 14,
    kRotateRight = 15,
};

// One menu line: a command, or a separator when `text` is null.
struct MenuEntry {
    const char* text;
    int32_t id;
};
extern const MenuEntry kMenu[];
extern const int kMenuSize;

// Runs command `id`; ids outside 0 to 15 do nothing.
void run(PatternAccess& pattern, int32_t id);

}  // namespace PatternCommands
