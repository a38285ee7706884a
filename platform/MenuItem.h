#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// One entry of a popup menu; '&' in the text marks the mnemonic.
struct MenuItem {
    std::string text;
    int32_t id = 0;
    bool enabled = true;
    bool checked = false;
    bool separator = false;
};

using MenuItems = std::vector<MenuItem>;

}  // namespace platform
