#pragma once
#include <cstdint>

#include "nut/Control.h"

namespace WispNUT {

class IPlugData;
class Menu;

// 1 above 1, 0 below 0 or for a value that is not a number.
float clampUnit(float value);

// The ids of the learn menu items; a menu with items of its own numbers them
// from kFirstFree on.
namespace LearnMenuId {
constexpr int32_t kReset = 0;
constexpr int32_t kLearn = 1;
constexpr int32_t kUnlearn = 2;
constexpr int32_t kFirstFree = 3;
}  // namespace LearnMenuId

// The learn menu items (reset, separator, learn, unlearn) for `param`.
void addLearnItems(Menu& menu, IPlugData& plugData, int32_t param);

// Cancels a pending learn, then resets `param` inside its own edit gesture.
void resetParameter(IPlugData& plugData, int32_t param);
// Carries out a command of the items addLearnItems added (reset, learn,
// unlearn); false for any other id.
bool applyLearnCommand(IPlugData& plugData, int32_t param, int32_t id);

// A parameter knob dragged vertically: 400 pixels sweep the range, 4000 with
// Shift or Control. Subclasses draw it.
class PlugKnobBase : public Control {
public:
    PlugKnobBase(Container* parent, IPlugData* plugData, const char* label, uint32_t param, int32_t x, int32_t y,
                 uint32_t width, uint32_t height);
    ~PlugKnobBase() override;

    bool mouseMove(int32_t x, int32_t y, int32_t mods) override;
    bool mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
    bool mouseUp(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
    bool doubleClick(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
    bool mouseWheel(int32_t x, int32_t y, float delta, int32_t mods) override;
    void mouseLeave() override;
    void captureLost() override;
    void menuCommand(int32_t id) override;
    void draw(DXBlit::Context& context) override = 0;

    IPlugData* plugData;  // not owned
    const char* label;    // not owned
    uint32_t param;
    bool hover = false;
    bool dragging = false;
    int32_t lastY = 0;
    float dragValue = 0.0f;

protected:
    int32_t index() const { return static_cast<int32_t>(param); }

private:
    // Sends a dragged value to the host only when it differs from the last.
    void dragTo(float value);
};

}  // namespace WispNUT
