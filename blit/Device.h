#pragma once
#include <cstdint>

#include "blit/NonCopyable.h"
#include "blit/Quad.h"
#include "blit/ShaderModes.h"
#include "blit/Texture.h"

namespace DXBlit {

class Context;
class Shader;

// What a device draws each frame; controls are scenes.
struct Scene {
    virtual ~Scene() = default;
    virtual void draw(Context& context) = 0;
};

// One window's drawing device.
class Device : public NonCopyable {
public:
    virtual void release() = 0;
    virtual StaticTexture* createTexture(uint32_t width, uint32_t height) = 0;
    // Draws one complete frame of the scene and presents it.
    virtual void render(Scene& scene) = 0;
};

// The drawing state and the one primitive: quads under the current shader.
class Context : public NonCopyable {
public:
    virtual Shader* setShader(Shader* shader) = 0;
    virtual void applyState(Blend blend, Combine combine, Texture* texture0, Texture* texture1) = 0;
    virtual void drawQuads(const Quad* quads, uint32_t count) = 0;
    virtual Device& getDevice() = 0;

    void drawQuad(const Quad& quad) { drawQuads(&quad, 1); }
    void applyShader(const Shader* shader);
};

}  // namespace DXBlit
