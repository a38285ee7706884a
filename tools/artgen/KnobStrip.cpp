/*
 * Draws the knob film strip. For each frame it clips to that frame's cell, moves the origin to the
 * cell's centre and paints the shadow, cap and pointer in centred coordinates. Only the pointer
 * angle depends on the frame number. Twelve rows of eight cells fill the 480 height, and the 321
 * width leaves column 320 outside every cell, so it stays transparent.
 */
#include "KnobStrip.h"

#include "Palette.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int stripWidth = 321;
constexpr int stripHeight = 480;
constexpr double sweepDegrees = 270.0;

void fillCircle(cairo_t* cr, double radius) {
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
}

void drawShadow(cairo_t* cr) {
    // The shadow's centre sits 1.5 below the cap's, so more of it shows under the cap. It fades
    // from 0.6 black at radius 12 to none at 19.5, inside the cell's half-width of 20.
    cairo_pattern_t* shadow = cairo_pattern_create_radial(0, 1.5, 12, 0, 1.5, 19.5);
    addStop(shadow, 0, palette::black, 0.6);
    addStop(shadow, 1, palette::black, 0);
    cairo_set_source(cr, shadow);
    fillCircle(cr, 19.5);
    cairo_pattern_destroy(shadow);
}

// A machined cap lit from above: a bright rim and a slightly dished face.
void drawCap(cairo_t* cr) {
    // Light at the top and dark at the bottom, so the cap reads as lit from above.
    cairo_pattern_t* body = cairo_pattern_create_linear(0, -16, 0, 16);
    addStop(body, 0, hexColour(0x6A6F7C));
    addStop(body, 0.5, hexColour(0x3A3D46));
    addStop(body, 1, hexColour(0x1B1C21));
    cairo_set_source(cr, body);
    fillCircle(cr, 16);
    cairo_pattern_destroy(body);

    cairo_set_line_width(cr, 1);
    setSource(cr, palette::black, 0.55);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 15.5, 0, 2 * std::numbers::pi);
    cairo_stroke(cr);

    cairo_pattern_t* face = cairo_pattern_create_linear(0, -12.5, 0, 12.5);
    addStop(face, 0, hexColour(0x25272D));
    addStop(face, 1, hexColour(0x3B3E47));
    cairo_set_source(cr, face);
    fillCircle(cr, 12.5);
    cairo_pattern_destroy(face);

    cairo_pattern_t* edge = cairo_pattern_create_linear(0, -13, 0, 13);
    addStop(edge, 0, palette::black, 0.45);
    addStop(edge, 1, palette::white, 0.14);
    cairo_set_source(cr, edge);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 12.5, 0, 2 * std::numbers::pi);
    cairo_stroke(cr);

    // Centred up and to the left of the face, for a soft highlight on the lit side.
    cairo_pattern_t* sheen = cairo_pattern_create_radial(-4, -7, 0, -4, -7, 10);
    addStop(sheen, 0, palette::white, 0.07);
    addStop(sheen, 1, palette::white, 0);
    cairo_set_source(cr, sheen);
    fillCircle(cr, 12);
    cairo_pattern_destroy(sheen);
}

// The pointer stays inside the face (radius 12.5).
void drawPointer(cairo_t* cr, double degrees) {
    // Degrees run clockwise from straight up: sin gives x and minus cos gives y, because cairo's y
    // grows downwards. For example, 90 degrees gives (1, 0), pointing right.
    double a = degrees * std::numbers::pi / 180.0;
    double dx = std::sin(a);
    double dy = -std::cos(a);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 4.5 * dx, 4.5 * dy);
    cairo_line_to(cr, 10.5 * dx, 10.5 * dy);
    // The same path is stroked three times, widest and faintest first, so that a glow, a solid
    // core and a thin highlight lie on top of one another.
    cairo_set_line_width(cr, 3.6);
    setSource(cr, palette::accent, 0.28);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 2);
    setSource(cr, palette::accent);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 0.8);
    setSource(cr, palette::accentLight, 0.8);
    cairo_stroke(cr);
}

} // namespace

Canvas drawKnobStrip() {
    Canvas strip(stripWidth, stripHeight);
    cairo_t* cr = strip.cr();
    for (int frame = 0; frame < knobFrameCount; ++frame) {
        int x = (frame % knobFramesPerRow) * knobFrameSize;
        int y = (frame / knobFramesPerRow) * knobFrameSize;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, knobFrameSize, knobFrameSize);
        // The clip keeps each frame's drawing inside its own cell, and the save and restore around
        // it undo both the clip and the translation before the next frame.
        cairo_clip(cr);
        cairo_translate(cr, x + knobFrameSize / 2.0, y + knobFrameSize / 2.0);
        drawShadow(cr);
        drawCap(cr);
        // Frame 0 gives -135 degrees and frame 95 gives -135 + 270 * 95 / 95 = 135. Frame 48 gives
        // about 1.4, because the sum is done in double.
        drawPointer(cr, -sweepDegrees / 2 + sweepDegrees * frame / (knobFrameCount - 1));
        cairo_restore(cr);
    }
    return strip;
}
