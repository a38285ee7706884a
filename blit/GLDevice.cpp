/*
 * Drives one window's OpenGL context for the blitting layer. Construction creates the GL surface,
 * loads the entry points, requires multitexture with texture-env-combine, picks rectangle or
 * power-of-two 2D textures and builds a 4×4 default texture. Each frame, render sets a pixel-space
 * projection and clears; the scene then sets shaders and calls applyState and drawQuads before the
 * swap. applyState turns a blend and a combine mode into per-unit texture-environment settings,
 * and stores texel-to-coordinate scales that drawQuads applies to every vertex.
 * CurrentContextScope keeps a nesting count in the device, so only the outermost scope switches
 * the current context.
 */
#include "blit/GLDevice.h"

#include <atomic>
#include <exception>
#include <string>

#include "blit/Exception.h"
#include "platform/DebugOutput.h"
#include "platform/MessageBox.h"

namespace DXBlit {
namespace {

// Set by the first failed extension check in the process, so the message box appears once even
// when several devices fail, or fail on different threads.
std::atomic<bool> combineMissingShown{false};

// Texels of the 4×4 fallback texture. It is bound in place of any null texture argument, and on
// combine stages that need a texture enabled but read none of its texels.
constexpr uint32_t kDefaultTexels[16] = {
    0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00, 0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00,
    0xFFFFFF00, 0xFFFFFF00, 0xFF0000FF, 0xFF0000FF, 0xFFFFFF00, 0xFFFFFF00, 0xFF0000FF, 0xFF0000FF,
};

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Turns (p, q) about (rotationX, rotationY) by the quad's precomputed cosine and sine. With cos 0,
// sin 1 and centre (0, 0), the point (1, 0) becomes (0, −1).
void rotate(float& p, float& q, const Quad& quad) {
    const float dp = p - quad.rotationX;
    const float dq = q - quad.rotationY;
    p = quad.rotationX + quad.rotationCos * dp + quad.rotationSin * dq;
    q = quad.rotationY + quad.rotationCos * dq - quad.rotationSin * dp;
}

}  // namespace

// Only the outermost scope saves the thread's context and makes this one current. The depth is
// raised only after that switch call returns.
GLDevice::CurrentContextScope::CurrentContextScope(GLDevice& device) : device(device) {
    if (device.contextDepth == 0 && !device.surface->saveAndMakeCurrent()) checkFailed(149);
    ++device.contextDepth;
}

// At the outermost exit, pending GL errors are read and dropped, then the saved context goes back.
// GetError is checked for null because the constructor may unwind before the entry points are
// loaded. A failed restore is reported only when no exception is already in flight, since throwing
// during unwinding would terminate the program.
GLDevice::CurrentContextScope::~CurrentContextScope() noexcept(false) {
    if (--device.contextDepth != 0) return;
    if (device.gl.GetError) device.gl.GetError();
    if (!device.surface->restoreSaved() && std::uncaught_exceptions() == 0) checkFailed(168);
}

GLDevice::GLDevice(const platform::NativeWindow& window, Options options) : window(window) {
    int failure = 0;
    surface = platform::GLSurface::create(window, failure);
    if (!surface) checkFailed(failure);
    // A throwing constructor never runs the destructor, so the catch tears down the surface
    // itself. By then, the scope inside the try has already restored the previous context.
    try {
        // WGL hands out entry points only while a context is current.
        CurrentContextScope scope(*this);
        if (!gl.load([this](const char* name) { return surface->procAddress(name); })) throw Exception();
        const GLubyte* raw = gl.GetString(gl::EXTENSIONS);
        // A null extension string becomes empty, which checkExtensions then rejects.
        const std::string extensions = raw ? reinterpret_cast<const char*>(raw) : "";
        checkExtensions(extensions);
        surface->disableSwapWait();
        surface->clientSize(viewportWidth, viewportHeight);
        if (!gl.MultiTexCoord2fARB) checkFailed(383);
        if (!gl.ActiveTextureARB) checkFailed(384);
        // Rectangle textures need both the caller's permission and either extension name.
        // Otherwise 2D textures padded to powers of two are used.
        rectangleTextures = options.allowRectangleTextures && (contains(extensions, "GL_ARB_texture_rectangle") ||
                                                               contains(extensions, "GL_EXT_texture_rectangle"));
        // Target and binding query are chosen together, so boundTexture reads the binding of the
        // same target that BindTexture changes.
        target = rectangleTextures ? gl::TEXTURE_RECTANGLE_ARB : gl::TEXTURE_2D;
        bindingQuery = rectangleTextures ? gl::TEXTURE_BINDING_RECTANGLE_ARB : gl::TEXTURE_BINDING_2D;
        gl.Enable(target);
        // createTexture opens a nested scope here, which only counts. The default texture is
        // counted in liveTextures like any other.
        defaultTexture = static_cast<GLTexture*>(createTexture(4, 4));
        defaultTexture->upload(kDefaultTexels, 4, 0, 0, 4, 4);
    } catch (...) {
        tearDown();
        throw;
    }
}

// Accepts the driver when it lists multitexture and either combine extension. Otherwise it shows
// the explanation once per process and throws.
void GLDevice::checkExtensions(const std::string& extensions) {
    if (contains(extensions, "GL_ARB_multitexture") &&
        (contains(extensions, "GL_ARB_texture_env_combine") || contains(extensions, "GL_EXT_texture_env_combine")))
        return;
    if (!combineMissingShown.exchange(true))
        platform::showMessage(
            {"Tonewright GL error",
             "Multitexturing with texture-env-combine not support by OpenGL.\nSome very old hardware simply doesn't "
             "support this feature.\n\nOtherwise, if you're running the latest drivers for your graphics card\nplease "
             "report this error with your system details (GPU and OS)\n",
             platform::MessageIcon::Error, platform::MessageButtons::Ok});
    throw Exception();
}

GLDevice::~GLDevice() {
    tearDown();
    // tearDown has already released the default texture, so any remaining count is a texture whose
    // release was never called.
    if (liveTextures != 0) platform::debugOutput("Tonewright GL stats.textures non-zero; possible leak.\r\n");
}

// A null surface means nothing is left to free, so a repeated call returns at once. The default
// texture goes first, while the context it lives in still exists. Exception is swallowed because
// this method is noexcept, and the surface is dropped whether or not the context was destroyed.
void GLDevice::tearDown() noexcept {
    if (!surface) return;
    try {
        if (defaultTexture) defaultTexture->release();
        defaultTexture = nullptr;
        if (!surface->destroyContext()) checkFailed(425);
    } catch (const Exception&) {
    }
    surface.reset();
}

GLuint GLDevice::boundTexture() {
    GLint bound = 0;
    gl.GetIntegerv(bindingQuery, &bound);
    return static_cast<GLuint>(bound);
}

// For 2D targets, each stored side becomes the next power of two, starting at 1: a 100×30 request
// allocates 128×32, and a 0 side becomes 1. Storage is allocated without data, so its contents are
// undefined until upload. The previous binding is put back so that state set by applyState
// survives.
StaticTexture* GLDevice::createTexture(uint32_t width, uint32_t height) {
    CurrentContextScope scope(*this);
    auto* texture = new GLTexture(*this, width, height);
    ++liveTextures;
    gl.GenTextures(1, &texture->name);
    if (!rectangleTextures) {
        auto powerOfTwo = [](uint32_t n) {
            uint32_t p = 1;
            while (p < n) p *= 2;
            return p;
        };
        texture->width = powerOfTwo(width);
        texture->height = powerOfTwo(height);
    }
    const GLuint previous = boundTexture();
    gl.BindTexture(target, texture->name);
    gl.TexParameteri(target, gl::TEXTURE_MIN_FILTER, static_cast<GLint>(gl::LINEAR));
    gl.TexParameteri(target, gl::TEXTURE_MAG_FILTER, static_cast<GLint>(gl::LINEAR));
    gl.TexImage2D(target, 0, static_cast<GLint>(gl::RGBA), static_cast<GLsizei>(texture->width),
                  static_cast<GLsizei>(texture->height), 0, gl::BGRA, gl::UNSIGNED_BYTE, nullptr);
    gl.BindTexture(target, previous);
    return texture;
}

void GLDevice::render(Scene& scene) {
    CurrentContextScope scope(*this);
    int width = 0, height = 0;
    surface->clientSize(width, height);
    // Mesa's software rasteriser takes a new window size only at the next
    // buffer swap, so the first frame after a resize would show at the old
    // size: draw that one twice.
    const bool resized = width != viewportWidth || height != viewportHeight;
    // Stored before drawing so that both passes use the new size.
    viewportWidth = width;
    viewportHeight = height;
    drawFrame(scene);
    if (resized) drawFrame(scene);
}

void GLDevice::drawFrame(Scene& scene) {
    // The orthographic projection maps x over 0..width and y over 0..height with y growing
    // downward, one unit per pixel.
    gl.Viewport(0, 0, viewportWidth, viewportHeight);
    gl.MatrixMode(gl::PROJECTION);
    gl.LoadIdentity();
    gl.Ortho(0, viewportWidth, viewportHeight, 0, 0, 1);
    gl.MatrixMode(gl::MODELVIEW);
    gl.LoadIdentity();
    gl.ClearColor(0.1f, 0.1f, 0.1f, 0.0f);
    gl.Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT | gl::STENCIL_BUFFER_BIT);
    // Cleared every frame, so the scene must set its own shader before it draws.
    currentShader = nullptr;
    scene.draw(*this);
    surface->swapBuffers();
    ++frames;
}

// Only records the shader and marks the state dirty; GL changes at the next drawQuads. The
// previous shader is returned so the caller can put it back.
Shader* GLDevice::setShader(Shader* shader) {
    Shader* previous = currentShader;
    currentShader = shader;
    dirty = true;
    return previous;
}

// Leaves unit active, so the env and combine calls that follow apply to it. A null texture
// disables texturing on that unit, which then passes the previous stage on unchanged. Otherwise
// the unit switches to combine mode with scale 1, and both colour operands are reset to the source
// colour, since these settings persist from earlier applyState calls.
void GLDevice::setUnit(GLenum unit, GLTexture* texture) {
    gl.ActiveTextureARB(unit);
    if (!texture) {
        gl.Disable(target);
        return;
    }
    gl.Enable(target);
    gl.BindTexture(target, texture->name);
    env(gl::TEXTURE_ENV_MODE, static_cast<GLint>(gl::COMBINE_ARB));
    env(gl::RGB_SCALE_ARB, 1);
    env(gl::OPERAND0_RGB_ARB, static_cast<GLint>(gl::SRC_COLOR));
    env(gl::OPERAND1_RGB_ARB, static_cast<GLint>(gl::SRC_COLOR));
}

// A zero source leaves that slot as it was, for functions that read fewer than three sources.
void GLDevice::combineRgb(GLenum function, GLenum source0, GLenum source1, GLenum source2) {
    env(gl::COMBINE_RGB_ARB, static_cast<GLint>(function));
    env(gl::SOURCE0_RGB_ARB, static_cast<GLint>(source0));
    if (source1) env(gl::SOURCE1_RGB_ARB, static_cast<GLint>(source1));
    if (source2) env(gl::SOURCE2_RGB_ARB, static_cast<GLint>(source2));
}

void GLDevice::combineAlpha(GLenum function, GLenum source0, GLenum source1, GLenum source2) {
    env(gl::COMBINE_ALPHA_ARB, static_cast<GLint>(function));
    env(gl::SOURCE0_ALPHA_ARB, static_cast<GLint>(source0));
    if (source1) env(gl::SOURCE1_ALPHA_ARB, static_cast<GLint>(source1));
    if (source2) env(gl::SOURCE2_ALPHA_ARB, static_cast<GLint>(source2));
}

void GLDevice::applyState(Blend blend, Combine combine, Texture* texture0, Texture* texture1) {
    // Null texture arguments fall back to the default texture, so the scales and bindings below
    // always have a texture.
    auto* t0 = texture0 ? static_cast<GLTexture*>(texture0) : defaultTexture;
    auto* t1 = texture1 ? static_cast<GLTexture*>(texture1) : defaultTexture;
    // Vertex texture coordinates are in texels. Rectangle textures take texels directly, while 2D
    // textures need them divided by the allocated size: u = 100 on a 128-wide texture becomes
    // 0.78125.
    if (rectangleTextures) {
        scale0x = scale0y = scale1x = scale1y = 1.0f;
    } else {
        scale0x = 1.0f / static_cast<float>(t0->width);
        scale0y = 1.0f / static_cast<float>(t0->height);
        scale1x = 1.0f / static_cast<float>(t1->width);
        scale1y = 1.0f / static_cast<float>(t1->height);
    }
    using namespace gl;
    const GLenum tex = TEXTURE, col = PRIMARY_COLOR_ARB, prev = PREVIOUS_ARB;
    switch (combine) {
        case Combine::Colour:
            setUnit(TEXTURE0_ARB, nullptr);
            setUnit(TEXTURE0_ARB + 1, nullptr);
            setUnit(TEXTURE0_ARB + 2, nullptr);
            break;
        case Combine::Texture:
        case Combine::TextureDoubled:
            setUnit(TEXTURE0_ARB, t0);
            combineRgb(MODULATE, tex, col);
            combineAlpha(MODULATE, tex, col);
            if (combine == Combine::TextureDoubled) env(RGB_SCALE_ARB, 2);
            setUnit(TEXTURE0_ARB + 1, nullptr);
            setUnit(TEXTURE0_ARB + 2, nullptr);
            break;
        // Unit 0 gives (1 − texture)² per RGB channel and the squared texture alpha. Unit 1 has
        // the default texture bound only so that the stage runs. It multiplies the RGB by one
        // minus the vertex colour, and the alpha by the vertex alpha.
        case Combine::InverseSquared:
            setUnit(TEXTURE0_ARB, t0);
            combineRgb(MODULATE, tex, tex);
            combineAlpha(MODULATE, tex, tex);
            env(OPERAND0_RGB_ARB, static_cast<GLint>(ONE_MINUS_SRC_COLOR));
            env(OPERAND1_RGB_ARB, static_cast<GLint>(ONE_MINUS_SRC_COLOR));
            setUnit(TEXTURE0_ARB + 1, defaultTexture);
            combineRgb(MODULATE, prev, col);
            combineAlpha(MODULATE, prev, col);
            env(OPERAND1_RGB_ARB, static_cast<GLint>(ONE_MINUS_SRC_COLOR));
            setUnit(TEXTURE0_ARB + 2, nullptr);
            break;
        // RGB is the vertex colour times the texture's per-channel value, and alpha is the vertex
        // alpha alone; this pairs with the SubpixelCoverage blend below.
        case Combine::SubpixelCoverage:
            setUnit(TEXTURE0_ARB, t0);
            combineRgb(MODULATE, col, tex);
            combineAlpha(REPLACE, col);
            setUnit(TEXTURE0_ARB + 1, nullptr);
            setUnit(TEXTURE0_ARB + 2, nullptr);
            break;
        case Combine::TwoTextures:
            setUnit(TEXTURE0_ARB, t0);
            combineRgb(MODULATE, tex, col);
            combineAlpha(MODULATE, tex, col);
            setUnit(TEXTURE0_ARB + 1, t1);
            combineRgb(MODULATE, tex, col);
            combineAlpha(MODULATE, tex, col);
            setUnit(TEXTURE0_ARB + 2, nullptr);
            break;
        // Unit 1 mixes texture 1 and texture 0 by the vertex alpha: alpha 255 shows only texture
        // 1, and alpha 0 only texture 0. Unit 2 then tints the RGB by the vertex colour and keeps
        // the mixed alpha.
        case Combine::CrossFade:
            setUnit(TEXTURE0_ARB, t0);
            combineRgb(REPLACE, tex);
            combineAlpha(REPLACE, tex);
            setUnit(TEXTURE0_ARB + 1, t1);
            combineRgb(INTERPOLATE_ARB, tex, prev, col);
            combineAlpha(INTERPOLATE_ARB, tex, prev, col);
            env(OPERAND2_RGB_ARB, static_cast<GLint>(SRC_ALPHA));
            setUnit(TEXTURE0_ARB + 2, defaultTexture);
            combineRgb(MODULATE, prev, col);
            combineAlpha(REPLACE, prev);
            break;
        default:
            checkFailed(917);
    }
    // Premultiplied expects colour already scaled by alpha, and Additive adds source to
    // destination. StraightAlpha scales the source by its alpha. SubpixelCoverage weights the
    // destination by one minus each source channel.
    switch (blend) {
        case Blend::Replace:
            gl.Disable(BLEND);
            break;
        case Blend::Premultiplied:
            gl.Enable(BLEND);
            gl.BlendFunc(ONE, ONE_MINUS_SRC_ALPHA);
            break;
        case Blend::Additive:
            gl.Enable(BLEND);
            gl.BlendFunc(ONE, ONE);
            break;
        case Blend::StraightAlpha:
            gl.Enable(BLEND);
            gl.BlendFunc(SRC_ALPHA, ONE_MINUS_SRC_ALPHA);
            break;
        case Blend::SubpixelCoverage:
            gl.Enable(BLEND);
            gl.BlendFunc(SRC_ALPHA, ONE_MINUS_SRC_COLOR);
            break;
        default:
            checkFailed(948);
    }
    // Cleared here, so drawQuads skips applyShader until setShader marks the state dirty again.
    dirty = false;
}

void GLDevice::drawQuads(const Quad* quads, uint32_t count) {
    if (dirty) applyShader(currentShader);
    gl.Begin(gl::QUADS);
    for (uint32_t i = 0; i < count; ++i) {
        const Quad& q = quads[i];
        // The corners go around the rectangle in order, as QUADS requires. Each row holds the
        // position, then the texture-0 and texture-1 coordinates.
        const float corners[4][6] = {
            {q.x0, q.y0, q.u0, q.v0, q.s0, q.t0},
            {q.x0, q.y1, q.u0, q.v1, q.s0, q.t1},
            {q.x1, q.y1, q.u1, q.v1, q.s1, q.t1},
            {q.x1, q.y0, q.u1, q.v0, q.s1, q.t0},
        };
        for (const auto& c : corners) {
            float x = c[0], y = c[1], s = c[4], t = c[5];
            // A quad rotates either its texture-1 coordinates or its corners, never both.
            if (q.rotateTexture1)
                rotate(s, t, q);
            else
                rotate(x, y, q);
            gl.MultiTexCoord2fARB(gl::TEXTURE0_ARB, c[2] * scale0x, c[3] * scale0y);
            gl.MultiTexCoord2fARB(gl::TEXTURE0_ARB + 1, s * scale1x, t * scale1y);
            // colour is packed as 0xAARRGGBB: 0x80FF0000 gives red 255, green 0, blue 0 and alpha
            // 128.
            gl.Color4ub(static_cast<GLubyte>(q.colour >> 16), static_cast<GLubyte>(q.colour >> 8),
                        static_cast<GLubyte>(q.colour), static_cast<GLubyte>(q.colour >> 24));
            gl.Vertex2f(x, y);
        }
    }
    gl.End();
}

}  // namespace DXBlit
