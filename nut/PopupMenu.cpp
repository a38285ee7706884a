/*
 * Draws popup menus in their own window and turns pointer and key input into one chosen id or
 * none. present builds an OpenMenu, places and shows its window, and hands it to the owner window.
 * The owner then calls pump until the menu closes, and then calls finish, which sends any choice
 * back as a command. close records an id and dismiss records none; both stop the pump. surface
 * supplies the window, the GL drawing and the text metrics that the MenuModel uses for its layout
 * and hit tests.
 */
#include "nut/PopupMenu.h"

#include <cstdlib>
#include <memory>
#include <optional>

#include "blit/Device.h"
#include "nut/MenuModel.h"
#include "nut/OpenPopup.h"
#include "nut/PopupPaint.h"
#include "nut/PopupSurface.h"
#include "nut/Winwrapper.h"

namespace WispNUT {
namespace {

using platform::PopupKey;

// One open menu: the model, its window and what the user did.
class OpenMenu final : public OpenPopup, public platform::PopupWindowEvents, public DXBlit::Scene {
public:
    // surface is declared before model, so it is built first and its metrics are ready for the
    // model.
    OpenMenu(Winwrapper& owner, const MenuItems& items)
        : owner(owner), surface(*this, platform::PopupKind::Menu, "menu"), model(items, surface.metrics()) {}

    // False when the menu cannot be shown.
    bool show(int32_t x, int32_t y, MenuAlign align);
    bool pump() override;
    // A dismissed menu delivers nothing; only a recorded choice reaches the owner.
    void finish() override {
        if (chosen) owner.command(*chosen);
    }

    void pointerMove(int32_t x, int32_t y) override;
    void pointerDown(int32_t x, int32_t y, platform::MouseButton button) override;
    void pointerUp(int32_t x, int32_t y, platform::MouseButton button) override;
    void pointerDownOutside() override { dismiss(); }
    void keyPress(PopupKey key, char typed) override;
    void expose() override { dirty = true; }
    void dismissed() override { dismiss(); }
    void draw(DXBlit::Context& context) override;

private:
    // Ends the pump with `id` as the answer.
    void close(int32_t id) {
        open = false;
        chosen = id;
    }
    void dismiss() {
        open = false;
        chosen.reset();
    }
    void choose(int32_t index) {
        // Separators and disabled items are not choosable, so a release over one of them leaves
        // the menu open.
        if (model.choosable(index)) close(model.items()[static_cast<size_t>(index)].id);
    }

    Winwrapper& owner;
    PopupSurface surface;
    MenuModel model;
    bool open = true;
    bool dirty = true;
    std::optional<int32_t> chosen;
    // The release of the press that opened the menu must not choose.
    bool armed = false;
    // The first pointer position seen, which the later moves are measured from.
    bool originKnown = false;
    int32_t originX = 0, originY = 0;
};

bool OpenMenu::show(int32_t x, int32_t y, MenuAlign align) {
    if (!surface.ready()) return false;
    platform::PopupWindow& window = surface.window();
    int32_t ox = 0, oy = 0;
    // Turns window-relative coordinates into screen ones; without a native window the origin stays
    // at 0, 0.
    if (owner.nativeWindow()) owner.nativeWindow()->screenOrigin(ox, oy);
    int32_t screenW = 0, screenH = 0, left = 0, top = 0;
    window.screenSize(screenW, screenH);
    placePopup(ox + x, oy + y, model.width(), model.height(), align, screenW, screenH, left, top);
    window.resize(model.width(), model.height());
    // Runs before the window appears, so the editor's capture is taken and then dropped first.
    owner.menuLoopStarted();
    window.show(left, top);
    return true;
}

bool OpenMenu::pump() {
    return open && surface.pump(*this, open, dirty);
}

void OpenMenu::pointerMove(int32_t x, int32_t y) {
    // The release only counts once the pointer has moved more than 2 pixels from where it was
    // first seen; from (10, 10), a move to (13, 10) arms the menu.
    if (!originKnown) {
        originKnown = true;
        originX = x;
        originY = y;
    } else if (std::abs(x - originX) > 2 || std::abs(y - originY) > 2) {
        armed = true;
    }
    if (model.highlightAt(x, y)) dirty = true;
}

void OpenMenu::pointerDown(int32_t x, int32_t y, platform::MouseButton) {
    // A new press inside the menu always arms it, so its own release may choose.
    armed = true;
    if (model.highlightAt(x, y)) dirty = true;
}

void OpenMenu::pointerUp(int32_t x, int32_t y, platform::MouseButton) {
    if (armed) choose(model.itemAt(x, y));
}

void OpenMenu::keyPress(PopupKey key, char typed) {
    switch (key) {
        case PopupKey::Escape: dismiss(); return;
        case PopupKey::Up: dirty |= model.moveHighlight(-1); return;
        case PopupKey::Down: dirty |= model.moveHighlight(1); return;
        case PopupKey::Home: dirty |= model.highlightEdge(false); return;
        case PopupKey::End: dirty |= model.highlightEdge(true); return;
        case PopupKey::Enter: choose(model.highlighted()); return;
        default: break;
    }
    // A typed character may only move the highlight, or may choose an item outright; either way
    // the menu redraws when the highlight changed.
    const int32_t before = model.highlighted();
    const int32_t index = model.mnemonicChoice(typed);
    if (index >= 0) choose(index);
    dirty |= model.highlighted() != before;
}

void OpenMenu::draw(DXBlit::Context& context) {
    using namespace PopupPaint;
    const auto w = static_cast<float>(model.width());
    const auto h = static_cast<float>(model.height());
    const DXBlit::Font* font = surface.textFont();
    fill(context, 0, 0, w, h, kBackground);
    frame(context, 0, 0, w, h, kBorder);
    for (size_t i = 0; i < model.items().size(); ++i) {
        const MenuItem& item = model.items()[i];
        const MenuModel::Row& row = model.row(i);
        const auto top = static_cast<float>(row.top);
        if (item.separator) {
            // A separator is a 1-pixel line across the middle of its row, 8 pixels in from each
            // side.
            fill(context, 8, top + static_cast<float>(row.height / 2), w - 16, 1, kBorder);
            continue;
        }
        const bool lit = static_cast<int32_t>(i) == model.highlighted();
        if (lit) {
            // The highlighted row gets a wash and a 2-pixel accent bar at its left edge.
            fill(context, 2, top, w - 4, static_cast<float>(row.height), kAccentWash);
            fill(context, 2, top, 2, static_cast<float>(row.height), kAccent);
        }
        const float centre = top + static_cast<float>(row.height) / 2;
        // Checked items show a diamond in the middle of the check column, and the text starts to
        // the right of that column.
        if (item.checked) diamond(context, MenuModel::kCheckColumn / 2.0f + 1, centre, 6, item.enabled ? kAccent : kDimText);
        const uint32_t colour = !item.enabled ? kDimText : lit ? kBrightText : kText;
        label(font, context, row.label, MenuModel::kCheckColumn, centredBaseline(font, top, static_cast<float>(row.height)),
              colour);
    }
}

}  // namespace

void PopupMenu::present(Winwrapper& owner, const MenuItems& items, int32_t x, int32_t y, MenuAlign align) {
    auto menu = std::make_unique<OpenMenu>(owner, items);
    // When show fails, for example with no display or no GL, the menu is dropped and no command is
    // ever sent.
    if (menu->show(x, y, align)) owner.keepMenuOpen(std::move(menu));
}

PopupMenu& PopupMenu::shared() {
    // A function-local static, built on first use and shared by every window.
    static PopupMenu instance;
    return instance;
}

}  // namespace WispNUT
