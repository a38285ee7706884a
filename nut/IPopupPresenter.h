#pragma once
#include <cstdint>

#include "nut/MenuItem.h"

namespace WispNUT {

class Winwrapper;

// Shows a window's popup menus, aligned at a window point, and returns
// without waiting for the user. The chosen item's id (any value, 0 included)
// goes to owner.command() when the choice is made, which may be before
// present returns; a dismissed menu sends nothing.
class IPopupPresenter {
public:
    virtual ~IPopupPresenter() = default;
    virtual void present(Winwrapper& owner, const MenuItems& items, int32_t x, int32_t y, MenuAlign align) = 0;
};

}  // namespace WispNUT
