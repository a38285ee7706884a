#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>

// A cairo ARGB32 image: premultiplied 0xAARRGGBB words in native byte order.
class Canvas {
public:
    Canvas(int width, int height);

    cairo_t* cr() const { return context_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

    // Premultiplied pixel word at (x, y).
    std::uint32_t pixel(int x, int y) const;
    void setPixel(int x, int y, std::uint32_t argb);

    // Adds the colour of `light` to this image and leaves alpha as it is, so
    // the pixels brighten what lies beneath under premultiplied "over".
    // A lit pixel keeps an alpha of at least 1: no transparent pixel has colour.
    void addLight(const Canvas& light);

private:
    struct SurfaceDeleter {
        void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
    };
    struct ContextDeleter {
        void operator()(cairo_t* c) const { cairo_destroy(c); }
    };

    std::uint32_t* row(int y) const;

    int width_;
    int height_;
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
    std::unique_ptr<cairo_t, ContextDeleter> context_;
};
