/*
 * Paints the editor background in editor coordinates, scaled onto a smaller texture, then adds a
 * repeatable brushed grain pixel by pixel. The vector drawing goes through cairo first. brush then
 * reads and rewrites the finished pixels, so it must run last, or later drawing would cover the
 * grain. brush also sets every alpha to 0xFF, which makes the result opaque.
 */
#include "PanelTexture.h"

#include "Palette.h"
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int textureWidth = 398;
constexpr int textureHeight = 164;
constexpr double editorWidth = 674;
constexpr double editorHeight = 212;

// The fixed-seed generator of the grain: the same picture on every run.
class Grain {
public:
    explicit Grain(std::uint32_t seed) : state_(seed) {}

    // Uniform in [-1, 1].
    double next() {
        // A 32-bit xorshift with shifts 13, 17 and 5. A zero state stays zero forever, so the seed
        // must be nonzero.
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps 0 through 4294967295 onto [-1, 1]: 0 gives -1 and 4294967295 gives 1.
        return state_ / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

void drawBase(cairo_t* cr) {
    cairo_pattern_t* base = cairo_pattern_create_linear(0, 0, 0, editorHeight);
    addStop(base, 0, hexColour(0x23252B));
    addStop(base, 1, hexColour(0x17181C));
    cairo_set_source(cr, base);
    // cairo_paint covers the whole surface, so every pixel starts opaque.
    cairo_paint(cr);
    cairo_pattern_destroy(base);

    // Darker towards the left and right ends.
    cairo_pattern_t* sides = cairo_pattern_create_linear(0, 0, editorWidth, 0);
    addStop(sides, 0, palette::black, 0.22);
    addStop(sides, 0.12, palette::black, 0);
    addStop(sides, 0.88, palette::black, 0);
    addStop(sides, 1, palette::black, 0.22);
    cairo_set_source(cr, sides);
    cairo_paint(cr);
    cairo_pattern_destroy(sides);
}

// The raised strip that carries the knob and the two menus.
void drawControlStrip(cairo_t* cr) {
    // In editor units the strip spans x 566 to 666 of the 674 width. Its shadow is one unit larger
    // on each side and reaches two units further down, so it shows most below.
    constexpr double x = 566, y = 8, w = 100, h = 166;
    roundedRect(cr, x - 1, y - 1, w + 2, h + 3, 7);
    setSource(cr, palette::black, 0.45);
    cairo_fill(cr);

    cairo_pattern_t* face = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(face, 0, hexColour(0x2B2D34));
    addStop(face, 1, hexColour(0x1F2025));
    roundedRect(cr, x, y, w, h, 6);
    cairo_set_source(cr, face);
    cairo_fill(cr);
    cairo_pattern_destroy(face);

    cairo_set_line_width(cr, 1);
    setSource(cr, palette::white, 0.08);
    // The half-unit offset centres the one-unit line on a row of editor units.
    cairo_move_to(cr, x + 6, y + 0.5);
    cairo_line_to(cr, x + w - 6, y + 0.5);
    cairo_stroke(cr);
}

// Recessed slots behind the two menu fields.
void drawMenuSlot(cairo_t* cr, double fieldY) {
    constexpr double x = 570, w = 88;
    // The slot starts three units above the field and is 17 tall.
    double y = fieldY - 3;
    constexpr double h = 17;
    roundedRect(cr, x, y, w, h, 3);
    setSource(cr, hexColour(0x0E0F12), 0.85);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1);
    setSource(cr, palette::white, 0.06);
    cairo_move_to(cr, x + 3, y + h + 0.5);
    cairo_line_to(cr, x + w - 3, y + h + 0.5);
    cairo_stroke(cr);
}

// A fine horizontal grain, like brushed metal; applied in texture pixels.
void brush(Canvas& canvas) {
    Grain grain(0x5EED1234u);
    constexpr int reach = 6;
    // The buffer is wider by reach on each side, so every x averages a full 13 samples without
    // bounds checks.
    std::vector<double> noise(textureWidth + 2 * reach);
    for (int y = 0; y < textureHeight; ++y) {
        double rowShift = grain.next() * 0.8;
        for (double& n : noise) {
            n = grain.next();
        }
        for (int x = 0; x < textureWidth; ++x) {
            double sum = 0;
            for (int k = -reach; k <= reach; ++k) {
                sum += noise[x + reach + k];
            }
            // The mean of 13 samples times 4 stays within plus or minus 4, and rowShift adds up to
            // 0.8. For example, a rowShift of 0.5 and a mean of 0.2 give 1.3, rounded to 1.
            int delta = static_cast<int>(std::lround(rowShift + sum / (2 * reach + 1) * 4.0));
            std::uint32_t argb = canvas.pixel(x, y);
            // Forcing alpha to 0xFF keeps the premultiplied word valid only because drawBase left
            // every pixel opaque, so colour equals premultiplied colour.
            std::uint32_t result = 0xFF000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                int channel = static_cast<int>((argb >> shift) & 0xFF) + delta;
                result |= static_cast<std::uint32_t>(std::clamp(channel, 0, 255)) << shift;
            }
            canvas.setPixel(x, y, result);
        }
    }
}

} // namespace

Canvas drawPanelTexture() {
    Canvas canvas(textureWidth, textureHeight);
    cairo_t* cr = canvas.cr();
    // Maps editor units onto the texture: 674 x 212 shrinks to 398 x 164.
    cairo_scale(cr, textureWidth / editorWidth, textureHeight / editorHeight);
    drawBase(cr);
    drawControlStrip(cr);
    drawMenuSlot(cr, 20);
    drawMenuSlot(cr, 140);
    brush(canvas);
    return canvas;
}
