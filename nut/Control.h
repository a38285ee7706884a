#pragma once
#include <cstdint>
#include <functional>

#include "blit/Device.h"
#include "nut/NoCopy.h"
#include "platform/MouseButton.h"

namespace WispNUT {

class Container;

// A rectangle of the editor's control tree. Mouse coordinates are relative to
// the receiving control's top-left corner; `mods` holds platform::kShiftHeld
// and platform::kControlHeld; wheel `delta` is in notches.
// Mouse operations answer whether the control handled the event.
class Control : public NoCopy, public DXBlit::Scene {
public:
    // Appends the new control to `parent`'s children, which then owns it.
    Control(Container* parent, int32_t x, int32_t y, uint32_t width, uint32_t height, bool enabled = true,
            bool visible = true);
    ~Control() override = default;

    // Asks the root an OK/Cancel question without waiting for the answer:
    // `onOk` runs when the user answers OK, and never once the window has
    // closed.
    virtual void confirm(const char* caption, const char* text, std::function<void()> onOk);
    // Asks the root to redraw the window; an invisible level stops the request.
    virtual void repaint();
    // The drawing device is going away: drop textures and fonts made on it.
    virtual void releaseResources();
    virtual bool hitTest(int32_t x, int32_t y);
    virtual bool mouseMove(int32_t x, int32_t y, int32_t mods);
    virtual bool mouseDown(int32_t x, int32_t y, platform::MouseButton button, int32_t mods);
    virtual bool mouseUp(int32_t x, int32_t y, platform::MouseButton button, int32_t mods);
    // Unless overridden, a double click is a second press.
    virtual bool doubleClick(int32_t x, int32_t y, platform::MouseButton button, int32_t mods);
    virtual bool mouseWheel(int32_t x, int32_t y, float delta, int32_t mods);
    virtual void mouseLeave();
    virtual void captureLost();
    virtual void focusLost();
    // One character, NUL-terminated.
    virtual void charTyped(const char* text);
    // The platform's virtual-key code.
    virtual void keyDown(int32_t key);
    virtual void keyUp(int32_t key);
    // The id of the chosen item of a menu this control created.
    virtual void menuCommand(int32_t id);

    // Draws nothing; concrete controls draw at their absolute position.
    void draw(DXBlit::Context& context) override;

    Container* parent;  // not owned; null for the root
    int32_t x, y;       // relative to the parent's top-left corner
    uint32_t width, height;
    bool enabled;
    bool visible;
};

// Position in window coordinates: the sum of the positions up to the root;
// 0 for no control.
int32_t absoluteX(const Control* control);
int32_t absoluteY(const Control* control);

}  // namespace WispNUT
