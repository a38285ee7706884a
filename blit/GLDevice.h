#pragma once
#include <memory>

#include "blit/Device.h"
#include "blit/GLApi.h"
#include "blit/GLTexture.h"
#include "blit/Shader.h"
#include "platform/GLSurface.h"
#include "platform/NativeWindow.h"

namespace DXBlit {

// The OpenGL device of one window: fixed-function multitexturing with
// texture-env-combine, immediate-mode quads, one pixel per unit with y down.
// Every call that touches GL from outside a frame makes the device's context
// current for its duration and then puts back whatever the thread had.
struct GLDevice : Device, Context {
    struct Options {
        bool allowRectangleTextures = true;
    };

    GLDevice(const platform::NativeWindow& window, Options options);
    explicit GLDevice(const platform::NativeWindow& window) : GLDevice(window, Options{}) {}
    ~GLDevice() override;

    void release() override { delete this; }
    StaticTexture* createTexture(uint32_t width, uint32_t height) override;
    void render(Scene& scene) override;

    Shader* setShader(Shader* shader) override;
    void applyState(Blend blend, Combine combine, Texture* texture0, Texture* texture1) override;
    void drawQuads(const Quad* quads, uint32_t count) override;
    Device& getDevice() override { return *this; }

    // Nested scopes only count; the outermost one switches contexts.
    class CurrentContextScope {
    public:
        explicit CurrentContextScope(GLDevice& device);
        ~CurrentContextScope() noexcept(false);
        CurrentContextScope(const CurrentContextScope&) = delete;
        CurrentContextScope& operator=(const CurrentContextScope&) = delete;

    private:
        GLDevice& device;
    };

    bool usesRectangleTextures() const { return rectangleTextures; }
    // Frames drawn and presented since the device was made.
    uint64_t framesDrawn() const { return frames; }

private:
    friend struct GLTexture;

    void checkExtensions(const std::string& extensions);
    void tearDown() noexcept;
    // One frame at the current viewport size, then the swap.
    void drawFrame(Scene& scene);
    void setUnit(GLenum unit, GLTexture* texture);
    void env(GLenum name, GLint value) { gl.TexEnvi(gl::TEXTURE_ENV, name, value); }
    void combineRgb(GLenum function, GLenum source0, GLenum source1 = 0, GLenum source2 = 0);
    void combineAlpha(GLenum function, GLenum source0, GLenum source1 = 0, GLenum source2 = 0);
    GLuint boundTexture();

    std::unique_ptr<platform::GLSurface> surface;
    GLApi gl{};
    int32_t viewportWidth = 0;
    int32_t viewportHeight = 0;
    Shader* currentShader = nullptr;
    bool dirty = true;
    int32_t contextDepth = 0;
    bool rectangleTextures = false;
    GLenum target = gl::TEXTURE_2D;
    GLenum bindingQuery = gl::TEXTURE_BINDING_2D;
    float scale0x = 1.0f, scale0y = 1.0f, scale1x = 1.0f, scale1y = 1.0f;
    GLTexture* defaultTexture = nullptr;
    int32_t liveTextures = 0;
    uint64_t frames = 0;
    platform::NativeWindow window;
};

}  // namespace DXBlit
