/*
 * Gives the program an OpenGL context on a window through WGL. create gets the window's device
 * context, sets a double-buffered RGBA format with 24-bit colour, 24-bit depth and 8-bit stencil,
 * and makes a context; the surface then owns both and frees them when destroyed.
 * saveAndMakeCurrent remembers whichever context was current so that restoreSaved can put it back,
 * so the two are called as a pair. procAddress falls back to opengl32.dll for functions WGL
 * doesn't return.
 */
#include "platform/GLSurface.h"

#include <windows.h>

namespace platform {
namespace {

class WGLSurface : public GLSurface {
public:
    // Takes ownership of the DC and context made by create.
    WGLSurface(HWND window, HDC dc, HGLRC context) : window(window), dc(dc), context(context) {}
    // The context is deleted before the DC it was made on is released.
    ~WGLSurface() override {
        destroyContext();
        ReleaseDC(window, dc);
    }

    // Remembers the thread's current DC and context, even if none, for restoreSaved.
    bool saveAndMakeCurrent() override {
        savedDc = wglGetCurrentDC();
        savedContext = wglGetCurrentContext();
        return wglMakeCurrent(dc, context) != FALSE;
    }

    // With nothing saved, both null, this unbinds any current context.
    bool restoreSaved() override { return wglMakeCurrent(savedDc, savedContext) != FALSE; }

    bool destroyContext() override {
        if (!context) return true;
        // A context still current on this thread is unbound before deletion.
        if (wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
        const bool deleted = wglDeleteContext(context) != FALSE;
        // Cleared even if deletion failed, so a second call returns true at once.
        context = nullptr;
        return deleted;
    }

    // wglGetProcAddress knows only extensions and versions above 1.1; the
    // 1.1 functions come from opengl32.dll itself.
    void* procAddress(const char* name) override {
        auto address = reinterpret_cast<void*>(wglGetProcAddress(name));
        const auto value = reinterpret_cast<intptr_t>(address);
        // Some drivers return 1, 2, 3 or -1 rather than null for names they don't know, so these
        // are treated as not found too.
        if (value == 0 || value == 1 || value == 2 || value == 3 || value == -1) {
            HMODULE library = GetModuleHandleA("opengl32.dll");
            // GetModuleHandleA only finds opengl32.dll if it is already loaded; it is not loaded
            // here.
            address = library ? reinterpret_cast<void*>(GetProcAddress(library, name)) : nullptr;
        }
        return address;
    }

    std::string windowSystemExtensions() override {
        using GetExtensionsString = const char*(WINAPI*)();
        // The extension list comes from wglGetExtensionsStringEXT, itself looked up through
        // procAddress.
        auto get = reinterpret_cast<GetExtensionsString>(procAddress("wglGetExtensionsStringEXT"));
        const char* extensions = get ? get() : nullptr;
        // Empty when the query function is missing or returns null.
        return extensions ? extensions : "";
    }

    void disableSwapWait() override {
        // Without the swap control extension, swapping is left as it is.
        if (windowSystemExtensions().find("WGL_EXT_swap_control") == std::string::npos) return;
        using SwapInterval = BOOL(WINAPI*)(int);
        // An interval of 0 makes SwapBuffers stop waiting for the vertical refresh.
        if (auto set = reinterpret_cast<SwapInterval>(procAddress("wglSwapIntervalEXT"))) set(0);
    }

    void swapBuffers() override { SwapBuffers(dc); }

    void clientSize(int& width, int& height) override {
        RECT client{};
        // A failed query reports a size of 0 by 0.
        if (!GetClientRect(window, &client)) {
            width = height = 0;
            return;
        }
        width = client.right - client.left;
        height = client.bottom - client.top;
    }

private:
    HWND window;
    HDC dc;
    HGLRC context;
    HDC savedDc = nullptr;
    HGLRC savedContext = nullptr;
};

}  // namespace

std::unique_ptr<GLSurface> GLSurface::create(const NativeWindow& native, int& failure) {
    const auto window = reinterpret_cast<HWND>(native.handle);
    // A null window handle, or a DC that can't be got, fails as kNoPixelFormat.
    HDC dc = window ? GetDC(window) : nullptr;
    if (!dc) {
        failure = kNoPixelFormat;
        return nullptr;
    }
    PIXELFORMATDESCRIPTOR format{};
    format.nSize = sizeof format;
    format.nVersion = 1;
    format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    format.iPixelType = PFD_TYPE_RGBA;
    format.cColorBits = 24;
    format.cDepthBits = 24;
    format.cStencilBits = 8;
    format.iLayerType = PFD_MAIN_PLANE;
    // ChoosePixelFormat picks the closest format the driver has, which may differ from the one
    // asked for.
    const int chosen = ChoosePixelFormat(dc, &format);
    // The first failing step sets failure: no format found, then a format that couldn't be set; 0
    // means both worked.
    failure = !chosen                                  ? kNoPixelFormat
              : !SetPixelFormat(dc, chosen, &format) ? kPixelFormatNotSet
                                                     : 0;
    // A context is only made once the pixel format is set.
    HGLRC context = failure ? nullptr : wglCreateContext(dc);
    if (!failure && !context) failure = kNoContext;
    if (failure) {
        // On any failure the DC is released here; on success the surface releases it when
        // destroyed.
        ReleaseDC(window, dc);
        return nullptr;
    }
    return std::make_unique<WGLSurface>(window, dc, context);
}

}  // namespace platform
