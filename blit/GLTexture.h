#pragma once
#include "blit/GLApi.h"
#include "blit/Texture.h"

namespace DXBlit {

struct GLDevice;

// A texture of a GLDevice. Its allocated size is the requested one, or the
// next powers of two where the driver has no rectangle textures.
struct GLTexture : StaticTexture {
    GLTexture(GLDevice& device, uint32_t width, uint32_t height);

    void release() override;
    void upload(const uint32_t* pixels, int32_t rowLength, uint32_t x, uint32_t y, uint32_t width,
                uint32_t height) override;

    GLuint name = 0;
    uint32_t width;
    uint32_t height;
    GLDevice& device;
};

}  // namespace DXBlit
