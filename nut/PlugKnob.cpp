/*
 * Draws a knob from a film strip whose frames 0 to 95 are laid out 8 to a row, cross-fading
 * between neighbouring frames to show values that fall between them. The strip sits over a plate
 * from the common texture, with the label and value text centred below. The value and its text are
 * read from IPlugData on each draw, and a hit counts only inside a circle of radius 32 around the
 * centre.
 */
#include "nut/PlugKnob.h"

#include <cstring>

#include "blit/Font.h"
#include "blit/Quad.h"
#include "blit/Shader.h"
#include "nut/Container.h"
#include "nut/IPlugData.h"

namespace WispNUT {

namespace {

constexpr float kFrameSize = 40.0f;
constexpr uint32_t kFramesPerRow = 8;
constexpr uint32_t kLastFrame = 95;

void drawCentred(DXBlit::Font* font, DXBlit::Context& context, const char* text, float centre, float baseline,
                 uint32_t colour, bool underline) {
    const auto length = static_cast<int32_t>(std::strlen(text));
    const float x = centre - DXBlit::measureText(font, text, length) / 2.0f;
    DXBlit::drawText(font, context, text, length, x, baseline, colour, underline);
}

}  // namespace

bool PlugKnob::hitTest(int32_t x, int32_t y) {
    // Squaring after the casts to unsigned still gives the right small squares for negative
    // offsets, since the arithmetic is modulo 2^32. For example, dx = 20 and dy = 24 give 400 +
    // 576 = 976 < 1024, a hit.
    const auto dx = static_cast<uint32_t>(x - static_cast<int32_t>(width / 2));
    const auto dy = static_cast<uint32_t>(y - static_cast<int32_t>(height / 2));
    return dx * dx + dy * dy < 1024u;
}

void PlugKnob::draw(DXBlit::Context& context) {
    const auto ax = static_cast<float>(absoluteX(this));
    const auto ay = static_cast<float>(absoluteY(this));
    char text[IPlugData::kTextSize] = {};
    const float value = clampUnit(plugData->getValue(index(), text));

    if (DXBlit::Texture* plate = plugData->getCommonTexture()) {
        DXBlit::Shader shader(context, DXBlit::Blend::Premultiplied, DXBlit::Combine::CrossFade, plate, plate);
        context.drawQuad(DXBlit::Quad(ax, ay - 4.0f, 80.0f, 80.0f, 0.0f, 0.0f, 0xFFFFFFFF));
    }
    if (DXBlit::Texture* strip = plugData->getKnobTexture(context)) {
        // A value of 0.5 gives f = 47.5. That selects frame 47 at column 7, row 5 (source 280,
        // 200) and the next frame 48 at column 0, row 6 (source 0, 240), with alpha 127 weighting
        // the fade between them.
        const float f = value * static_cast<float>(kLastFrame);
        const auto a = static_cast<uint32_t>(f);
        const auto alpha = static_cast<uint32_t>((f - static_cast<float>(a)) * 255.0f);
        const uint32_t rgb = (hover || dragging) ? 0xFFFFFF : 0xE0E0E0;
        DXBlit::Quad quad(ax + 20.0f, ay + 16.0f, kFrameSize, kFrameSize, static_cast<float>(a % kFramesPerRow) * kFrameSize,
                          static_cast<float>(a / kFramesPerRow) * kFrameSize, (alpha << 24) | rgb);
        quad.s0 = static_cast<float>((a + 1) % kFramesPerRow) * kFrameSize;
        quad.t0 = static_cast<float>((a + 1) / kFramesPerRow) * kFrameSize;
        quad.s1 = quad.s0 + kFrameSize;
        quad.t1 = quad.t0 + kFrameSize;
        DXBlit::Shader shader(context, DXBlit::Blend::Premultiplied, DXBlit::Combine::CrossFade, strip, strip);
        context.drawQuad(quad);
    }

    const float centre = ax + static_cast<float>(width / 2);
    // The label switches to the large font while this knob's menu is open, and the value text does
    // so while the knob is dragged. A parameter that is learning shows the learning text instead
    // of its value.
    const bool menuOpen = parent && parent->isMenuOpenFor(this);
    drawCentred(plugData->getFont(menuOpen ? IPlugData::kLargeFont : IPlugData::kSmallFont), context, label ? label : "", centre,
                ay + static_cast<float>(height) - 14.0f, 0xFF000000 | plugData->getColour(), hover && !dragging);
    const bool learning = plugData->isLearning(index());
    drawCentred(plugData->getFont(dragging ? IPlugData::kLargeFont : IPlugData::kSmallFont), context, learning ? "..learning.." : text, centre,
                ay + static_cast<float>(height) - 2.0f, 0xFFFFFFFF, false);
}

}  // namespace WispNUT
