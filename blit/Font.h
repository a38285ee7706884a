#pragma once
#include <cstdint>

namespace DXBlit {

class Context;
class Device;
class StaticTexture;

// One glyph of the atlas, in atlas texels (x at three times the pixel
// resolution) except where noted.
struct Glyph {
    float atlasX, atlasY;  // one texel inside the cell's top-left corner
    float width, height;   // bitmap width + 6, rows + 2
    float advanceX;        // atlas units
    float advanceY;        // pixels
    float left;            // atlas units
    float top;             // pixels above the baseline
};

// The printable ASCII characters of the embedded font at one size, as a
// glyph atlas texture on one device.
struct Font {
    static constexpr int kFirst = 32;
    static constexpr int kCount = 95;

    Glyph glyphs[kCount];
    uint32_t atlasColumns = 0;
    float lineHeight = 0;
    float underlineOffset = 0;
    float underlineThickness = 1;
    Device* device = nullptr;
    StaticTexture* atlas = nullptr;
};

// Builds a font from the module's TrueType resource `name` at `points` for 96
// dots per inch; null when the name is null, the resource is missing or
// anything fails. The caller releases the atlas and deletes the font.
Font* createFont(Context& context, const char* name, float points);
// Width in pixels of the widest line; length -1 means zero-terminated.
float measureText(const Font* font, const char* text, int32_t length);
// Draws with the first baseline at y; returns the width of the last line.
float drawText(const Font* font, Context& context, const char* text, int32_t length, float x, float y, uint32_t colour,
               bool underline);

// The process-wide text settings the last built font chose.
bool subpixelTextEnabled();
bool subpixelRgbOrder();

}  // namespace DXBlit
