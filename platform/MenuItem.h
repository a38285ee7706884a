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

// Which part of a popup menu goes to the point it is shown at; any other
// value centres it.
enum class MenuAlign : int32_t { LeftEdge = -1, Centre = 0, RightEdge = 1 };

}  // namespace platform
