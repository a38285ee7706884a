/*
 * Path helpers. roundedRect adds a closed rounded rectangle as a new sub-path, and fillPixels
 * fills an axis-aligned rectangle.
 */
#include "Shapes.h"

#include <algorithm>
#include <numbers>

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // The radius is clamped to half the smaller side, so radius 6 on a 14 x 4 rectangle becomes 2.
    double r = std::min({radius, w / 2, h / 2});
    constexpr double quarter = std::numbers::pi / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -quarter, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, quarter);
    cairo_arc(cr, x + r, y + h - r, r, quarter, 2 * quarter);
    cairo_arc(cr, x + r, y + r, r, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void fillPixels(cairo_t* cr, int x, int y, int w, int h) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_fill(cr);
}
