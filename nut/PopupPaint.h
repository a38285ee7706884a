#pragma once
#include <cstdint>

#include "nut/MenuModel.h"

namespace DXBlit {
class Context;
struct Font;
}  // namespace DXBlit

namespace WispNUT {

// The popups' palette (0xAARRGGBB) and the few shapes they are drawn with.
namespace PopupPaint {

constexpr uint32_t kBackground = 0xFF202226;
constexpr uint32_t kPanel = 0xFF2A2D33;
constexpr uint32_t kBorder = 0xFF3C3F47;
constexpr uint32_t kText = 0xFFE0E0E0;
constexpr uint32_t kBrightText = 0xFFFFFFFF;
constexpr uint32_t kDimText = 0xFF6C6F78;
constexpr uint32_t kAccent = 0xFFDD77DD;
// The accent laid thinly over the background.
constexpr uint32_t kAccentWash = 0xFF55385A;

void fill(DXBlit::Context& context, float x, float y, float w, float h, uint32_t colour);
void frame(DXBlit::Context& context, float x, float y, float w, float h, uint32_t colour);
// A square standing on its corner, centred at (cx, cy).
void diamond(DXBlit::Context& context, float cx, float cy, float size, uint32_t colour);
// Text with its mnemonic character underlined, first baseline at y.
void label(const DXBlit::Font* font, DXBlit::Context& context, const Mnemonic& text, float x, float y,
           uint32_t colour);
// The baseline that centres one line of text in a box of height h at top.
float centredBaseline(const DXBlit::Font* font, float top, float h);

}  // namespace PopupPaint
}  // namespace WispNUT
