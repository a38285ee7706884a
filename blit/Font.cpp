/*
 * Builds fonts from embedded TrueType resources with FreeType and draws text as textured quads.
 * build renders every glyph at three times the horizontal resolution, low-pass filters it into a
 * grey atlas texture and records each glyph's cell and metrics. measureText and drawText divide
 * horizontal metrics by three to get back to pixels. drawText emits one quad per glyph, or three
 * when subpixel text is on, a process-wide mode that chooseTextSettings sets from the system's
 * font smoothing each time a font is built.
 */
#include "blit/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "blit/Device.h"
#include "blit/Exception.h"
#include "blit/Shader.h"
#include "platform/DebugOutput.h"
#include "platform/FontSmoothing.h"
#include "platform/ModuleResources.h"

namespace DXBlit {
namespace {

constexpr int kDotsPerInch = 96;
// Written on every font build and read by every drawText call, so the last font built sets the
// mode for all fonts.
std::atomic<bool> subpixelText{false};
std::atomic<bool> rgbOrder{false};

// Owns the FreeType library and face for one build and frees both on every exit, including when ok
// throws midway.
struct FreeTypeLibrary {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~FreeTypeLibrary() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

void ok(FT_Error error) {
    if (error) throw Exception();
}

// Subpixel text is used only when the system reports it; an unknown setting falls back to
// greyscale, and holding Shift, Control and Alt forces greyscale.
void chooseTextSettings() {
    const platform::FontSmoothing smoothing = platform::systemFontSmoothing();
    if (smoothing.known) {
        subpixelText = smoothing.subpixel;
        rgbOrder = smoothing.subpixel ? smoothing.rgbOrder : true;
    } else {
        subpixelText = false;
    }
    if (platform::shiftControlAltHeld()) subpixelText = false;
}

// Renders each character from Font::kFirst into its atlas cell, row-major with atlasColumns cells
// per row, and fills in the glyph's atlas rectangle, advance and bearing.
void buildGlyphs(Font& font, FT_Face face, uint32_t cellWidth, uint32_t cellHeight, uint32_t atlasWidth,
                 std::vector<uint32_t>& atlas) {
    const uint32_t columns = font.atlasColumns;
    for (int i = 0; i < Font::kCount; ++i) {
        const int code = Font::kFirst + i;
        Glyph& g = font.glyphs[i];
        // The +1 leaves a margin texel; with 8 columns of 30-texel cells, index 10 lands at cellX
        // 61, in the second cell row.
        const uint32_t cellX = (static_cast<uint32_t>(i) % columns) * cellWidth + 1;
        const uint32_t cellY = (static_cast<uint32_t>(i) / columns) * cellHeight + 1;
        ok(FT_Load_Glyph(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(code)), FT_LOAD_FORCE_AUTOHINT));
        ok(FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL));
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        g = {static_cast<float>(cellX), static_cast<float>(cellY), static_cast<float>(bitmap.width + 6),
             static_cast<float>(bitmap.rows + 2), static_cast<float>(slot->advance.x) / 64.0f,
             static_cast<float>(slot->advance.y) / 64.0f, static_cast<float>(slot->bitmap_left),
             static_cast<float>(slot->bitmap_top)};
        char message[64];
        if (g.width > static_cast<float>(cellWidth)) {
            std::snprintf(message, sizeof message, "over BBX: '%c' (%d)\n", code, code);
            platform::debugOutput(message);
        }
        if (g.height > static_cast<float>(cellHeight)) {
            std::snprintf(message, sizeof message, "over BBY: '%c' (%d)\n", code, code);
            platform::debugOutput(message);
        }
        // Glyphs with no bitmap keep their advance but write no texels.
        if (!bitmap.buffer) continue;
        // A 5-tap low-pass along each row spreads coverage over the three
        // subpixel columns; the result is two texels wider on each side.
        const int n = static_cast<int>(std::min(bitmap.width, cellWidth));
        const uint32_t rows = std::min(bitmap.rows, cellHeight);
        for (uint32_t j = 0; j < rows; ++j) {
            const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(j) * bitmap.pitch;
            auto sample = [&](int k) { return k >= 0 && k < n ? static_cast<int>(row[k]) : 0; };
            for (int k = 0; k <= n + 3; ++k) {
                const uint32_t column = cellX + 1 + static_cast<uint32_t>(k);
                if (column >= atlasWidth) break;
                // Weights 1, 2, 4, 2, 1 sum to 10, so solid coverage stays 255, while a lone 255
                // texel spreads to 25, 51, 102, 51, 25.
                const int o = (sample(k) + 2 * sample(k - 1) + 4 * sample(k - 2) + 2 * sample(k - 3) + sample(k - 4)) / 10;
                // The coverage byte goes into all four channels, giving white premultiplied by
                // coverage.
                atlas[static_cast<size_t>(cellY + 1 + j) * atlasWidth + column] = static_cast<uint32_t>(o) * 0x01010101u;
            }
        }
    }
}

// Returns null when the TTF resource is missing and throws on any FreeType failure; the unique_ptr
// and FreeTypeLibrary then free what was made.
Font* build(Context& context, const char* name, float points) {
    const auto resource = platform::findResource("TTF", name);
    if (!resource) return nullptr;
    auto font = std::make_unique<Font>();
    font->device = &context.getDevice();

    FreeTypeLibrary ft;
    ok(FT_Init_FreeType(&ft.library));
    ok(FT_New_Memory_Face(ft.library, resource->data(), static_cast<FT_Long>(resource->size()), 0, &ft.face));
    const auto size = static_cast<FT_F26Dot6>(points * 64.0f);
    // The horizontal resolution is 48 times the vertical one, and the transform below scales x by
    // 0x1000/0x10000 = 1/16, so glyphs come out three times as wide as at 96 dpi: the width that
    // the divisions by 3 undo.
    ok(FT_Set_Char_Size(ft.face, size, size, 48 * kDotsPerInch, kDotsPerInch));
    FT_Matrix matrix{0x1000, 0, 0, 0x10000};
    FT_Set_Transform(ft.face, &matrix, nullptr);

    const FT_Face face = ft.face;
    const double yScale = static_cast<double>(face->size->metrics.y_scale);
    constexpr double kToPixels = 4194304.0;  // 2^22: 26.6 fixed point times 16.16 scale
    // Negating the position turns an underline below the baseline into a positive, downward
    // offset.
    font->underlineOffset = static_cast<float>(-(face->underline_position * yScale) / kToPixels);
    font->underlineThickness = static_cast<float>((face->underline_thickness * yScale) / kToPixels);
    font->lineHeight = static_cast<float>(1.0 + (face->height * yScale) / kToPixels);
    // A thin underline grows to one pixel while its lower edge stays put, so it thickens towards
    // the baseline.
    if (font->underlineThickness < 1.0f) {
        font->underlineOffset -= 1.0f - font->underlineThickness;
        font->underlineThickness = 1.0f;
    }

    const long unitsPerEm = face->units_per_EM;
    // The cell width is the bounding box at the threefold horizontal scale (x_ppem carries the 48,
    // the 16 undoes the transform) plus 8 texels for filter spread and margins.
    const auto cellWidth =
        static_cast<uint32_t>((face->bbox.xMax - face->bbox.xMin) * face->size->metrics.x_ppem / (unitsPerEm * 16) + 8);
    const auto cellHeight =
        static_cast<uint32_t>((face->bbox.yMax - face->bbox.yMin) * face->size->metrics.y_ppem / unitsPerEm + 4);
    uint32_t side = 64, columns = 0, atlasHeight = 0;
    // The side doubles from 64 until a row holds a cell and ceil(95 / columns) rows fit in twice
    // the side. For 30 x 14 cells, side 64 gives 2 columns and 674 texel rows, 128 gives 4 and
    // 338, and 256 gives 8 and 170, which fits, so the atlas is 240 x 170.
    for (;; side *= 2) {
        columns = (side - 2) / cellWidth;
        if (columns == 0) continue;
        atlasHeight = cellHeight * ((columns + 94) / columns) + 2;
        if (atlasHeight <= 2 * side) break;
    }
    const uint32_t atlasWidth = columns * cellWidth;
    font->atlasColumns = columns;
    std::vector<uint32_t> atlas(static_cast<size_t>(atlasWidth) * atlasHeight, 0);
    buildGlyphs(*font, face, cellWidth, cellHeight, atlasWidth, atlas);

    font->atlas = font->device->createTexture(atlasWidth, atlasHeight);
    font->atlas->upload(atlas.data(), static_cast<int32_t>(atlasWidth), 0, 0, atlasWidth, atlasHeight);
    chooseTextSettings();
    return font.release();
}

size_t lengthOf(const char* text, int32_t length) { return length < 0 ? std::strlen(text) : static_cast<size_t>(length); }

bool printable(unsigned char c) { return c >= Font::kFirst && c < Font::kFirst + Font::kCount; }

}  // namespace

Font* createFont(Context& context, const char* name, float points) {
    if (!name) return nullptr;
    try {
        return build(context, name, points);
    } catch (...) {
        return nullptr;
    }
}

// Returns the widest line in pixels, with advances divided by 3; a newline starts a new line and
// other unprintable bytes add nothing.
float measureText(const Font* font, const char* text, int32_t length) {
    if (!font || !text) return 0.0f;
    float line = 0.0f, widest = 0.0f;
    const size_t n = lengthOf(text, length);
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
        } else if (printable(c)) {
            line += font->glyphs[c - Font::kFirst].advanceX / 3.0f;
        }
    }
    return std::max(widest, line);
}

// The pen starts at x on baseline y; a newline moves it back to x and down one line height, and
// the return value is the last line's advance in pixels.
float drawText(const Font* font, Context& context, const char* text, int32_t length, float x, float y, uint32_t colour,
               bool underline) {
    if (!font || !text) return 0.0f;
    const bool subpixel = subpixelText;
    const int perGlyph = subpixel ? 3 : 1;
    const float shift = rgbOrder ? 0.25f : -0.25f;
    const size_t n = lengthOf(text, length);
    std::vector<Quad> quads;
    quads.reserve(n * static_cast<size_t>(perGlyph));
    float penX = 0.0f, penY = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            penX = 0.0f;
            penY += font->lineHeight;
            continue;
        }
        if (!printable(c)) continue;
        const Glyph& g = font->glyphs[c - Font::kFirst];
        Quad q;
        q.x0 = x + penX + g.left / 3.0f - 1.0f;
        q.x1 = q.x0 + g.width / 3.0f;
        // Glyph tops snap to whole pixel rows, while x stays fractional because the wide atlas
        // carries horizontal detail.
        q.y0 = std::floor(y + penY - g.top - 1.0f);
        q.y1 = q.y0 + g.height;
        q.u0 = g.atlasX + 1.0f;
        q.u1 = q.u0 + g.width;
        q.v0 = g.atlasY;
        q.v1 = q.v0 + g.height;
        q.s0 = q.u0;
        q.t0 = q.v0;
        q.s1 = q.u1;
        q.t1 = q.v1;
        q.setRotation(1.0f, 0.0f, 0.0f, 0.0f, false);
        if (!subpixel) {
            q.colour = colour | 0xFF000000u;
            quads.push_back(q);
        } else {
            // In subpixel mode each pass puts one channel byte of the colour in alpha and masks
            // RGB to that channel, nudged by ±shift; red 0x80 gives 0x80FF0000 for the first pass.
            const uint32_t channels[3] = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
            const uint32_t bytes[3] = {(colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF};
            const float offsets[3] = {shift, 0.0f, -shift};
            for (int p = 0; p < 3; ++p) {
                Quad pass = q;
                pass.colour = channels[p] | bytes[p] << 24;
                pass.x0 += offsets[p];
                pass.x1 += offsets[p];
                quads.push_back(pass);
            }
        }
        penX += g.advanceX / 3.0f;
        penY += g.advanceY;
    }
    {
        Shader shader(context, subpixel ? Blend::SubpixelCoverage : Blend::Premultiplied,
                      subpixel ? Combine::SubpixelCoverage : Combine::Texture, font->atlas, nullptr);
        context.drawQuads(quads.data(), static_cast<uint32_t>(quads.size()));
    }
    if (underline) {
        Shader shader(context, Blend::Premultiplied, Combine::Colour);
        context.drawQuad(Quad(x, y + font->underlineOffset, penX, font->underlineThickness, 0.0f, 0.0f, colour | 0xFF000000u));
    }
    return penX;
}

bool subpixelTextEnabled() { return subpixelText; }
bool subpixelRgbOrder() { return rgbOrder; }

}  // namespace DXBlit
