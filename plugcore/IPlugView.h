#pragma once
#include <cstdint>

#include "plugcore/IParamNotify.h"

// The plug-in's editor as the plug base owns it: a window of a fixed size
// opened inside one of the host's, and the notifications the plug-in gives it.
class IPlugView : public IParamNotify {
public:
    virtual int32_t width() const = 0;
    virtual int32_t height() const = 0;
    virtual bool open(void* parentWindow) = 0;
    virtual void close() = 0;
    virtual void idle() = 0;
};
