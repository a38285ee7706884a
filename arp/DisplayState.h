#pragma once
#include <cstdint>

// What the engine shows the editor after every stretch: the (up to) eight
// lowest held notes, the note sounding in each row, and the current slot.
struct DisplayState {
    uint8_t heldNotes[8];
    uint8_t rowNotes[8];
    uint8_t currentStep;
    uint8_t valid;
};
static_assert(sizeof(DisplayState) == 18);
