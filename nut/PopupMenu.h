#pragma once
#include "nut/IPopupPresenter.h"

namespace WispNUT {

// Popup menus in a window of their own, drawn with the editor's drawing
// layer; the owner window keeps being pumped while one is open.
class PopupMenu : public IPopupPresenter {
public:
    std::optional<int32_t> present(Winwrapper& owner, const MenuItems& items, int32_t x, int32_t y,
                                   MenuAlign align) override;

    static PopupMenu& shared();
};

}  // namespace WispNUT
