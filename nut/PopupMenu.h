#pragma once
#include "nut/IPopupPresenter.h"

namespace WispNUT {

// Popup menus in a window of their own, drawn with the editor's drawing
// layer. An open menu is kept by its owner window and driven by the window's
// pump.
class PopupMenu : public IPopupPresenter {
public:
    void present(Winwrapper& owner, const MenuItems& items, int32_t x, int32_t y, MenuAlign align) override;

    static PopupMenu& shared();
};

}  // namespace WispNUT
