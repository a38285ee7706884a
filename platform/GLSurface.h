#pragma once
#include <memory>
#include <string>

#include "platform/NativeWindow.h"

// An OpenGL rendering context bound to one native window: RGBA with 24 colour,
// 24 depth and 8 stencil bits, double-buffered.
namespace platform {

class GLSurface {
public:
    // Failure numbers reported by create.
    static constexpr int kNoPixelFormat = 262;
    static constexpr int kPixelFormatNotSet = 263;
    static constexpr int kNoContext = 266;

    // Null on failure, with `failure` set to one of the numbers above.
    static std::unique_ptr<GLSurface> create(const NativeWindow& window, int& failure);

    virtual ~GLSurface() = default;

    // Remembers whatever context the thread has current, then makes this one
    // current; restoreSaved puts the remembered one back.
    virtual bool saveAndMakeCurrent() = 0;
    virtual bool restoreSaved() = 0;
    // Deletes the GL context; false if the system refused.
    virtual bool destroyContext() = 0;

    virtual void* procAddress(const char* name) = 0;
    // The window system's own GL extensions (GLX or WGL).
    virtual std::string windowSystemExtensions() = 0;
    // Buffer swaps stop waiting for vertical retrace where the driver allows.
    virtual void disableSwapWait() = 0;
    virtual void swapBuffers() = 0;
    virtual void clientSize(int& width, int& height) = 0;
};

}  // namespace platform
