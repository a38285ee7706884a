#pragma once
#include <memory>
#include <vector>

#include "nut/Control.h"

namespace WispNUT {

class Menu;

// A control holding child controls. The first child is the topmost: hit
// first, drawn last. Mouse events go to the child under the pointer.
class Container : public Control {
public:
    Container(Container* parent, int32_t x, int32_t y, uint32_t width, uint32_t height);
    // Deletes the children, last first.
    ~Container() override;

    void releaseResources() override;
    bool hitTest(int32_t x, int32_t y) override;
    bool mouseMove(int32_t x, int32_t y, int32_t mods) override;
    bool mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
    bool mouseUp(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
    bool doubleClick(int32_t x, int32_t y, platform::MouseButton button, int32_t mods) override;
    bool mouseWheel(int32_t x, int32_t y, float delta, int32_t mods) override;
    void mouseLeave() override;
    void draw(DXBlit::Context& context) override;

    // Requests for the root, passed up unchanged. A container without a
    // parent answers them as if nothing were there; the window root overrides.
    // Null ends the capture.
    virtual void setCapture(Control* control);
    virtual bool hasCapture(Control* control);
    virtual void setFocus(Control* control);
    // Reserved; nothing calls it. The root answers it with its own hasCapture.
    virtual bool hasCaptureReserved(Control* control);
    // A new empty popup menu whose commands go to `control`; the caller owns it.
    virtual Menu* createMenu(Control* control);
    virtual bool isMenuOpenFor(Control* control);

    // The topmost enabled, visible child containing (x, y) and hit by its own
    // hitTest, or null. Points left of or above a child are outside it.
    Control* childAt(int32_t x, int32_t y) const;

    std::vector<std::unique_ptr<Control>> children;
    Control* hoverChild = nullptr;  // not owned

protected:
    // Deletes the children, last first, for a subclass that must do so
    // before its own clean-up.
    void deleteChildren();

private:
    // The first steps of routing a mouse event: the child under (x, y), which
    // becomes the hover child after the old one was told the pointer left.
    Control* route(int32_t x, int32_t y);
};

}  // namespace WispNUT
