/*
 * Renders through GLDevice into a real X window and reads the result back with FrameGrab. It
 * checks texture uploads, blend and combine arithmetic, shader nesting, quad rotation, the
 * numbered failure checks, which GLX context is current afterwards, and the texture leak message.
 * The Drawing fixture creates one device per test and releases it in TearDown unless the test has
 * set it to null. Without an X display the tests skip.
 */
#include <gtest/gtest.h>

#include <GL/glx.h>

#include <cmath>
#include <string>

#include "GLTestWindow.h"
#include "MessageRecorder.h"
#include "blit/Exception.h"
#include "blit/GLDevice.h"
#include "blit/Shader.h"
#include "platform/x11/GLXVisual.h"

using namespace DXBlit;

namespace {

constexpr int kSize = 128;

struct Drawing : ::testing::Test {
    GLTestWindow window{kSize, kSize};
    GLDevice* device = nullptr;

    void SetUp() override {
        if (!window.ok()) GTEST_SKIP() << "no X display";
        device = new GLDevice(window.window);
    }
    void TearDown() override {
        if (device) device->release();
    }
    // Renders one frame with the given draw callback and returns the grab that holds its pixels.
    FrameGrab frame(FrameGrab::Draw draw) {
        FrameGrab grab(kSize, kSize, std::move(draw));
        device->render(grab);
        return grab;
    }
    // A texture holding `texels` (width x height words).
    StaticTexture* texture(uint32_t width, uint32_t height, const std::vector<uint32_t>& texels) {
        StaticTexture* t = device->createTexture(width, height);
        // The row stride passed is the width, so texels must be packed rows of width words.
        t->upload(texels.data(), static_cast<int32_t>(width), 0, 0, width, height);
        return t;
    }
};

void fill(Context& context, uint32_t colour) {
    // Replace blending over the whole 128-pixel square sets every pixel to colour, whatever was
    // there before.
    Shader shader(context, Blend::Replace, Combine::Colour);
    context.drawQuad(Quad(0, 0, kSize, kSize, 0, 0, colour));
}

}  // namespace

TEST_F(Drawing, DefaultTextureShowsItsFourColourBlocks) {
    const FrameGrab grab = frame([](Context& context) {
        // A null texture selects the device's default texture, which shows four coloured blocks.
        Shader shader(context, Blend::Replace, Combine::Texture, nullptr);
        context.drawQuad(Quad(0, 0, 80, 80, 0, 0, 4, 4, 0xFFFFFFFF));
    });
    EXPECT_EQ(grab.at(10, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(grab.at(70, 10) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(grab.at(10, 70) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(grab.at(70, 70) & 0xFFFFFF, 0x0000FFu);
    // 0x1A1A1A is what the grab shows where nothing was drawn.
    EXPECT_EQ(grab.at(100, 100) & 0xFFFFFF, 0x1A1A1Au) << "the clear colour outside";
}

TEST(DrawingTextures, ATextureShowsExactlyItsPixelsWithAndWithoutRectangleTextures) {
    GLTestWindow window(kSize, kSize);
    if (!window.ok()) GTEST_SKIP() << "no X display";
    std::vector<uint32_t> texels(100 * 30);
    for (uint32_t y = 0; y < 30; ++y)
        for (uint32_t x = 0; x < 100; ++x) texels[y * 100 + x] = 0xFF000000u | (x * 2) << 16 | (y * 8) << 8 | ((x * 7 + y) & 0xFF);
    for (bool rectangles : {true, false}) {
        auto* device = new GLDevice(window.window, GLDevice::Options{rectangles});
        StaticTexture* t = device->createTexture(100, 30);
        t->upload(texels.data(), 100, 0, 0, 100, 30);
        if (!rectangles) {
            EXPECT_FALSE(device->usesRectangleTextures());
            // Without rectangle textures, 100 by 30 is stored as 128 by 32, yet the drawing must
            // still show exactly the 100 by 30 texels.
            EXPECT_EQ(static_cast<GLTexture*>(t)->width, 128u);
            EXPECT_EQ(static_cast<GLTexture*>(t)->height, 32u);
        }
        FrameGrab grab(kSize, kSize, [&](Context& context) {
            Shader shader(context, Blend::Replace, Combine::Texture, t);
            context.drawQuad(Quad(5, 7, 100, 30, 0, 0, 0xFFFFFFFF));
        });
        device->render(grab);
        int wrong = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 100; ++x) wrong += grab.at(5 + x, 7 + y) != texels[static_cast<size_t>(y) * 100 + x];
        EXPECT_EQ(wrong, 0) << (rectangles ? "rectangle textures" : "power-of-two textures");
        t->release();
        device->release();
    }
}

TEST_F(Drawing, UploadsAreCutAtTheTextureEdge) {
    StaticTexture* t = texture(8, 8, std::vector<uint32_t>(64, 0xFF000000));
    const std::vector<uint32_t> white(16 * 16, 0xFFFFFFFF);
    // Only the part from (4, 4) to (7, 7) lands, which is the lower-right quarter.
    t->upload(white.data(), 16, 4, 4, 16, 16);  // would run past both edges
    t->upload(white.data(), 16, 9, 0, 4, 4);     // starts outside: nothing
    const FrameGrab grab = frame([&](Context& context) {
        Shader shader(context, Blend::Replace, Combine::Texture, t);
        context.drawQuad(Quad(0, 0, 8, 8, 0, 0, 0xFFFFFFFF));
    });
    // Pixel (1, 1) keeps the black it started with, and (6, 6) shows the clipped white.
    EXPECT_EQ(grab.at(1, 1) & 0xFFFFFF, 0u);
    EXPECT_EQ(grab.at(6, 6) & 0xFFFFFF, 0xFFFFFFu);
    t->release();
}

namespace {

struct ModeCase {
    const char* what;
    Blend blend;
    Combine combine;
    uint32_t background, texel0, texel1, colour;
    int r, g, b;  // expected, within 2
};

}  // namespace

TEST_F(Drawing, CombineAndBlendModesOfTheEditor) {
    // Worked premultiplied case: texel alpha 0x80 leaves half the background, so red is 0x40 +
    // 0x20 / 2 = 0x50, green 0x20 + 0x40 / 2 = 0x40 and blue 0x60 / 2 = 0x30. In the coverage pass
    // the colour's alpha 0xC0 is the red value and the texel's 0x80 is the coverage. Red is then
    // 0x80 * 0xC0 / 255 plus the background red faded by 0x7F / 255, about 0xA0, while green and
    // blue keep the background.
    const ModeCase cases[] = {
        {"flat colour", Blend::Replace, Combine::Colour, 0xFF000000, 0, 0, 0xFF336699, 0x33, 0x66, 0x99},
        {"texture times colour", Blend::Replace, Combine::Texture, 0xFF000000, 0xFF808080, 0, 0xFFFF8000, 0x80, 0x40,
         0x00},
        // Premultiplied over: texel + background x (1 - alpha).
        {"premultiplied artwork", Blend::Premultiplied, Combine::Texture, 0xFF204060, 0x80402000, 0, 0xFFFFFFFF,
         0x40 + 0x10, 0x20 + 0x20, 0x30},
        {"premultiplied light", Blend::Premultiplied, Combine::Texture, 0xFF204060, 0x40808080, 0, 0xFFFFFFFF,
         0x80 + 0x18, 0x80 + 0x30, 0x80 + 0x48},
        // Subpixel text pass: red channel gets coverage x red; only red of the background fades.
        {"coverage red pass", Blend::SubpixelCoverage, Combine::SubpixelCoverage, 0xFF8040C0, 0x80808080, 0,
         0xC0FF0000, 0x80 * 0xC0 / 255 + 0x80 * 0x7F / 255, 0x40, 0xC0},
        // Cross-fade a quarter of the way from texture 0 to texture 1.
        {"cross-fade", Blend::Replace, Combine::CrossFade, 0xFF000000, 0xFF000000, 0xFFFFFFFF, 0x40FFFFFF, 0x40, 0x40,
         0x40},
        {"cross-fade tinted", Blend::Premultiplied, Combine::CrossFade, 0xFF000000, 0xFFFFFFFF, 0xFF000000,
         0x00E0E0E0, 0xE0, 0xE0, 0xE0},
    };
    for (const ModeCase& c : cases) {
        StaticTexture* t0 = texture(4, 4, std::vector<uint32_t>(16, c.texel0));
        StaticTexture* t1 = texture(4, 4, std::vector<uint32_t>(16, c.texel1));
        const FrameGrab grab = frame([&](Context& context) {
            fill(context, c.background);
            Shader shader(context, c.blend, c.combine, t0, t1);
            context.drawQuad(Quad(10, 10, 4, 4, 0, 0, c.colour));
        });
        // (12, 12) lies inside the 4 by 4 quad drawn at (10, 10), away from its edges.
        const uint32_t pixel = grab.at(12, 12);
        EXPECT_NEAR(red(pixel), c.r, 2) << c.what;
        EXPECT_NEAR(green(pixel), c.g, 2) << c.what;
        EXPECT_NEAR(blue(pixel), c.b, 2) << c.what;
        t0->release();
        t1->release();
    }
}

TEST_F(Drawing, ShadersNestAndStateAppliesLazily) {
    const FrameGrab grab = frame([](Context& context) {
        Shader outer(context, Blend::Replace, Combine::Colour);
        {
            Shader inner(context, Blend::Replace, Combine::Texture, nullptr);
            // White times the default texture's top-left block gives red at (1, 1).
            context.drawQuad(Quad(0, 0, 4, 4, 0, 0, 0xFFFFFFFF));
        }
        // Blue here shows that the colour combine set by outer is back in force at this draw.
        context.drawQuad(Quad(20, 0, 4, 4, 0, 0, 0xFF0000FF));  // the outer shader again
    });
    EXPECT_EQ(grab.at(1, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(grab.at(21, 1) & 0xFFFFFF, 0x0000FFu);
}

TEST_F(Drawing, RotationTurnsCornersOrTextureOne) {
    const FrameGrab grab = frame([](Context& context) {
        // TwoTextures shows texture 1 (the default texture) times colour.
        Shader shader(context, Blend::Replace, Combine::TwoTextures, nullptr, nullptr);
        Quad turnedTexture(0, 0, 40, 40, 0, 0, 4, 4, 0xFFFFFFFF);
        turnedTexture.setRotation(0.0f, 1.0f, 2.0f, 2.0f, true);
        context.drawQuad(turnedTexture);
        // The quad spans x 60..100 and y 60..80, centred on (80, 70).
        Quad turnedCorners(60, 60, 40, 20, 0, 0, 0xFF000000);
        turnedCorners.setRotation(0.0f, 1.0f, 80.0f, 70.0f, false);
        context.drawQuad(turnedCorners);
    });
    // Texture 1 turned a quarter about its centre: red, green, yellow, blue
    // blocks now read yellow, red / blue, green; the corners stay put.
    EXPECT_EQ(grab.at(10, 10) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(grab.at(30, 10) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(grab.at(10, 30) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(grab.at(30, 30) & 0xFFFFFF, 0x00FF00u);
    // A 40 x 20 quad turned about (80, 70) stands 20 wide and 40 tall.
    EXPECT_EQ(grab.at(75, 52) & 0xFFFFFF, 0u);
    EXPECT_EQ(grab.at(85, 88) & 0xFFFFFF, 0u);
    // These points lay inside the unturned quad but fall outside the turned one.
    EXPECT_EQ(grab.at(65, 70) & 0xFFFFFF, 0x1A1A1Au);
    EXPECT_EQ(grab.at(95, 70) & 0xFFFFFF, 0x1A1A1Au);
}

TEST_F(Drawing, InvalidModesFailTheirNumberedChecks) {
    // Out-of-range enum values, each paired with the check number its failure message must carry.
    for (const auto& [blend, combine, number] : {std::tuple{Blend::Replace, static_cast<Combine>(7), 917},
                                                 std::tuple{static_cast<Blend>(5), Combine::Texture, 948}}) {
        // Stderr is captured before rendering so the message written during the failing frame can
        // be compared.
        testing::internal::CaptureStderr();
        EXPECT_THROW(frame([&](Context& context) {
                         Shader shader(context, blend, combine);
                         context.drawQuad(Quad(0, 0, 4, 4, 0, 0, 0xFFFFFFFF));
                     }),
                     Exception);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Tonewright GL: check failed at line " + std::to_string(number) + " (please report this bug).\r\n");
    }
}

TEST_F(Drawing, TheCallersContextIsCurrentAgainAfterwards) {
    auto* display = static_cast<Display*>(window.window.connection);
    XVisualInfo* visual = platform::chooseGLXVisual(display);
    // A separate context is made current on the window before any device work.
    GLXContext host = glXCreateContext(display, visual, nullptr, True);
    XFree(visual);
    ASSERT_TRUE(glXMakeCurrent(display, window.window.handle, host));
    StaticTexture* t = device->createTexture(3, 3);
    // Creating a texture, rendering and releasing a texture must each leave this context current.
    EXPECT_EQ(glXGetCurrentContext(), host);
    frame([](Context& context) { fill(context, 0xFF000000); });
    EXPECT_EQ(glXGetCurrentContext(), host);
    t->release();
    EXPECT_EQ(glXGetCurrentContext(), host);
    glXMakeCurrent(display, None, nullptr);
    glXDestroyContext(display, host);
    // With no context current, rendering must leave none current.
    frame([](Context& context) { fill(context, 0xFF000000); });
    EXPECT_EQ(glXGetCurrentContext(), nullptr) << "and nothing when nothing was current";
}

TEST_F(Drawing, TheLeakMessageAppearsOnlyForATextureThatOutlivesItsDevice) {
    StaticTexture* released = device->createTexture(2, 2);
    released->release();
    testing::internal::CaptureStderr();
    device->release();
    // Setting device to null keeps TearDown from releasing it a second time.
    device = nullptr;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    device = new GLDevice(window.window);
    // This texture is left unreleased, so releasing the device reports it.
    device->createTexture(2, 2);  // never released
    testing::internal::CaptureStderr();
    device->release();
    device = nullptr;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Tonewright GL stats.textures non-zero; possible leak.\r\n");
}
