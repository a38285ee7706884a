#pragma once
#include <cstdint>

namespace DXBlit {

// One textured, vertex-coloured quad in window pixels (origin top-left, y
// down). Texture coordinates are in texels of each texture.
struct Quad {
    float x0, y0, x1, y1;
    float u0, v0, u1, v1;
    float s0, t0, s1, t1;
    float rotationCos = 1.0f, rotationSin = 0.0f;
    float rotationX = 0.0f, rotationY = 0.0f;
    bool rotateTexture1 = false;
    uint32_t colour;

    Quad() = default;
    // One texel per pixel from (u, v), for both textures.
    Quad(float x, float y, float w, float h, float u, float v, uint32_t colour);
    // The texture rectangle (u, v, uw, vh) stretched over (x, y, w, h).
    Quad(float x, float y, float w, float h, float u, float v, float uw, float vh, uint32_t colour);

    void setRotation(float cosine, float sine, float centreX, float centreY, bool rotateTexture1);
};

// Splits (x, y, w, h) and the texture rectangle (u, v, tw, th) by four border
// widths: corners one-to-one, edges and centre stretched. Writes up to nine
// quads, rows top to bottom and cells left to right; returns how many.
uint32_t nineSlice(Quad* out, float x, float y, float w, float h, float u, float v, float tw, float th, float top,
                   float left, float bottom, float right, uint32_t colour);

}  // namespace DXBlit
