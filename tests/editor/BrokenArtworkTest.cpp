// Artwork present in the module but undecodable: the frame fills its
// rectangle instead of the background and knobs go without their strip.
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "RecordingContext.h"

TEST(BrokenArtwork, TheFrameFillsItsRectangleAndStillDrawsTheLogo) {
    OpenEditor e{false};
    RecordingContext context;
    e.frame->draw(context);
    ASSERT_EQ(context.drawn.size(), 2u);
    const auto& fill = context.drawn.front();
    EXPECT_EQ(fill.blend, DXBlit::Blend::Replace);
    EXPECT_EQ(fill.combine, DXBlit::Combine::Colour);
    EXPECT_EQ(fill.texture0, nullptr);
    EXPECT_EQ(fill.quad.x1, 674.0f);
    EXPECT_EQ(fill.quad.y1, 212.0f);
    EXPECT_EQ(fill.quad.colour, 0u);
    EXPECT_EQ(context.drawn.back().texture0, e.frame->getCommonTexture());
    EXPECT_EQ(e.frame->getKnobTexture(context), nullptr);
    e.frame->draw(context);  // decoded once: the failure is remembered, not raised
    EXPECT_EQ(context.drawn.size(), 4u);
    e.frame->releaseResources();
}
