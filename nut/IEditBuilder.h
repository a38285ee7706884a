#pragma once

namespace WispNUT {

class PlugFrame;

// Supplied by the plug-in: fills a newly opened editor's frame with controls,
// each bound to the frame's IPlugData. The frame owns them.
class IEditBuilder {
public:
    virtual ~IEditBuilder() = default;
    virtual void build(PlugFrame* frame) = 0;
};

}  // namespace WispNUT
