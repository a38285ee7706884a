/*
 * Flat drawing helpers for the popups: rectangles, outlines, a 45-degree diamond, and text with
 * its mnemonic underlined. All shapes are single quads in a Replace blend, so they overwrite what
 * lies beneath them.
 */
#include "nut/PopupPaint.h"

#include <cmath>

#include "blit/Device.h"
#include "blit/Font.h"
#include "blit/Shader.h"

namespace WispNUT::PopupPaint {

void fill(DXBlit::Context& context, float x, float y, float w, float h, uint32_t colour) {
    DXBlit::Shader flat(context, DXBlit::Blend::Replace, DXBlit::Combine::Colour);
    context.drawQuad(DXBlit::Quad(x, y, w, h, 0, 0, colour));
}

void frame(DXBlit::Context& context, float x, float y, float w, float h, uint32_t colour) {
    // The side strips are shortened by 2, so the corners are not drawn twice: for w=100 and h=50,
    // the sides run from y+1 with a height of 48.
    fill(context, x, y, w, 1, colour);
    fill(context, x, y + h - 1, w, 1, colour);
    fill(context, x, y + 1, 1, h - 2, colour);
    fill(context, x + w - 1, y + 1, 1, h - 2, colour);
}

void diamond(DXBlit::Context& context, float cx, float cy, float size, uint32_t colour) {
    DXBlit::Shader flat(context, DXBlit::Blend::Replace, DXBlit::Combine::Colour);
    DXBlit::Quad quad(cx - size / 2, cy - size / 2, size, size, 0, 0, colour);
    // sqrt(0.5) is both the sine and the cosine of 45 degrees, which turns the square about its
    // centre onto a corner.
    const float half = std::sqrt(0.5f);
    quad.setRotation(half, half, cx, cy, false);
    context.drawQuad(quad);
}

void label(const DXBlit::Font* font, DXBlit::Context& context, const Mnemonic& text, float x, float y,
           uint32_t colour) {
    if (!font) return;
    // The text is drawn with the top byte cleared, while the underline keeps the full colour.
    const uint32_t rgb = colour & 0x00FFFFFF;
    DXBlit::drawText(font, context, text.shown.c_str(), -1, x, y, rgb, false);
    if (text.underline < 0) return;
    // The underline starts after the characters before the mnemonic and is as wide as that one
    // character, rounded to whole pixels.
    const float before = DXBlit::measureText(font, text.shown.c_str(), text.underline);
    const float width = DXBlit::measureText(font, text.shown.c_str() + text.underline, 1);
    fill(context, std::round(x + before), std::round(y + font->underlineOffset), std::round(width),
         font->underlineThickness, colour);
}

float centredBaseline(const DXBlit::Font* font, float top, float h) {
    if (!font) return top + h / 2;
    // Uses the top of the 'H' glyph as the capital height; with top 20, h 20 and capital 8, the
    // baseline is round(20 + 14) = 34. Without a font it is the box's middle.
    const float capital = font->glyphs['H' - DXBlit::Font::kFirst].top;
    return std::round(top + (h + capital) / 2);
}

}  // namespace WispNUT::PopupPaint
