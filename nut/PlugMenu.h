#pragma once
#include <cstdint>

#include "nut/Control.h"

namespace WispNUT {

class IPlugData;

// A one-line field showing "label: value" that opens a list of the
// parameter's `steps` values, followed by the learn items when it has a label.
class PlugMenu : public Control {
public:
    PlugMenu(Container* parent, IPlugData* plugData, const char* label, uint32_t param, uint32_t steps, int32_t x,
             int32_t y, uint32_t width, uint32_t height);

    bool mouseMove(int32_t x, int32_t y, int32_t mods) override;
    bool mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
    bool mouseWheel(int32_t x, int32_t y, float delta, int32_t mods) override;
    void mouseLeave() override;
    void menuCommand(int32_t id) override;
    void draw(DXBlit::Context& context) override;

    // The entry a value 0..1 selects.
    uint32_t entryOf(float value) const;

    IPlugData* plugData;  // not owned
    const char* label;    // not owned; may be null
    uint32_t param;
    uint32_t steps;
    bool leftAligned = false;  // else centred
    bool hover = false;
    uint32_t colour;

private:
    int32_t index() const { return static_cast<int32_t>(param); }
    void choose(uint32_t entry);
};

}  // namespace WispNUT
