#pragma once
#include <cstdint>
#include <optional>

#include "nut/MenuItem.h"

namespace WispNUT {

class Winwrapper;

// Shows a window's popup menus: modally, aligned at a window point. Returns
// the chosen item's id (any value, 0 included), or nothing when the menu was
// dismissed.
class IPopupPresenter {
public:
    virtual ~IPopupPresenter() = default;
    virtual std::optional<int32_t> present(Winwrapper& owner, const MenuItems& items, int32_t x, int32_t y,
                                           MenuAlign align) = 0;
};

}  // namespace WispNUT
