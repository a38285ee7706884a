/*
 * Draws a word as one-pixel strokes from hand-built letter paths, so no system font is involved.
 * strokeWordmark walks the text and moves to each letter's origin. letterPath adds that letter's
 * path, which is then stroked, and letterWidth sets how far the pen moves on. A character with no
 * path draws nothing but still advances by the default width of 4.
 */
#include "Wordmark.h"

#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;
constexpr int letterGap = 2;

// Width of a letter between the centres of its outer strokes, in pixels.
int letterWidth(char c) {
    switch (c) {
    case 'I': return 0;
    case 'E': return 3;
    case 'O':
    case 'G': return 5;
    case 'W': return 6;
    default: return 4;
    }
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
}

// Paths in stroke-centre coordinates: cap line y = 0, baseline y = 6.
void letterPath(cairo_t* cr, char c) {
    switch (c) {
    case 'T':
        line(cr, 0, 0, 4, 0);
        line(cr, 2, 0, 2, 6);
        break;
    case 'O':
        cairo_new_sub_path(cr);
        // Four quarter arcs of radius 2, with centres one pixel apart, make a rounded box from x 0
        // to 5 and y 0 to 6 between stroke centres.
        cairo_arc(cr, 3, 2, 2, -pi / 2, 0);
        cairo_arc(cr, 3, 4, 2, 0, pi / 2);
        cairo_arc(cr, 2, 4, 2, pi / 2, pi);
        cairo_arc(cr, 2, 2, 2, pi, 3 * pi / 2);
        cairo_close_path(cr);
        break;
    case 'N':
        cairo_move_to(cr, 0, 6);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, 4, 6);
        cairo_line_to(cr, 4, 0);
        break;
    case 'E':
        cairo_move_to(cr, 3, 0);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, 0, 6);
        cairo_line_to(cr, 3, 6);
        line(cr, 0, 3, 2.5, 3);
        break;
    case 'W':
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 1, 6);
        cairo_line_to(cr, 3, 1);
        cairo_line_to(cr, 5, 6);
        cairo_line_to(cr, 6, 0);
        break;
    case 'R':
        cairo_move_to(cr, 0, 6);
        cairo_line_to(cr, 0, 0);
        cairo_line_to(cr, 2.5, 0);
        // The bowl runs clockwise from the stem top at (2.5, 0) to (2.5, 3), and the next line
        // returns to the stem at mid-height.
        cairo_arc(cr, 2.5, 1.5, 1.5, -pi / 2, pi / 2);
        cairo_line_to(cr, 0, 3);
        line(cr, 2, 3, 4, 6);
        break;
    case 'I':
        line(cr, 0, 0, 0, 6);
        break;
    case 'G':
        cairo_move_to(cr, 5, 1);
        // cairo_arc_negative runs the same rounded box as 'O' the other way round, from the right
        // side over the top, so the path ends at (5, 4) and the bar then goes up to y 3 and in to
        // x 3.
        cairo_arc_negative(cr, 3, 2, 2, 0, -pi / 2);
        cairo_arc_negative(cr, 2, 2, 2, -pi / 2, -pi);
        cairo_arc_negative(cr, 2, 4, 2, pi, pi / 2);
        cairo_arc_negative(cr, 3, 4, 2, pi / 2, 0);
        cairo_line_to(cr, 5, 3);
        cairo_line_to(cr, 3, 3);
        break;
    case 'H':
        line(cr, 0, 0, 0, 6);
        line(cr, 4, 0, 4, 6);
        line(cr, 0, 3, 4, 3);
        break;
    default:
        break;
    }
}

} // namespace

int strokeWordmark(cairo_t* cr, std::string_view text, int left, int top) {
    // The outer save keeps the caller's line width, cap and join from being changed by this call.
    cairo_save(cr);
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    int x = left;
    for (char c : text) {
        cairo_save(cr);
        // The half-pixel offset centres each stroke at integer path coordinates on one pixel row
        // or column, so a 1-wide stroke covers whole pixels.
        cairo_translate(cr, x + 0.5, top + 0.5);
        cairo_new_path(cr);
        letterPath(cr, c);
        // The path is not part of the saved state, so it survives this restore, and the stroke
        // then uses the untranslated matrix.
        cairo_restore(cr);
        cairo_stroke(cr);
        x += letterWidth(c) + 1 + letterGap;
    }
    cairo_restore(cr);
    // Dropping the last gap gives the ink width: for "TO", x ends at left + 7 + 8, so the result
    // is 13.
    return x - letterGap - left;
}
