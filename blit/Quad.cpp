/*
 * Builds quads from window and texel rectangles and cuts a rectangle into up to nine of them:
 * nineSlice splits each axis into spans with spans(), then crosses rows with columns, choosing per
 * cell between the one-to-one and the stretched constructor.
 */
#include "blit/Quad.h"

namespace DXBlit {

// Delegates with uw = w and vh = h, so a quad 16 pixels wide reads 16 texels.
Quad::Quad(float x, float y, float w, float h, float u, float v, uint32_t colour) : Quad(x, y, w, h, u, v, w, h, colour) {}

Quad::Quad(float x, float y, float w, float h, float u, float v, float uw, float vh, uint32_t colour)
    : x0(x), y0(y), x1(x + w), y1(y + h), u0(u), v0(v), u1(u + uw), v1(v + vh), s0(u), t0(v), s1(u + uw), t1(v + vh),
      colour(colour) {}

void Quad::setRotation(float cosine, float sine, float centreX, float centreY, bool texture1) {
    rotationCos = cosine;
    rotationSin = sine;
    rotationX = centreX;
    rotationY = centreY;
    rotateTexture1 = texture1;
}

namespace {

struct Span {
    float start, size, textureStart, textureSize;
    bool edge;  // a corner row or column: drawn one texel per pixel
};

int spans(Span* out, float start, float size, float textureStart, float textureSize, float first, float last) {
    int n = 0;
    // A zero border drops its span; with size 100, borders 8 and 8 and texture size 32, the spans
    // are 8 px of 8 texels, 84 px stretched over 16 texels, then 8 px of 8 texels.
    if (first > 0) out[n++] = {start, first, textureStart, first, true};
    // When the borders meet or exceed the size, the middle span is left out and the two edge spans
    // may overlap.
    if (size > first + last)
        out[n++] = {start + first, size - first - last, textureStart + first, textureSize - first - last, false};
    if (last > 0) out[n++] = {start + size - last, last, textureStart + textureSize - last, last, true};
    return n;
}

}  // namespace

uint32_t nineSlice(Quad* out, float x, float y, float w, float h, float u, float v, float tw, float th, float top,
                   float left, float bottom, float right, uint32_t colour) {
    // Each axis yields at most three spans, so out must have room for nine quads.
    Span columns[3], rows[3];
    const int columnCount = spans(columns, x, w, u, tw, left, right);
    const int rowCount = spans(rows, y, h, v, th, top, bottom);
    uint32_t count = 0;
    for (int r = 0; r < rowCount; ++r)
        for (int c = 0; c < columnCount; ++c) {
            const Span& col = columns[c];
            const Span& row = rows[r];
            // Only corner cells take the one-to-one form; an edge cell is stretched, yet still
            // one-to-one across its border axis because that span's texture size equals its pixel
            // size.
            out[count++] = col.edge && row.edge
                               ? Quad(col.start, row.start, col.size, row.size, col.textureStart, row.textureStart, colour)
                               : Quad(col.start, row.start, col.size, row.size, col.textureStart, row.textureStart,
                                      col.textureSize, row.textureSize, colour);
        }
    return count;
}

}  // namespace DXBlit
