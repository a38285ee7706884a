#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One program as a .fxp file keeps it: its parameter values, or the
// plug-in's own chunk for plug-ins that save themselves.
struct FxPreset {
    enum class Format { Parameters, Chunk };

    Format format = Format::Parameters;
    int32_t fxId = 0;
    int32_t fxVersion = 0;
    int32_t numParams = 0;  // written for both formats; a list writes its own size
    std::string name;
    std::vector<float> parameters;
    std::vector<uint8_t> chunk;

    bool operator==(const FxPreset&) const = default;
};
