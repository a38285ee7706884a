#include "CommonTextures.h"

#include "Palette.h"
#include "Wordmark.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int textureSize = 256;
constexpr double plateCentre = 40.0;
constexpr double pi = std::numbers::pi;

// Angle of a knob value on the plate, measured clockwise from straight up.
double valueAngle(double value) {
    return (-135.0 + 270.0 * value) * pi / 180.0;
}

void radialLine(cairo_t* cr, double angle, double inner, double outer) {
    double dx = std::sin(angle);
    double dy = -std::cos(angle);
    cairo_move_to(cr, plateCentre + inner * dx, plateCentre + inner * dy);
    cairo_line_to(cr, plateCentre + outer * dx, plateCentre + outer * dy);
}

// A shallow well around the knob cap and a scale of eleven ticks.
void drawKnobPlate(cairo_t* cr) {
    cairo_pattern_t* well = cairo_pattern_create_radial(plateCentre, plateCentre, 18, plateCentre,
                                                        plateCentre, 23.5);
    addStop(well, 0, palette::black, 0.55);
    addStop(well, 1, palette::black, 0);
    cairo_set_source(cr, well);
    cairo_arc(cr, plateCentre, plateCentre, 23.5, 0, 2 * pi);
    cairo_fill(cr);
    cairo_pattern_destroy(well);

    cairo_set_line_width(cr, 1);
    setSource(cr, palette::white, 0.07);
    cairo_new_path(cr);
    cairo_arc(cr, plateCentre, plateCentre, 21.5, pi * 0.15, pi * 0.85);
    cairo_stroke(cr);

    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int tick = 0; tick <= 10; ++tick) {
        bool end = tick == 0 || tick == 10;
        cairo_set_line_width(cr, end ? 1.4 : 1.1);
        setSource(cr, hexColour(0xB9C0CC), end ? 0.85 : 0.45);
        radialLine(cr, valueAngle(tick / 10.0), end ? 24.0 : 25.0, 28.0);
        cairo_stroke(cr);
    }
}

// Faint added light along the scale, as if the plate were lit from behind.
void drawPlateGlow(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    setSource(cr, palette::accent, 0.04);
    cairo_new_path(cr);
    cairo_arc(cr, plateCentre, plateCentre, 26, valueAngle(0) - pi / 2, valueAngle(1) - pi / 2);
    cairo_stroke(cr);
}

// A small wave mark and the maker's name, white for tinting, placed towards
// the right of the logo area so that it ends near the editor's right edge.
void drawLogo(cairo_t* cr, int x, int y) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setSource(cr, palette::white);
    cairo_set_line_width(cr, 1.2);
    double midY = y + 14.5;
    cairo_move_to(cr, x + 4, midY);
    for (int i = 1; i <= 24; ++i) {
        double t = i / 24.0;
        double envelope = std::sin(pi * t);
        cairo_line_to(cr, x + 4 + 10 * t, midY - 4 * envelope * std::sin(2 * pi * 1.5 * t));
    }
    cairo_stroke(cr);

    setSource(cr, palette::white, 0.9);
    strokeWordmark(cr, "TONEWRIGHT", x + 18, y + 11);
}

} // namespace

Canvas drawCommonTextures() {
    Canvas texture(textureSize, textureSize);
    drawKnobPlate(texture.cr());
    drawLogo(texture.cr(), 102, 50);

    Canvas light(textureSize, textureSize);
    drawPlateGlow(light.cr());
    texture.addLight(light);
    return texture;
}
