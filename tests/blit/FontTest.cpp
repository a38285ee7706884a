/*
 * Tests the text layer: building, measuring and drawing fonts against RecordingContext, which
 * keeps the textures and quads it is given, and on a real GL device through FrameGrab. The
 * subpixel tests write the X resource database on the root window through DesktopTextSettings.
 * They build a fresh font for each setting before querying subpixelTextEnabled. Tests that need an
 * X display skip when none opens.
 */
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "GLTestWindow.h"
#include "RecordingContext.h"
#include "blit/Font.h"
#include "blit/GLDevice.h"
#include "platform/x11/XDisplay.h"

using namespace DXBlit;


namespace {

struct FontDeleter {
    // The atlas is released before the font is deleted; a null font or atlas is passed over.
    void operator()(DXBlit::Font* font) const {
        if (font && font->atlas) font->atlas->release();
        delete font;
    }
};
using FontPtr = std::unique_ptr<DXBlit::Font, FontDeleter>;

FontPtr makeFont(Context& context, float points = 10.0f) { return FontPtr(createFont(context, "vera", points)); }

// The desktop's text settings as the X resource database on the test
// display says them; restored afterwards.
class DesktopTextSettings {
public:
    // With no display, ok() is false and nothing is written.
    explicit DesktopTextSettings(const char* resources) : display(platform::openDisplay()) {
        if (!display) return;
        set(resources);
    }
    ~DesktopTextSettings() {
        if (!display) return;
        XDeleteProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER);
        XCloseDisplay(display);
    }
    bool ok() const { return display != nullptr; }
    void set(const char* resources) {
        XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(resources), static_cast<int>(std::strlen(resources)));
        // Syncing makes the new property reach the server before the next font is built.
        XSync(display, False);
    }
    Display* display;
};

}  // namespace

TEST(Text, BuildsAnAtlasOfCoverageWords) {
    RecordingContext context;
    FontPtr font = makeFont(context);
    ASSERT_NE(font, nullptr);
    auto* atlas = static_cast<RecordingContext::Texture*>(font->atlas);
    size_t lit = 0;
    for (uint32_t texel : atlas->texels) {
        // Each texel must hold its low byte in all four bytes (0x5A becomes 0x5A5A5A5A), so the
        // atlas carries one coverage value per texel.
        EXPECT_EQ(texel, (texel & 0xFF) * 0x01010101u);
        lit += texel != 0;
    }
    EXPECT_GT(lit, 500u);
    EXPECT_GT(font->lineHeight, 10.0f);
    EXPECT_GE(font->underlineThickness, 1.0f);
    // Glyphs are indexed by character code minus 32, so entry 0 is the space.
    const Glyph& space = font->glyphs[0];
    EXPECT_EQ(space.width, 6.0f) << "an empty bitmap plus the filter's margin";
    // advanceX is expected to be three times the pixel advance. 1401 / 2048 of a 10-point em at 96
    // pixels per inch is about 9.12, so advanceX should be near 27.4.
    EXPECT_NEAR(font->glyphs['A' - 32].advanceX / 3.0f, 1401.0f / 2048.0f * 10.0f * 96.0f / 72.0f, 0.5f)
        << "Vera's A advances 1401 of 2048 units";
}

TEST(Text, MissingFontMeansNoText) {
    RecordingContext context;
    EXPECT_EQ(createFont(context, "nothing here", 10.0f), nullptr);
    EXPECT_EQ(createFont(context, nullptr, 10.0f), nullptr);
    EXPECT_EQ(measureText(nullptr, "abc", -1), 0.0f);
    EXPECT_EQ(drawText(nullptr, context, "abc", -1, 0, 0, 0xFFFFFFFF, true), 0.0f);
    EXPECT_TRUE(context.drawn.empty());
}

TEST(Text, LinesMeasureAndDrawByTheirWidestAndLast) {
    RecordingContext context;
    FontPtr font = makeFont(context);
    ASSERT_NE(font, nullptr);
    const float bb = measureText(font.get(), "BB", -1);
    // A multi-line string measures as its widest line.
    EXPECT_EQ(measureText(font.get(), "A\nBB", -1), bb);
    EXPECT_EQ(measureText(font.get(), "BB\x80\xFF\x01", 5), bb) << "bytes outside 32..126 are skipped";
    EXPECT_EQ(measureText(font.get(), "BBxyz", 2), bb);

    const bool subpixel = subpixelTextEnabled();
    const float returned = drawText(font.get(), context, "A\nBB", -1, 10.0f, 20.0f, 0x00123456, false);
    EXPECT_EQ(returned, bb);
    EXPECT_EQ(context.drawCalls, 1) << "one call for the whole string";
    // The three visible glyphs, A and two Bs, give three quads, or nine with three subpixel
    // passes. The newline makes no quad.
    ASSERT_EQ(context.drawn.size(), subpixel ? 9u : 3u);
    const auto& a = context.drawn.front().quad;
    const auto& secondB = context.drawn.back().quad;
    // The last B's top must equal floor(20 + lineHeight - top - 1), which places it on the second
    // line.
    EXPECT_NEAR(secondB.y0 - std::floor(20.0f + font->lineHeight - font->glyphs['B' - 32].top - 1), 0.0f, 0.001f);
    EXPECT_LT(a.y0, secondB.y0 - font->lineHeight + 3.0f);
    if (!subpixel) {
        // The zero alpha of 0x00123456 is replaced by 0xFF.
        EXPECT_EQ(a.colour, 0xFF123456u) << "text is always opaque";
        EXPECT_EQ(context.drawn.front().blend, Blend::Premultiplied);
        EXPECT_EQ(context.drawn.front().combine, Combine::Texture);
    }
    EXPECT_EQ(context.drawn.front().texture0, font->atlas);
    EXPECT_EQ(context.current, nullptr) << "the caller's shader is current again";

    context.drawn.clear();
    EXPECT_EQ(drawText(font.get(), context, "", -1, 0, 0, 0, false), 0.0f);
    // A string whose bytes are all skipped acts like the empty string: width 0 and no quads.
    EXPECT_EQ(drawText(font.get(), context, "\x01\x02\x80\xFE", 4, 0, 0, 0, false), 0.0f);
    EXPECT_TRUE(context.drawn.empty());
}

TEST(Text, UnderlineSpansTheLastLine) {
    RecordingContext context;
    FontPtr font = makeFont(context);
    ASSERT_NE(font, nullptr);
    const float width = drawText(font.get(), context, "xx\nunder", -1, 5.0f, 30.0f, 0x00FF0000, true);
    // The underline is the final quad, drawn after the glyphs with the colour combine.
    const auto& line = context.drawn.back();
    EXPECT_EQ(line.blend, Blend::Premultiplied);
    EXPECT_EQ(line.combine, Combine::Colour);
    EXPECT_EQ(line.quad.x0, 5.0f);
    // It starts at the x given and spans the returned width, which is the widest line's width.
    EXPECT_EQ(line.quad.x1 - line.quad.x0, width);
    EXPECT_EQ(line.quad.y0, 30.0f + font->underlineOffset);
    EXPECT_GE(line.quad.y1 - line.quad.y0, 1.0f);
    EXPECT_EQ(line.quad.colour, 0xFFFF0000u);
}

TEST(Text, SubpixelPassesFollowTheDesktopsOrder) {
    DesktopTextSettings desktop("Xft.antialias: 1\nXft.rgba: rgb\n");
    if (!desktop.ok()) GTEST_SKIP() << "no X display";
    for (const char* order : {"rgb", "bgr"}) {
        desktop.set((std::string("Xft.antialias: 1\nXft.rgba: ") + order + "\n").c_str());
        RecordingContext context;
        FontPtr font = makeFont(context);
        ASSERT_TRUE(subpixelTextEnabled()) << order;
        drawText(font.get(), context, "T", -1, 0, 10, 0x00102030, false);
        // One glyph gives one quad for each of the three colour passes.
        ASSERT_EQ(context.drawn.size(), 3u);
        const float shift = std::string(order) == "rgb" ? 0.25f : -0.25f;
        // In rgb order the red pass sits a quarter pixel right of green and the blue pass a
        // quarter pixel left; bgr mirrors both shifts.
        EXPECT_FLOAT_EQ(context.drawn[0].quad.x0 - context.drawn[1].quad.x0, shift) << order;
        EXPECT_FLOAT_EQ(context.drawn[2].quad.x0 - context.drawn[1].quad.x0, -shift) << order;
        // Each pass carries one channel of 0x00102030 in its alpha byte (red 0x10, green 0x20,
        // blue 0x30) and a full mask for its own channel.
        EXPECT_EQ(context.drawn[0].quad.colour, 0x10FF0000u);
        EXPECT_EQ(context.drawn[1].quad.colour, 0x2000FF00u);
        EXPECT_EQ(context.drawn[2].quad.colour, 0x300000FFu);
        EXPECT_EQ(context.drawn[0].blend, Blend::SubpixelCoverage);
        EXPECT_EQ(context.drawn[0].combine, Combine::SubpixelCoverage);
    }
    desktop.set("Xft.antialias: 1\nXft.rgba: none\n");
    RecordingContext context;
    FontPtr font = makeFont(context);
    EXPECT_FALSE(subpixelTextEnabled());
    // With rgba none, subpixel text is off, but the order still reports rgb.
    EXPECT_TRUE(subpixelRgbOrder());
}

TEST(Text, ShiftControlAltTurnSubpixelTextOff) {
    DesktopTextSettings desktop("Xft.antialias: 1\nXft.rgba: rgb\n");
    if (!desktop.ok()) GTEST_SKIP() << "no X display";
    Display* display = desktop.display;
    const KeySym keys[] = {XK_Shift_L, XK_Control_L, XK_Alt_L};
    // XTest presses the three keys on the server, and XSync makes the presses land before the font
    // is built.
    for (KeySym key : keys) XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), True, CurrentTime);
    XSync(display, False);
    {
        RecordingContext context;
        FontPtr font = makeFont(context);
        EXPECT_FALSE(subpixelTextEnabled());
    }
    // Releasing the keys lets the next font be built with subpixel text again.
    for (KeySym key : keys) XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), False, CurrentTime);
    XSync(display, False);
    RecordingContext context;
    FontPtr font = makeFont(context);
    EXPECT_TRUE(subpixelTextEnabled()) << "the next font built without the keys";
}

TEST(Text, DrawsOnTheGPU) {
    GLTestWindow window(128, 64);
    if (!window.ok()) GTEST_SKIP() << "no X display";
    DesktopTextSettings desktop("Xft.antialias: 1\nXft.rgba: none\n");
    auto* device = new GLDevice(window.window);
    FontPtr font;
    FrameGrab grab(128, 64, [&](Context& context) {
        // The font is built inside the draw callback on its first call, once the device's context
        // exists.
        if (!font) font = makeFont(context, 10.0f);
        drawText(font.get(), context, "HH", -1, 10.0f, 20.0f, 0xFFFFFFFF, false);
        drawText(font.get(), context, "HH", -1, 10.0f, 50.0f, 0xFFFFFFFF, true);
    });
    device->render(grab);
    auto brightIn = [&](int x0, int y0, int x1, int y1) {
        int bright = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) bright += green(grab.at(x, y)) > 0x80;
        return bright;
    };
    // The first HH is drawn at y 20 and must light more than 20 pixels in columns 10..29, rows
    // 10..20.
    EXPECT_GT(brightIn(10, 10, 30, 21), 20) << "the letters stand on the baseline";
    EXPECT_EQ(brightIn(40, 0, 128, 64), 0) << "nothing right of the text";
    // Rows 51..54 lie just below the second HH, drawn at y 50, where its underline is expected.
    EXPECT_GT(brightIn(10, 51, 30, 55), 10) << "the underline";
    // The font's atlas is released while the device still exists.
    font.reset();
    device->release();
}
