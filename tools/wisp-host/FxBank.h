#pragma once

#include "FxPreset.h"

#include <cstdint>
#include <optional>
#include <vector>

// Every program of a plug-in as a .fxb file keeps them: one parameter-list
// preset per program, or the plug-in's own chunk.
struct FxBank {
    enum class Format { Programs, Chunk };

    Format format = Format::Programs;
    int32_t fxId = 0;
    int32_t fxVersion = 0;
    int32_t numPrograms = 0;  // written for both formats; a list writes its own size
    std::optional<int32_t> currentProgram;  // not kept by version 1 files
    std::vector<FxPreset> programs;
    std::vector<uint8_t> chunk;

    bool operator==(const FxBank&) const = default;
};
