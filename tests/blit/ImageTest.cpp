/*
 * Tests the Image PNG decoder on streams built with makePng. It checks that every colour type and
 * depth becomes 0xAARRGGBB words and that interlaced and plain encodings decode alike. It also
 * checks that CRC and Adler-32 values are ignored, that malformed, foreign or oversized streams
 * throw Image::Exception, and that the named artwork resources load at known sizes. The local
 * helpers find and splice chunks so a valid stream can be altered at an exact offset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PngBytes.h"
#include "blit/Image.h"

using WispNUT::Image;

namespace {

Image decode(const std::vector<uint8_t>& bytes) { return Image(bytes.data(), static_cast<uint32_t>(bytes.size())); }

// Offset of the first chunk of the given type.
size_t chunkAt(const std::vector<uint8_t>& png, const char* type) {
    // Starts past the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte type,
    // the data and a 4-byte CRC, hence the step of 12 + length. Returns 0 when no chunk has the
    // type.
    for (size_t pos = 8; pos + 8 <= png.size();) {
        const uint32_t length = uint32_t(png[pos]) << 24 | uint32_t(png[pos + 1]) << 16 | uint32_t(png[pos + 2]) << 8 | png[pos + 3];
        if (std::memcmp(&png[pos + 4], type, 4) == 0) return pos;
        pos += 12 + length;
    }
    return 0;
}

// A chunk spliced in before the chunk of type `before`; its CRC is left zero,
// which the decoder does not check.
std::vector<uint8_t> withChunk(std::vector<uint8_t> png, const char* before, const char* type, std::vector<uint8_t> data) {
    // Only the low length byte is written, so `data` must be shorter than 256 bytes.
    std::vector<uint8_t> chunk = {0, 0, 0, static_cast<uint8_t>(data.size())};
    chunk.insert(chunk.end(), type, type + 4);
    chunk.insert(chunk.end(), data.begin(), data.end());
    chunk.insert(chunk.end(), 4, 0);
    // Splices the chunk in at the start of the `before` chunk, which keeps IHDR first when
    // `before` is IDAT.
    png.insert(png.begin() + static_cast<long>(chunkAt(png, before)), chunk.begin(), chunk.end());
    return png;
}

// Fills a PngLayout, leaving palette, transparency and interlacing at their defaults for the
// caller to set.
PngLayout layout(uint32_t width, uint32_t height, int depth, int colourType, std::vector<uint16_t> samples) {
    PngLayout s;
    s.width = width;
    s.height = height;
    s.depth = depth;
    s.colourType = colourType;
    s.samples = std::move(samples);
    return s;
}

}  // namespace

TEST(Image, EveryColourTypeBecomesPackedWords) {
    struct Case {
        const char* what;
        PngLayout layout;
        std::vector<uint32_t> expected;
    };
    // Low depths scale to 8 bits. For example, 1 bit maps 1 to 0xFF, 2 bits multiply by 85 (so 1
    // gives 0x55), and 4 bits multiply by 17 (so 5 gives 0x55).
    PngLayout grey1 = layout(2, 1, 1, PNG_COLOR_TYPE_GRAY, {0, 1});
    PngLayout grey2 = layout(4, 1, 2, PNG_COLOR_TYPE_GRAY, {0, 1, 2, 3});
    PngLayout grey4 = layout(2, 1, 4, PNG_COLOR_TYPE_GRAY, {5, 15});
    // A 16-bit grey of 0xABCD is expected as 0xAB in every channel, and 16-bit RGB is expected as
    // 0x12, 0x56 and 0x9A.
    PngLayout grey16 = layout(1, 1, 16, PNG_COLOR_TYPE_GRAY, {0xABCD});
    PngLayout greyAlpha = layout(1, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, {0x40, 0x80});
    PngLayout rgb16 = layout(1, 1, 16, PNG_COLOR_TYPE_RGB, {0x1234, 0x5678, 0x9ABC});
    PngLayout rgba = layout(2, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {1, 2, 3, 4, 50, 60, 70, 0});
    // tRNS has two entries for three palette colours. Entry 0 gets alpha 0, entry 1 gets 0x80, and
    // entry 2 is expected fully opaque.
    PngLayout palette = layout(3, 1, 2, PNG_COLOR_TYPE_PALETTE, {0, 1, 2});
    palette.palette = {{255, 0, 0}, {0, 255, 0}, {1, 2, 3}};
    palette.paletteAlpha = {0, 128};
    // Only the pixel equal to the key (10,20,30) becomes transparent and keeps its colour. The
    // pixel (10,20,31) stays opaque.
    PngLayout rgbKey = layout(2, 1, 8, PNG_COLOR_TYPE_RGB, {10, 20, 30, 10, 20, 31});
    rgbKey.hasKey = true;
    rgbKey.key.red = 10;
    rgbKey.key.green = 20;
    rgbKey.key.blue = 30;
    // The grey key 8 makes the second pixel transparent, and grey 7 stays opaque.
    PngLayout greyKey = layout(2, 1, 8, PNG_COLOR_TYPE_GRAY, {7, 8});
    greyKey.hasKey = true;
    greyKey.key.gray = 8;
    const Case cases[] = {
        {"grey 1 bit", grey1, {0xFF000000, 0xFFFFFFFF}},
        {"grey 2 bits", grey2, {0xFF000000, 0xFF555555, 0xFFAAAAAA, 0xFFFFFFFF}},
        {"grey 4 bits", grey4, {0xFF555555, 0xFFFFFFFF}},
        {"grey 16 bits keeps the high byte", grey16, {0xFFABABAB}},
        {"grey with alpha", greyAlpha, {0x80404040}},
        {"RGB 16 bits", rgb16, {0xFF12569A}},
        {"RGBA keeps colour under zero alpha", rgba, {0x04010203, 0x00323C46}},
        {"palette with tRNS", palette, {0x00FF0000, 0x8000FF00, 0xFF010203}},
        {"RGB colour key", rgbKey, {0x000A141E, 0xFF0A141F}},
        {"grey colour key", greyKey, {0xFF070707, 0x00080808}},
    };
    for (const Case& c : cases) {
        const Image image = decode(makePng(c.layout));
        EXPECT_EQ(image.width, c.layout.width) << c.what;
        EXPECT_EQ(image.pixels, c.expected) << c.what;
    }
}

TEST(Image, InterlacedAndPlainStreamsDecodeAlike) {
    // A 13x9 image is not a multiple of 8 in either direction, so several Adam7 passes are
    // partial. The samples follow (i*37)&0xFF, which differs between neighbouring pixels.
    PngLayout picture = layout(13, 9, 8, PNG_COLOR_TYPE_RGB_ALPHA, {});
    for (uint32_t i = 0; i < 13 * 9 * 4; ++i) picture.samples.push_back(static_cast<uint16_t>((i * 37) & 0xFF));
    const Image plain = decode(makePng(picture));
    picture.interlaced = true;
    const Image adam7 = decode(makePng(picture));
    EXPECT_EQ(plain.pixels, adam7.pixels);
    EXPECT_EQ(plain.height, 9u);
}

TEST(Image, ChecksumsAreNotVerified) {
    std::vector<uint8_t> png = makePng(layout(2, 2, 8, PNG_COLOR_TYPE_GRAY, {1, 2, 3, 4}));
    const std::vector<uint32_t> expected = decode(png).pixels;
    const size_t idat = chunkAt(png, "IDAT");
    // Only the low two length bytes are read, which is enough for this small stream. The data
    // starts at idat+8 and the CRC follows it.
    const uint32_t length = uint32_t(png[idat + 2]) << 8 | png[idat + 3];
    png[idat + 8 + length] ^= 0xFF;      // chunk CRC
    png[idat + 8 + length - 1] ^= 0xFF;  // last byte of the zlib Adler-32
    EXPECT_EQ(decode(png).pixels, expected);
}

TEST(Image, RefusedStreams) {
    const std::vector<uint8_t> good = makePng(layout(2, 2, 8, PNG_COLOR_TYPE_GRAY, {1, 2, 3, 4}));
    const std::vector<uint8_t> rgba = makePng(layout(1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {1, 2, 3, 4}));
    std::vector<uint8_t> unknownCritical = good;
    std::memcpy(&unknownCritical[chunkAt(good, "IEND") + 4], "QUUX", 4);
    // Keeps the IDAT length, its type and two data bytes, then stops.
    std::vector<uint8_t> cutShort(good.begin(), good.begin() + static_cast<long>(chunkAt(good, "IDAT") + 10));
    std::vector<uint8_t> huge = good;
    // IHDR's big-endian width occupies bytes 16 to 19, after the signature, the length and the
    // type. The height follows at 20 to 23.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00;  // width 65536
    std::vector<uint8_t> largeArea = good;
    largeArea[18] = 0x3A, largeArea[19] = 0x98;  // 15000 x 2 is fine...
    largeArea[22] = 0x3A, largeArea[23] = 0x98;  // ...15000 x 15000 x 4 bytes is not
    PngLayout alphaWithKey = layout(1, 1, 8, PNG_COLOR_TYPE_RGB_ALPHA, {1, 2, 3, 4});
    alphaWithKey.hasKey = true;
    const std::pair<const char*, std::vector<uint8_t>> rows[] = {
        {"three bytes", {0x89, 'P', 'N'}},
        {"a GIF", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0}},
        {"signature only", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
        {"unknown critical chunk", unknownCritical},
        {"ends before IEND", cutShort},
        {"width beyond the limit", huge},
        {"too many pixels", largeArea},
        {"tRNS with an alpha channel", withChunk(rgba, "IDAT", "tRNS", {0, 1, 0, 2, 0, 3})},
        {"grey key of the wrong size", withChunk(good, "IDAT", "tRNS", {0, 1, 0})},
    };
    for (const auto& [what, bytes] : rows) EXPECT_THROW(decode(bytes), Image::Exception) << what;
    // A null pointer with a nonzero size must throw rather than be read.
    EXPECT_THROW(Image(nullptr, 10), Image::Exception);
    // A lowercase first letter marks a chunk as ancillary under the PNG rules, so "zzZz" is
    // skipped, while the uppercase "QUUX" above is critical and refused.
    EXPECT_EQ(decode(withChunk(good, "IDAT", "zzZz", {1, 2, 3})).pixels, decode(good).pixels)
        << "unknown ancillary chunks are skipped";
}

TEST(Image, MissingResourcesAreNotErrors) {
    EXPECT_EQ(WispNUT::loadImageResource(nullptr), nullptr);
    EXPECT_EQ(WispNUT::loadImageResource("no such picture"), nullptr);
}

TEST(Image, TheModulesArtworkDecodesAtItsSizes) {
    struct Row {
        const char* name;
        uint32_t width, height;
    };
    for (const Row& r : {Row{"commonTextures", 256, 256}, Row{"oldKnobs", 321, 480}, Row{"pattern", 128, 128},
                          Row{"texture", 398, 164}}) {
        std::unique_ptr<Image> image(WispNUT::loadImageResource(r.name));
        ASSERT_NE(image, nullptr) << r.name;
        EXPECT_EQ(image->width, r.width) << r.name;
        EXPECT_EQ(image->height, r.height) << r.name;
    }
    // These two spellings must give the same image, so resource names are matched without regard
    // to case.
    std::unique_ptr<Image> upper(WispNUT::loadImageResource("COMMONTEXTURES"));
    std::unique_ptr<Image> mixed(WispNUT::loadImageResource("CommonTEXTURES"));
    ASSERT_TRUE(upper && mixed);
    EXPECT_EQ(upper->pixels, mixed->pixels);
}
