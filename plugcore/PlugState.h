#pragma once
#include <array>
#include <cstdint>

#include "plugcore/ParamRegistry.h"
#include "plugcore/Program.h"

// Values and programs as a chunk or the factory defaults give them, gathered
// before any of it goes live, so the audio thread never sees a half-loaded
// state.
struct PlugState {
    static constexpr int32_t kPrograms = 16;
    using Values = std::array<float, ParamRegistry::kCount>;

    // The current values as the records leave them; given marks those the
    // host is told of.
    Values values{};
    std::array<bool, ParamRegistry::kCount> given{};
    std::array<Values, kPrograms> programs{};
    std::array<std::array<char, Program::kNameSize>, kPrograms> names{};
    std::array<bool, kPrograms> programGiven{};
    // -1 keeps the current program.
    int32_t currentProgram = -1;
};
