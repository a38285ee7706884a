#pragma once
#include <vector>

#include "nut/IPopupPresenter.h"
#include "nut/Winwrapper.h"

// Shows no menu: keeps what was asked and at once chooses the item at
// `choiceIndex` if set, else the id `choice`; a negative choice dismisses.
struct ScriptedPresenter : WispNUT::IPopupPresenter {
    struct Shown {
        WispNUT::MenuItems items;
        int32_t x, y;
        WispNUT::MenuAlign align;
    };

    void present(WispNUT::Winwrapper& owner, const WispNUT::MenuItems& items, int32_t x, int32_t y,
                 WispNUT::MenuAlign align) override {
        shown.push_back({items, x, y, align});
        if (choiceIndex >= 0)
            owner.command(items.at(static_cast<size_t>(choiceIndex)).id);
        else if (choice >= 0)
            owner.command(choice);
    }

    int32_t choice = -1;
    int32_t choiceIndex = -1;
    std::vector<Shown> shown;
};
