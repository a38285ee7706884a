#pragma once
#include <cstdint>

#include "nut/MenuItem.h"
#include "nut/NoCopy.h"

namespace WispNUT {

// A popup menu obtained from `Container::createMenu`: created empty, filled,
// shown once, then deleted by the control that asked for it. The chosen item's
// id reaches that control's `menuCommand` afterwards.
class Menu : public NoCopy {
public:
    virtual void addItem(const char* text, int32_t id, bool enabled, bool checked) = 0;
    virtual void addSeparator() = 0;
    // At (x, y) relative to the asking control.
    virtual void show(int32_t x, int32_t y, MenuAlign align) = 0;
};

}  // namespace WispNUT
