/*
 * Routes mouse events through the control tree. childAt finds the topmost enabled, visible child
 * under the point, route makes it the hover child after telling the old one the pointer left, and
 * each handler passes the event on in the child's own coordinates. Drawing runs the child list
 * backwards so the first child paints last. Root requests climb the parent chain until an override
 * answers them.
 */
#include "nut/Container.h"

namespace WispNUT {

namespace {

// a - b with 32-bit wrap-around, as the hit search compares it unsigned.
uint32_t offset(int32_t a, int32_t b) {
    // Unsigned wrap lets one comparison check both edges: x 5 against a child at 10 gives
    // 4294967291, never below the width.
    return static_cast<uint32_t>(a) - static_cast<uint32_t>(b);
}

// The same difference as a child's local coordinate.
int32_t local(int32_t a, int32_t b) {
    return static_cast<int32_t>(offset(a, b));
}

}  // namespace

Container::Container(Container* parent, int32_t x, int32_t y, uint32_t width, uint32_t height)
    : Control(parent, x, y, width, height) {}

Container::~Container() {
    deleteChildren();
}

void Container::deleteChildren() {
    while (!children.empty()) {
        // Last child first, the reverse of the order in which the children were appended.
        children.back().reset();
        children.pop_back();
    }
}

void Container::releaseResources() {
    for (const std::unique_ptr<Control>& child : children) child->releaseResources();
}

Control* Container::childAt(int32_t x, int32_t y) const {
    for (const std::unique_ptr<Control>& child : children) {
        // Each child's position is relative to this container, so these offsets are the child's
        // local coordinates.
        const uint32_t localX = offset(x, child->x);
        const uint32_t localY = offset(y, child->y);
        if (child->enabled && child->visible && localX < child->width && localY < child->height &&
            child->hitTest(static_cast<int32_t>(localX), static_cast<int32_t>(localY)))
            return child.get();
    }
    return nullptr;
}

bool Container::hitTest(int32_t x, int32_t y) {
    return childAt(x, y) != nullptr;
}

Control* Container::route(int32_t x, int32_t y) {
    Control* hit = childAt(x, y);
    // The old hover child also hears mouseLeave when the pointer now hits nothing.
    if (hoverChild && hoverChild != hit) hoverChild->mouseLeave();
    hoverChild = hit;
    return hit;
}

bool Container::mouseMove(int32_t x, int32_t y, int32_t mods) {
    Control* hit = route(x, y);
    // An event over no child returns false, so the caller treats it as unhandled.
    return hit && hit->mouseMove(local(x, hit->x), local(y, hit->y), mods);
}

bool Container::mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) {
    Control* hit = route(x, y);
    return hit && hit->mouseDown(local(x, hit->x), local(y, hit->y), button, mods);
}

bool Container::mouseUp(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) {
    Control* hit = route(x, y);
    return hit && hit->mouseUp(local(x, hit->x), local(y, hit->y), button, mods);
}

bool Container::doubleClick(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) {
    Control* hit = route(x, y);
    return hit && hit->doubleClick(local(x, hit->x), local(y, hit->y), button, mods);
}

bool Container::mouseWheel(int32_t x, int32_t y, float delta, int32_t mods) {
    Control* hit = route(x, y);
    return hit && hit->mouseWheel(local(x, hit->x), local(y, hit->y), delta, mods);
}

void Container::mouseLeave() {
    if (hoverChild) {
        hoverChild->mouseLeave();
        hoverChild = nullptr;
    }
}

void Container::draw(DXBlit::Context& context) {
    // Reverse order, so the first child, which childAt hits first, is drawn over the others.
    for (auto child = children.rbegin(); child != children.rend(); ++child)
        if ((*child)->visible) (*child)->draw(context);
}

void Container::setCapture(Control* control) {
    if (parent) parent->setCapture(control);
}

bool Container::hasCapture(Control* control) {
    return parent && parent->hasCapture(control);
}

void Container::setFocus(Control* control) {
    if (parent) parent->setFocus(control);
}

bool Container::hasCaptureReserved(Control* control) {
    // The root, having no parent, answers with its own hasCapture, which an override can change.
    return parent ? parent->hasCaptureReserved(control) : hasCapture(control);
}

Menu* Container::createMenu(Control* control) {
    return parent ? parent->createMenu(control) : nullptr;
}

bool Container::isMenuOpenFor(Control* control) {
    return parent && parent->isMenuOpenFor(control);
}

}  // namespace WispNUT
