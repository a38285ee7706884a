#pragma once
#include <cstdint>

#include "arp/ArpParams.h"

// What the engine shows the editor after every stretch: the lowest held
// notes (one a row, up to kRows), the note sounding in each row, and the
// current slot.
struct DisplayState {
    uint8_t heldNotes[ArpParams::kRows];
    uint8_t rowNotes[ArpParams::kRows];
    uint8_t currentStep;
    uint8_t valid;
};
static_assert(sizeof(DisplayState) == 18);
