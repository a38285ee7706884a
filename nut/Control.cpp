/*
 * Base behaviour of a tree node: construction hands the control to its parent, the default mouse
 * handlers claim every event, and confirm and repaint requests climb toward the root.
 */
#include "nut/Control.h"

#include "nut/Container.h"

namespace WispNUT {

Control::Control(Container* parent, int32_t x, int32_t y, uint32_t width, uint32_t height, bool enabled, bool visible)
    : parent(parent), x(x), y(y), width(width), height(height), enabled(enabled), visible(visible) {
    // The parent's unique_ptr takes ownership, so a control with a parent must come from new and
    // is deleted by that parent.
    if (parent) parent->children.emplace_back(this);
}

void Control::confirm(const char* caption, const char* text, std::function<void()> onOk) {
    if (parent) parent->confirm(caption, text, std::move(onOk));
}

void Control::repaint() {
    // A hidden control stops the request, so changes under it cause no redraw.
    if (visible && parent) parent->repaint();
}

void Control::releaseResources() {}

bool Control::hitTest(int32_t, int32_t) {
    return true;
}

bool Control::mouseMove(int32_t, int32_t, int32_t) {
    return true;
}

bool Control::mouseDown(int32_t, int32_t, platform::MouseButton, int32_t) {
    return true;
}

bool Control::mouseUp(int32_t, int32_t, platform::MouseButton, int32_t) {
    return true;
}

bool Control::doubleClick(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) {
    return mouseDown(x, y, button, mods);
}

bool Control::mouseWheel(int32_t, int32_t, float, int32_t) {
    return true;
}

void Control::mouseLeave() {}

void Control::captureLost() {}

void Control::focusLost() {}

void Control::charTyped(const char*) {}

void Control::keyDown(int32_t) {}

void Control::keyUp(int32_t) {}

void Control::menuCommand(int32_t) {}

void Control::draw(DXBlit::Context&) {}

int32_t absoluteX(const Control* control) {
    // Recursive sum: a control at x 10 in a parent at 20 under a root at 0 is at 30.
    return control ? control->x + absoluteX(control->parent) : 0;
}

int32_t absoluteY(const Control* control) {
    return control ? control->y + absoluteY(control->parent) : 0;
}

}  // namespace WispNUT
