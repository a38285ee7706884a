/*
 * Lets a host parameter be picked from its `steps` values through a popup list, the mouse wheel or
 * the learn items. entryOf maps a value 0..1 to an entry, and choose maps an entry back to a value
 * inside an edit gesture. mouseDown fills a menu from the host's step texts, and the chosen id
 * comes back through menuCommand. draw shows the label alone while this field's menu is open, a
 * learning notice during learn, else "label: value".
 */
#include "nut/PlugMenu.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "blit/Font.h"
#include "nut/Container.h"
#include "nut/IPlugData.h"
#include "nut/Menu.h"
#include "nut/PlugKnobBase.h"
#include "nut/Winwrapper.h"

namespace WispNUT {

namespace {

// List entries take ids from here on, so they never clash with the learn items' ids.
constexpr int32_t kFirstEntryId = LearnMenuId::kFirstFree;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr const char* kLearning = "..learning..";

}  // namespace

PlugMenu::PlugMenu(Container* parent, IPlugData* plugData, const char* label, uint32_t param, uint32_t steps,
                   int32_t x, int32_t y, uint32_t width, uint32_t height)
    : Control(parent, x, y, width, height),
      plugData(plugData),
      label(label),
      param(param),
      steps(steps),
      colour(plugData->getColour()) {}

// Scales the value by steps, caps it at steps - 1 and truncates: with 4 steps, 0.6 gives 2.4, so
// entry 2, and 1.0 gives 4, capped to 3. A value at or below 0 gives 0.
uint32_t PlugMenu::entryOf(float value) const {
    const float entry = std::fmin(static_cast<float>(steps - 1), static_cast<float>(steps) * value);
    return entry > 0.0f ? static_cast<uint32_t>(entry) : 0u;
}

void PlugMenu::choose(uint32_t entry) {
    plugData->setEditing(index(), true);
    // Spreads the entries evenly over 0..1, so with 4 steps entry 2 is 0.667, which entryOf maps
    // back to 2.
    plugData->setValue(index(), static_cast<float>(entry / (steps - 1.0)));
    plugData->setEditing(index(), false);
}

bool PlugMenu::mouseMove(int32_t, int32_t, int32_t) {
    if (!hover) {
        hover = true;
        repaint();
    }
    setCursorShape(platform::Cursor::Hand);
    return true;
}

void PlugMenu::mouseLeave() {
    hover = false;
    repaint();
}

bool PlugMenu::mouseDown(int32_t, int32_t, platform::MouseButton button, int32_t) {
    // Any press ends a learn pending for this parameter, even a press that opens no menu.
    if (plugData->isLearning(index())) plugData->cancelLearn();
    if (button != platform::MouseButton::Left && button != platform::MouseButton::Right) return true;
    // The menu object is deleted when this returns; the choice arrives later through menuCommand.
    const std::unique_ptr<Menu> menu(parent->createMenu(this));
    if (!menu) return true;
    const uint32_t current = entryOf(plugData->getValue(index(), nullptr));
    for (uint32_t i = 0; i < steps; ++i) {
        char text[IPlugData::kTextSize] = {};
        plugData->getStepText(index(), static_cast<int32_t>(i), static_cast<int32_t>(steps), text);
        // Ids are offset by kFirstEntryId, and the entry matching the current value is checked.
        menu->addItem(text, static_cast<int32_t>(i) + kFirstEntryId, true, i == current);
    }
    if (label) {
        menu->addSeparator();
        addLearnItems(*menu, *plugData, index());
    }
    menu->show(0, static_cast<int32_t>(height) + 1, MenuAlign::LeftEdge);
    return true;
}

bool PlugMenu::mouseWheel(int32_t, int32_t, float delta, int32_t) {
    const uint32_t current = entryOf(plugData->getValue(index(), nullptr));
    // Wheel down (delta below -0.5) moves to the next entry and wheel up to the previous one,
    // stopping at both ends; smaller deltas do nothing.
    if (delta < -0.5f)
        choose(current + 1 > steps - 1 ? steps - 1 : current + 1);
    else if (delta > 0.5f)
        choose(current < 1 ? 0 : current - 1);
    return true;
}

void PlugMenu::menuCommand(int32_t id) {
    // Learn ids are tried first; any other id at or above kFirstEntryId is an entry, so id 5
    // chooses entry 2.
    if (!applyLearnCommand(*plugData, index(), id) && id >= kFirstEntryId)
        choose(static_cast<uint32_t>(id - kFirstEntryId));
    repaint();
}

void PlugMenu::draw(DXBlit::Context& context) {
    const auto ax = static_cast<float>(absoluteX(this));
    const float baseline = static_cast<float>(absoluteY(this)) + static_cast<float>(height) - 2.0f;
    const auto w = static_cast<float>(width);
    DXBlit::Font* small = plugData->getFont(IPlugData::kSmallFont);

    // While this field's menu is open, only the label is drawn, centred in the large font.
    if (label && parent && parent->isMenuOpenFor(this)) {
        DXBlit::Font* large = plugData->getFont(IPlugData::kLargeFont);
        const auto length = static_cast<int32_t>(std::strlen(label));
        const float x = ax + (w - DXBlit::measureText(large, label, length)) / 2.0f;
        DXBlit::drawText(large, context, label, length, x, baseline, 0xFF000000 | plugData->getColour(), false);
        return;
    }
    if (plugData->isLearning(index())) {
        const auto length = static_cast<int32_t>(std::strlen(kLearning));
        const float x = ax + (w - DXBlit::measureText(small, kLearning, length)) / 2.0f;
        DXBlit::drawText(small, context, kLearning, length, x, baseline, kWhite, false);
        return;
    }
    char value[IPlugData::kTextSize] = {};
    plugData->getValue(index(), value);
    char text[2 * IPlugData::kTextSize + 4];
    std::snprintf(text, sizeof text, "%s%s%s", label ? label : "", label ? ": " : "", value);
    const auto length = static_cast<int32_t>(std::strlen(text));
    const float x = ax + (leftAligned ? 0.0f : std::floor((w - DXBlit::measureText(small, text, length)) / 2.0f));
    if (!label) {
        DXBlit::drawText(small, context, text, length, x, baseline, kWhite, false);
        return;
    }
    // The colon belongs to the coloured head: with the label "Mode", head is 5, so "Mode:" is
    // drawn in the field's colour and the rest in white just after it.
    const auto head = static_cast<int32_t>(std::strlen(label)) + 1;
    DXBlit::drawText(small, context, text, head, x, baseline, 0xFF000000 | colour, hover);
    DXBlit::drawText(small, context, text + head, length - head, x + DXBlit::measureText(small, text, head), baseline,
                     kWhite, false);
}

}  // namespace WispNUT
