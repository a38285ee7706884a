#pragma once

namespace WispNUT {

// Asked before the editor window closes, and told when it is gone.
class IFrameController {
public:
    virtual ~IFrameController() = default;
    virtual bool queryClose() = 0;
    virtual void windowClosed() = 0;
};

// Runs on every tick of the editor window's 10 ms timer.
class ITimerController {
public:
    virtual ~ITimerController() = default;
    virtual void tick() = 0;
};

}  // namespace WispNUT
