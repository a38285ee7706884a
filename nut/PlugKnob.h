#pragma once
#include "nut/PlugKnobBase.h"

namespace WispNUT {

// A film-strip knob on a plate, its label and value text under it, hit
// within 32 pixels of its centre. Drawn for an 80 x 80 rectangle.
class PlugKnob : public PlugKnobBase {
public:
    using PlugKnobBase::PlugKnobBase;

    bool hitTest(int32_t x, int32_t y) override;
    void draw(DXBlit::Context& context) override;
};

}  // namespace WispNUT
