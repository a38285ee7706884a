/*
 * Wraps a cairo ARGB32 image surface and its drawing context, with direct pixel access and an
 * additive light blend. Every pixel access goes through row, which flushes pending cairo drawing
 * before the raw buffer is touched. Each writer then marks the surface dirty, so later cairo
 * drawing sees the change.
 */
#include "Canvas.h"

#include <algorithm>
#include <stdexcept>

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context_(cairo_create(surface_.get())) {
    // cairo reports failure through a status rather than a null pointer, so both objects are
    // checked and the constructor throws instead of leaving an unusable canvas.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS ||
        cairo_status(context_.get()) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot create a cairo image surface");
    }
}

std::uint32_t* Canvas::row(int y) const {
    cairo_surface_flush(surface_.get());
    unsigned char* data = cairo_image_surface_get_data(surface_.get());
    int stride = cairo_image_surface_get_stride(surface_.get());
    return reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
}

std::uint32_t Canvas::pixel(int x, int y) const {
    return row(y)[x];
}

void Canvas::setPixel(int x, int y, std::uint32_t argb) {
    row(y)[x] = argb;
    cairo_surface_mark_dirty(surface_.get());
}

void Canvas::addLight(const Canvas& light) {
    if (light.width_ != width_ || light.height_ != height_) {
        throw std::invalid_argument("light and canvas differ in size");
    }
    for (int y = 0; y < height_; ++y) {
        std::uint32_t* out = row(y);
        const std::uint32_t* add = light.row(y);
        for (int x = 0; x < width_; ++x) {
            std::uint32_t base = out[x];
            std::uint32_t alpha = base >> 24;
            std::uint32_t result = 0;
            bool lit = false;
            for (int shift = 0; shift <= 16; shift += 8) {
                // Each of blue, green and red is summed and clamped at 255, for example 0xF0 plus
                // 0x30 gives 0xFF.
                std::uint32_t sum = ((base >> shift) & 0xFF) + ((add[x] >> shift) & 0xFF);
                sum = std::min<std::uint32_t>(sum, 0xFF);
                lit = lit || sum != 0;
                result |= sum << shift;
            }
            // A transparent base pixel under light, such as 0x00000000 plus 0x00100000, would hold
            // red with alpha 0; raising alpha to 1 gives 0x01100000.
            if (lit && alpha == 0) {
                alpha = 1;
            }
            out[x] = (alpha << 24) | result;
        }
    }
    cairo_surface_mark_dirty(surface_.get());
}
