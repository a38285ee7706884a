/*
 * Gives knobs their mouse behaviour on top of IPlugData. A vertical drag or the wheel moves the
 * value, a double click resets it, and a right click opens the reset and MIDI learn menu. A drag
 * begins an edit on mouse down, sends values through dragTo while the knob holds capture, and ends
 * the edit in captureLost. The free helpers build the learn menu and apply its commands.
 */
#include "nut/PlugKnobBase.h"

#include <cstdio>
#include <memory>

#include "nut/Container.h"
#include "nut/IPlugData.h"
#include "nut/Menu.h"
#include "nut/Winwrapper.h"
#include "platform/ChildWindow.h"

namespace WispNUT {

namespace {

using platform::MouseButton;
constexpr int32_t kFineMods = platform::kShiftHeld | platform::kControlHeld;

}  // namespace

// NaN fails both comparisons and comes out as 0.
float clampUnit(float value) {
    if (value > 1.0f) return 1.0f;
    if (value >= 0.0f) return value;
    return 0.0f;
}

void addLearnItems(Menu& menu, IPlugData& plugData, int32_t param) {
    char value[IPlugData::kTextSize] = {};
    plugData.getDefaultText(param, value);
    char text[IPlugData::kTextSize + 32];
    std::snprintf(text, sizeof text, "&Reset to default (%s)", value);
    menu.addItem(text, LearnMenuId::kReset, true, false);
    menu.addSeparator();
    menu.addItem("MIDI &Learn", LearnMenuId::kLearn, true, false);
    const std::optional<ControllerMapping> mapping = plugData.getMapping(param);
    if (!mapping) {
        // Without a mapping, Unlearn is still listed, but with its flag false and no channel or
        // controller.
        menu.addItem("MIDI &Unlearn", LearnMenuId::kUnlearn, false, false);
    } else {
        // The channel is shown one-based: stored channel 0 with controller 74 reads chan:1, cc:74.
        std::snprintf(text, sizeof text, "MIDI &Unlearn (chan:%d, cc:%d)", mapping->channel + 1, mapping->controller);
        menu.addItem(text, LearnMenuId::kUnlearn, true, false);
    }
}

// A learn in progress on this parameter is cancelled first, and the reset is wrapped in a begin
// and end of edit so it forms one edit.
void resetParameter(IPlugData& plugData, int32_t param) {
    if (plugData.isLearning(param)) plugData.cancelLearn();
    plugData.setEditing(param, true);
    plugData.resetToDefault(param);
    plugData.setEditing(param, false);
}

bool applyLearnCommand(IPlugData& plugData, int32_t param, int32_t id) {
    switch (id) {
        case LearnMenuId::kReset:
            resetParameter(plugData, param);
            return true;
        case LearnMenuId::kLearn:
            plugData.startLearn(param);
            return true;
        case LearnMenuId::kUnlearn:
            plugData.unlearn(param);
            return true;
        default:
            return false;
    }
}

PlugKnobBase::PlugKnobBase(Container* parent, IPlugData* plugData, const char* label, uint32_t param, int32_t x,
                           int32_t y, uint32_t width, uint32_t height)
    : Control(parent, x, y, width, height), plugData(plugData), label(label), param(param) {}

PlugKnobBase::~PlugKnobBase() {
    // Ends an edit begun by a drag that never reached captureLost, so every begin has its end.
    if (dragging) plugData->setEditing(index(), false);
}

bool PlugKnobBase::mouseMove(int32_t, int32_t y, int32_t mods) {
    if (dragging) {
        const int32_t d = lastY - y;
        lastY = y;
        if (d != 0) {
            // A full 0-to-1 sweep takes 400 pixels, or 4000 with shift or control held: moving 10
            // pixels up adds 0.025, or 0.0025.
            const float range = (mods & kFineMods) ? 4000.0f : 400.0f;
            dragTo(clampUnit(dragValue + static_cast<float>(d) / range));
        }
        setCursorShape(platform::Cursor::ResizeVertical);
        return true;
    }
    if (!hover) {
        hover = true;
        repaint();
    }
    setCursorShape(platform::Cursor::Hand);
    return true;
}

// dragValue, not the plug's value, is the base for each step, and a value equal to the last one is
// not sent again.
void PlugKnobBase::dragTo(float value) {
    if (value == dragValue) return;
    dragValue = value;
    plugData->setValue(index(), dragValue);
}

bool PlugKnobBase::mouseDown(int32_t, int32_t y, platform::MouseButton button, int32_t) {
    if (plugData->isLearning(index())) plugData->cancelLearn();
    if (button == MouseButton::Left) {
        lastY = y;
        dragValue = plugData->getValue(index(), nullptr);
        plugData->setEditing(index(), true);
        dragging = true;
        parent->setCapture(this);
        repaint();
    } else if (button == MouseButton::Right && dragging) {
        plugData->setValue(index(), 0.5f);
        parent->setCapture(nullptr);
    } else if (button == MouseButton::Right) {
        const std::unique_ptr<Menu> menu(parent->createMenu(this));
        if (menu) {
            addLearnItems(*menu, *plugData, index());
            menu->show(0, static_cast<int32_t>(height) - 12, MenuAlign::LeftEdge);
        }
    }
    return true;
}

bool PlugKnobBase::mouseUp(int32_t, int32_t, platform::MouseButton button, int32_t) {
    // Releasing capture is all mouseUp does; the drag and the edit are ended in captureLost.
    if (button == MouseButton::Left && dragging) parent->setCapture(nullptr);
    return true;
}

bool PlugKnobBase::doubleClick(int32_t, int32_t, platform::MouseButton button, int32_t) {
    if (button == MouseButton::Left) resetParameter(*plugData, index());
    return true;
}

bool PlugKnobBase::mouseWheel(int32_t, int32_t, float delta, int32_t mods) {
    // A wheel delta of 1 moves the value by 0.05, or by 0.005 with shift or control held.
    const float notches = (mods & kFineMods) ? 200.0f : 20.0f;
    if (dragging) {
        dragTo(clampUnit(dragValue + delta / notches));
    } else {
        const float current = plugData->getValue(index(), nullptr);
        const float value = clampUnit(current + delta / notches);
        // At an end of the range, such as 1.0 scrolled further up, nothing is sent and no edit is
        // opened.
        if (value == current) return true;
        plugData->setEditing(index(), true);
        plugData->setValue(index(), value);
        plugData->setEditing(index(), false);
    }
    return true;
}

void PlugKnobBase::mouseLeave() {
    if (hover) {
        hover = false;
        repaint();
    }
}

void PlugKnobBase::captureLost() {
    if (dragging) {
        plugData->setEditing(index(), false);
        dragging = false;
        repaint();
    }
}

void PlugKnobBase::menuCommand(int32_t id) {
    applyLearnCommand(*plugData, index(), id);
    repaint();
}

}  // namespace WispNUT
