#pragma once

#include <cairo.h>

#include <cstdint>

// The colours of the artwork: dark neutral greys, a cool teal-grey for
// measures and bars, and the theme colour 0xDD77DD for notes and pointer.
struct Colour {
    double r;
    double g;
    double b;
};

constexpr Colour hexColour(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

inline void setSource(cairo_t* cr, Colour c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

inline void addStop(cairo_pattern_t* p, double offset, Colour c, double alpha = 1.0) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

namespace palette {
constexpr Colour accent = hexColour(0xDD77DD);
constexpr Colour accentLight = hexColour(0xF2B4F2);
constexpr Colour accentDeep = hexColour(0xB659B6);
constexpr Colour white = hexColour(0xFFFFFF);
constexpr Colour black = hexColour(0x000000);
constexpr Colour screen = hexColour(0x111216);
constexpr Colour screenEdge = hexColour(0x07080A);
constexpr Colour teal = hexColour(0x6F959D);
constexpr Colour tealLight = hexColour(0xA2C6CB);
constexpr Colour tealDeep = hexColour(0x4E6F76);
} // namespace palette
