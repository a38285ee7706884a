#pragma once

namespace WispNUT {

// Background work of a control, run on the visuals pool's worker after new
// display data arrived; the control draws the result on a later tick.
class IVisual {
public:
    virtual void work() = 0;

protected:
    ~IVisual() = default;
};

}  // namespace WispNUT
