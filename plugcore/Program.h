#pragma once
#include <array>
#include <atomic>

#include "plugcore/ParamRegistry.h"

// One stored program: a name of at most 23 characters and a value for every
// parameter. Values are atomic because program switches run on the host's
// thread and, through the pattern selector, on the audio thread.
struct Program {
    static constexpr int kNameSize = 24;

    char name[kNameSize] = {};
    std::array<std::atomic<float>, ParamRegistry::kCount> values{};
};
