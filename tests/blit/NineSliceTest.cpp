/*
 * Tests nineSlice, which cuts a destination rectangle into up to nine quads from a source
 * rectangle and four border widths, and returns how many quads it wrote. The counts show rows and
 * columns dropping out when a border is zero or the borders fill a whole side. The geometry checks
 * show that corners map one to one while the edges and centre stretch.
 */
#include <gtest/gtest.h>

#include "blit/Quad.h"

using namespace DXBlit;

TEST(NineSlice, CountsFollowTheBorders) {
    struct Case {
        float w, h, top, left, bottom, right;
        uint32_t count;
    };
    // 5 + 7 = 12 fills a 12-wide rectangle, so the centre column goes and 6 quads remain. The same
    // happens for 4 + 6 = 10 in height, and both together leave 4 corners. A lone top border gives
    // 2 quads, and an empty rectangle gives none.
    const Case cases[] = {
        {100, 50, 4, 5, 6, 7, 9}, {100, 50, 0, 0, 0, 0, 1}, {12, 50, 4, 5, 6, 7, 6},
        {100, 10, 4, 5, 6, 7, 6}, {12, 10, 4, 5, 6, 7, 4},  {100, 50, 4, 0, 0, 0, 2},
        {0, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Quad out[9];
        EXPECT_EQ(nineSlice(out, 0, 0, c.w, c.h, 0, 0, 20, 20, c.top, c.left, c.bottom, c.right, 0), c.count)
            << c.w << "x" << c.h;
    }
}

TEST(NineSlice, CornersAreOneToOneAndTheRestStretches) {
    Quad q[9];
    // The top edge spans 100-5-7 = 88 pixels from 30-5-7 = 18 texels. The centre runs from y 20+4
    // = 24 to 70-6 = 64, and v runs from 104 to 124-6 = 118.
    ASSERT_EQ(nineSlice(q, 10, 20, 100, 50, 200, 100, 30, 24, 4, 5, 6, 7, 0xFF123456), 9u);
    // Top-left corner.
    EXPECT_EQ(q[0].x0, 10);
    EXPECT_EQ(q[0].x1, 15);
    EXPECT_EQ(q[0].y1, 24);
    EXPECT_EQ(q[0].u0, 200);
    EXPECT_EQ(q[0].u1, 205);
    // Top edge: 88 pixels from 18 texels.
    EXPECT_EQ(q[1].x0, 15);
    EXPECT_EQ(q[1].x1, 103);
    EXPECT_EQ(q[1].u0, 205);
    EXPECT_EQ(q[1].u1, 223);
    // Centre.
    EXPECT_EQ(q[4].y0, 24);
    EXPECT_EQ(q[4].y1, 64);
    EXPECT_EQ(q[4].v0, 104);
    EXPECT_EQ(q[4].v1, 118);
    // Bottom-right corner.
    EXPECT_EQ(q[8].x0, 103);
    EXPECT_EQ(q[8].y0, 64);
    EXPECT_EQ(q[8].u0, 223);
    EXPECT_EQ(q[8].v1, 124);
    for (const Quad& quad : q) {
        EXPECT_EQ(quad.colour, 0xFF123456u);
        // The second texture coordinates s,t match the first, u,v.
        EXPECT_EQ(quad.s0, quad.u0);
        EXPECT_EQ(quad.t1, quad.v1);
    }
}
