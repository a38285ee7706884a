// The frame's drawing as quads and states, on a recording context.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "RecordingContext.h"
#include "blit/Font.h"

using namespace WispNUT;

namespace {

// Compares all nine fields of one recorded quad with exact float equality, so every expected value
// must be exactly what the frame passes to drawQuad.
void expectQuad(const RecordingContext::Drawn& d, float x0, float y0, float x1, float y1, float u0, float v0,
                float u1, float v1, uint32_t colour) {
    EXPECT_EQ(d.quad.x0, x0);
    EXPECT_EQ(d.quad.y0, y0);
    EXPECT_EQ(d.quad.x1, x1);
    EXPECT_EQ(d.quad.y1, y1);
    EXPECT_EQ(d.quad.u0, u0);
    EXPECT_EQ(d.quad.v0, v0);
    EXPECT_EQ(d.quad.u1, u1);
    EXPECT_EQ(d.quad.v1, v1);
    EXPECT_EQ(d.quad.colour, colour);
}

}  // namespace

TEST(FrameDrawing, BackgroundStretchedOverTheFrameAndTheLogoInTheCorner) {
    OpenEditor e{false};
    RecordingContext context;
    e.frame->draw(context);
    // With this fixture only two quads are recorded, background first and logo last, which is why
    // front() and back() pick them out below.
    ASSERT_EQ(context.drawn.size(), 2u);
    const auto& background = context.drawn.front();
    EXPECT_EQ(background.blend, DXBlit::Blend::Replace);
    EXPECT_EQ(background.combine, DXBlit::Combine::Texture);
    const auto* texture = dynamic_cast<RecordingContext::Texture*>(background.texture0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 398u);
    EXPECT_EQ(texture->height, 164u);
    // The whole 398×164 texture is mapped onto the 674×212 frame, so the background is scaled
    // rather than tiled; the texture coordinates are in texels, as u1 = 398 and v1 = 164 show.
    expectQuad(background, 0, 0, 674, 212, 0, 0, 398, 164, 0xFFFFFFFF);

    const auto& logo = context.drawn.back();
    EXPECT_EQ(logo.blend, DXBlit::Blend::Premultiplied);
    EXPECT_EQ(logo.combine, DXBlit::Combine::Texture);
    EXPECT_EQ(logo.texture0, e.frame->getCommonTexture());
    // The destination 584..674 × 182..212 and the source 102..192 × 50..80 are both 90×30, so the
    // logo is copied unscaled into the bottom-right corner and tinted 0xFFDD77DD.
    expectQuad(logo, 584, 182, 674, 212, 102, 50, 192, 80, 0xFFDD77DD);

    // Hiding the logo removes only the last quad, leaving the background.
    e.frame->showLogo = false;
    context.drawn.clear();
    e.frame->draw(context);
    EXPECT_EQ(context.drawn.size(), 1u);
    // The fonts and textures made during draw stay with the frame until releaseResources, so each
    // test releases them before it ends.
    e.frame->releaseResources();
}

TEST(FrameDrawing, FontsAndTexturesLiveUntilTheResourcesAreReleased) {
    OpenEditor e;
    RecordingContext context;
    // Nothing is made before the first draw; draw creates the common texture and the fonts.
    EXPECT_EQ(e.frame->getCommonTexture(), nullptr);
    e.frame->draw(context);
    ASSERT_NE(e.frame->getFont(IPlugData::kSmallFont), nullptr);
    ASSERT_NE(e.frame->getFont(IPlugData::kLargeFont), nullptr);
    EXPECT_GT(e.frame->getFont(IPlugData::kLargeFont)->lineHeight, e.frame->getFont(IPlugData::kSmallFont)->lineHeight);
    // Only the small and large font indices are served; any other index yields nullptr.
    EXPECT_EQ(e.frame->getFont(2), nullptr);
    const auto* knobs = dynamic_cast<RecordingContext::Texture*>(e.frame->getKnobTexture(context));
    ASSERT_NE(knobs, nullptr);
    // A second call returns the same texture, so it is made once and then cached.
    EXPECT_EQ(e.frame->getKnobTexture(context), knobs);  // made once

    e.frame->releaseResources();
    EXPECT_EQ(e.frame->getCommonTexture(), nullptr);
    EXPECT_EQ(e.frame->getFont(IPlugData::kSmallFont), nullptr);
    EXPECT_EQ(e.frame->getFont(IPlugData::kLargeFont), nullptr);
    // Released resources are made again lazily, on the next draw.
    e.frame->draw(context);  // made again on the next draw
    EXPECT_NE(e.frame->getCommonTexture(), nullptr);
    e.frame->releaseResources();
}

TEST(FrameDrawing, ChildrenAreDrawnBetweenTheBackgroundAndTheLogo) {
    // Draws one flat quad with a distinctive colour, so its position in the recorded list shows
    // when children are drawn.
    struct Marker : Control {
        using Control::Control;
        void draw(DXBlit::Context& context) override {
            DXBlit::Shader flat(context, DXBlit::Blend::Replace, DXBlit::Combine::Colour);
            context.drawQuad(DXBlit::Quad(1, 2, 3, 4, 0, 0, 0xFF123456));
        }
    };
    OpenEditor e{false};
    // The pointer is not kept, because the constructor attaches the control to the frame, which
    // then draws it.
    new Marker(e.frame, 10, 10, 20, 20);
    RecordingContext context;
    e.frame->draw(context);
    ASSERT_EQ(context.drawn.size(), 3u);
    // Index 1 lies between the background at 0 and the logo at 2.
    EXPECT_EQ(context.drawn[1].quad.colour, 0xFF123456u);
    e.frame->releaseResources();
}
