#include "PatternAtlas.h"

#include "Palette.h"
#include "Shapes.h"

namespace {

constexpr int atlasSize = 128;

// Cells leave a one-pixel margin so that grid lines and tie connectors show
// between neighbours.
void drawCellBody(cairo_t* cr, int x, int y, Colour top, Colour bottom, double radius) {
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y + 1, 0, y + 15);
    addStop(fill, 0, top);
    addStop(fill, 1, bottom);
    roundedRect(cr, x + 1, y + 1, 14, 14, radius);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
}

void drawEmptyCell(cairo_t* cr, int x, int y, Colour top, Colour bottom, double rim) {
    drawCellBody(cr, x, y, top, bottom, 2);
    // Light catches the upper edge, the lower edge falls into shade.
    setSource(cr, palette::white, rim);
    fillPixels(cr, x + 3, y + 1, 10, 1);
    setSource(cr, palette::black, 0.25);
    fillPixels(cr, x + 3, y + 14, 10, 1);
}

void drawNoteCell(cairo_t* cr, int x, int y, Colour top, Colour bottom, double shine) {
    drawCellBody(cr, x, y, top, bottom, 3);
    setSource(cr, palette::white, shine);
    fillPixels(cr, x + 4, y + 2, 8, 1);
    setSource(cr, palette::black, 0.22);
    fillPixels(cr, x + 4, y + 14, 8, 1);
}

// A halo of added light in the margin of the note now playing.
void drawNoteHalo(cairo_t* cr, int x, int y) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, 16, 16);
    roundedRect(cr, x + 1, y + 1, 14, 14, 3);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    setSource(cr, palette::accent, 0.45);
    roundedRect(cr, x, y, 16, 16, 4);
    cairo_fill(cr);
    cairo_restore(cr);
}

// A light link with a dark rim, drawn over the edges of both cells it joins,
// so it stands out against a note's body and the gap between cells alike.
void drawTieConnector(cairo_t* cr, int x, int y, Colour core, Colour rim) {
    setSource(cr, rim);
    fillPixels(cr, x, y + 4, 8, 8);
    setSource(cr, core);
    fillPixels(cr, x + 1, y + 5, 6, 6);
}

// The playing column and the measure lines are light added on top.
void drawGridOverlay(cairo_t* cr, int x, int y) {
    setSource(cr, palette::white, 0.62);
    fillPixels(cr, x, y, 1, 16);
}

void drawLengthBar(cairo_t* cr, int x, int y) {
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y + 6, 0, y + 10);
    addStop(fill, 0, palette::tealLight);
    addStop(fill, 1, palette::tealDeep);
    roundedRect(cr, x, y + 6, 14, 4, 2);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // The handle at the end of the pattern.
    roundedRect(cr, x + 11, y + 3, 3, 10, 1);
    setSource(cr, palette::tealLight);
    cairo_fill(cr);
}

void drawOuterFrame(cairo_t* cr, int x, int y) {
    roundedRect(cr, x, y, 16, 16, 6);
    setSource(cr, palette::screenEdge);
    cairo_fill(cr);
    // A lip of light along the bottom edge of the recess.
    cairo_save(cr);
    cairo_rectangle(cr, x, y + 12, 16, 4);
    cairo_clip(cr);
    roundedRect(cr, x, y, 16, 16, 6);
    roundedRect(cr, x + 0.5, y + 0.5, 15, 14.5, 5.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    setSource(cr, palette::white, 0.10);
    cairo_fill(cr);
    cairo_restore(cr);
    roundedRect(cr, x + 1, y + 1, 14, 14, 5);
    setSource(cr, palette::screen);
    cairo_fill(cr);
    // Inner shade under the top edge.
    setSource(cr, palette::black, 0.35);
    fillPixels(cr, x + 5, y + 1, 6, 1);
}

void drawVelocityTrough(cairo_t* cr, int x, int y) {
    roundedRect(cr, x + 2, y + 1, 12, 14, 3);
    setSource(cr, palette::screenEdge);
    cairo_fill(cr);
    roundedRect(cr, x + 3, y + 2, 10, 12, 2);
    setSource(cr, hexColour(0x0C0D10));
    cairo_fill(cr);
    setSource(cr, palette::white, 0.07);
    fillPixels(cr, x + 5, y + 14, 6, 1);
}

void drawVelocityBar(cairo_t* cr, int x, int y) {
    cairo_pattern_t* fill = cairo_pattern_create_linear(x + 4, 0, x + 12, 0);
    addStop(fill, 0, palette::tealDeep);
    addStop(fill, 0.45, palette::teal);
    addStop(fill, 1, palette::tealDeep);
    roundedRect(cr, x + 4, y + 2, 8, 12, 2);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    setSource(cr, palette::tealLight);
    fillPixels(cr, x + 5, y + 2, 6, 1);
}

void drawMenuButton(cairo_t* cr, int x, int y) {
    roundedRect(cr, x + 2.5, y + 1.5, 27, 13, 3);
    setSource(cr, palette::white, 0.14);
    cairo_fill_preserve(cr);
    setSource(cr, palette::white, 0.55);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Three lines and a small arrow: a list that opens downwards.
    setSource(cr, palette::white);
    for (int line = 0; line < 3; ++line) {
        fillPixels(cr, x + 8, y + 5 + 2 * line, 9, 1);
    }
    cairo_move_to(cr, x + 19.5, y + 6.5);
    cairo_line_to(cr, x + 24.5, y + 6.5);
    cairo_line_to(cr, x + 22, y + 9.5);
    cairo_close_path(cr);
    cairo_fill(cr);
}

} // namespace

Canvas drawPatternAtlas() {
    Canvas atlas(atlasSize, atlasSize);
    cairo_t* cr = atlas.cr();

    drawEmptyCell(cr, 0, 0, hexColour(0x33363F), hexColour(0x2A2C33), 0.09);
    drawNoteCell(cr, 0, 16, hexColour(0xD08CD0), hexColour(0x9C569C), 0.30);
    drawEmptyCell(cr, 16, 0, hexColour(0x4C5663), hexColour(0x3E4652), 0.16);
    drawNoteCell(cr, 16, 16, hexColour(0xFFD8FF), hexColour(0xE592E5), 0.55);
    drawTieConnector(cr, 8, 48, hexColour(0xFFE6FF), hexColour(0x3C1A3C));
    drawTieConnector(cr, 24, 48, hexColour(0xFFFFFF), hexColour(0x5A285A));
    drawLengthBar(cr, 16, 32);
    drawOuterFrame(cr, 32, 16);
    drawVelocityTrough(cr, 32, 32);
    drawVelocityBar(cr, 48, 32);
    drawMenuButton(cr, 32, 0);

    Canvas light(atlasSize, atlasSize);
    drawGridOverlay(light.cr(), 0, 32);
    drawNoteHalo(light.cr(), 16, 16);
    atlas.addLight(light);
    return atlas;
}
