#pragma once
#include <cstdint>

#include "blit/NonCopyable.h"

namespace DXBlit {

// A GPU texture; freed with release(), before the device that made it.
class Texture : public NonCopyable {
public:
    virtual void release() = 0;
};

// A texture whose texels are uploaded from memory: 32-bit words 0xAARRGGBB.
class StaticTexture : public Texture {
public:
    virtual void upload(const uint32_t* pixels, int32_t rowLength, uint32_t x, uint32_t y, uint32_t width,
                        uint32_t height) = 0;
};

}  // namespace DXBlit
