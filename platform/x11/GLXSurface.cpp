/*
 * Puts a GLX context on an existing X window behind the GLSurface interface. create checks that
 * the window is alive and was made with the visual chooseGLXVisual picks, then creates a direct
 * context on that visual and hands it to a GLXSurface, which destroys it on destruction.
 * saveAndMakeCurrent records the display, drawable and context current before it, so restoreSaved
 * can put them back. X errors raised during these switches are caught with XErrorTrap and count as
 * failure.
 */
#include <GL/glx.h>

#include <cstring>

#include "platform/GLSurface.h"
#include "platform/x11/GLXVisual.h"
#include "platform/x11/XErrorTrap.h"

namespace platform {

XVisualInfo* chooseGLXVisual(Display* display) {
    int attributes[] = {GLX_RGBA,       GLX_DOUBLEBUFFER, GLX_RED_SIZE,   8, GLX_GREEN_SIZE,   8,
                        GLX_BLUE_SIZE,  8,                GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8,
                        None};
    // The same attribute list must be used for the window and the context, or create rejects the
    // window.
    return glXChooseVisual(display, DefaultScreen(display), attributes);
}

namespace {

class GLXSurface : public GLSurface {
public:
    GLXSurface(Display* display, Window window, GLXContext context)
        : display(display), window(window), context(context) {}
    ~GLXSurface() override { destroyContext(); }

    // The previous binding is saved even when the switch fails, so restoreSaved still has
    // something to return to.
    bool saveAndMakeCurrent() override {
        savedDisplay = glXGetCurrentDisplay();
        savedDrawable = glXGetCurrentDrawable();
        savedContext = glXGetCurrentContext();
        XErrorTrap trap(display);
        const bool made = glXMakeCurrent(display, window, context);
        if (made && !trap.failed()) return true;
        // After a failed switch nothing is left current on this thread.
        glXMakeCurrent(display, None, nullptr);  // the window is gone
        return false;
    }

    bool restoreSaved() override {
        XErrorTrap trap(display);
        const bool restored =
            savedContext ? glXMakeCurrent(savedDisplay, savedDrawable, savedContext) : glXMakeCurrent(display, None, nullptr);
        return restored && !trap.failed();
    }

    bool destroyContext() override {
        // Already destroyed: calling again, or running the destructor after an explicit call, does
        // nothing.
        if (!context) return true;
        XErrorTrap trap(display);
        // Unbinding first means the destroy takes effect now rather than when the context stops
        // being current.
        if (glXGetCurrentContext() == context) glXMakeCurrent(display, None, nullptr);
        glXDestroyContext(display, context);
        context = nullptr;
        return !trap.failed();
    }

    void* procAddress(const char* name) override {
        return reinterpret_cast<void*>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
    }

    std::string windowSystemExtensions() override {
        const char* extensions = glXQueryExtensionsString(display, DefaultScreen(display));
        return extensions ? extensions : "";
    }

    // The EXT entry point takes the drawable and is tried first. MESA's sets the interval for the
    // current context and is tried only when EXT is absent or unresolved.
    void disableSwapWait() override {
        const std::string extensions = windowSystemExtensions();
        if (extensions.find("GLX_EXT_swap_control") != std::string::npos) {
            using SwapIntervalEXT = void (*)(Display*, GLXDrawable, int);
            if (auto set = reinterpret_cast<SwapIntervalEXT>(procAddress("glXSwapIntervalEXT"))) {
                set(display, window, 0);
                return;
            }
        }
        if (extensions.find("GLX_MESA_swap_control") != std::string::npos) {
            using SwapIntervalMESA = int (*)(unsigned);
            if (auto set = reinterpret_cast<SwapIntervalMESA>(procAddress("glXSwapIntervalMESA"))) set(0);
        }
    }

    void swapBuffers() override { glXSwapBuffers(display, window); }

    void clientSize(int& width, int& height) override {
        XWindowAttributes attributes;
        // A window the server no longer knows reports a 0 by 0 size.
        if (!XGetWindowAttributes(display, window, &attributes)) {
            width = height = 0;
            return;
        }
        width = attributes.width;
        height = attributes.height;
    }

private:
    Display* display;
    Window window;
    GLXContext context;
    Display* savedDisplay = nullptr;
    GLXDrawable savedDrawable = None;
    GLXContext savedContext = nullptr;
};

}  // namespace

std::unique_ptr<GLSurface> GLSurface::create(const NativeWindow& native, int& failure) {
    auto* display = static_cast<Display*>(native.connection);
    const auto window = static_cast<Window>(native.handle);
    XWindowAttributes attributes;
    // The attributes fetched here supply the window's visual for the check below.
    if (!display || !window || !XGetWindowAttributes(display, window, &attributes)) {
        failure = kNoPixelFormat;
        return nullptr;
    }
    XVisualInfo* visual = chooseGLXVisual(display);
    if (!visual) {
        failure = kNoPixelFormat;
        return nullptr;
    }
    // A window's visual is fixed when it is made: it must be the GL one.
    if (visual->visualid != XVisualIDFromVisual(attributes.visual)) {
        XFree(visual);
        failure = kPixelFormatNotSet;
        return nullptr;
    }
    // No share list, and True asks for direct rendering.
    GLXContext context = glXCreateContext(display, visual, nullptr, True);
    // The visual info is only needed to create the context, so it is freed on every path.
    XFree(visual);
    if (!context) {
        failure = kNoContext;
        return nullptr;
    }
    return std::make_unique<GLXSurface>(display, window, context);
}

}  // namespace platform
