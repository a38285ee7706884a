#pragma once
#include "nut/Menu.h"
#include "nut/MenuItem.h"

namespace WispNUT {

class Control;
class Winwrapper;

// A popup menu of an editor window: filled by the control that asked for it,
// shown once by the window's menu tracking; its choice goes to that control.
class WinMenu : public Menu {
public:
    WinMenu(Winwrapper& owner, Control* target) : owner(owner), target(target) {}

    void addItem(const char* text, int32_t id, bool enabled, bool checked) override;
    void addSeparator() override;
    // (x, y) relative to the target's top-left corner.
    void show(int32_t x, int32_t y, MenuAlign align) override;

    const MenuItems& items() const { return entries; }

private:
    Winwrapper& owner;
    Control* target;
    MenuItems entries;
};

}  // namespace WispNUT
