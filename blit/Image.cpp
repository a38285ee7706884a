/*
 * Decodes a PNG held in memory with libpng into 32-bit pixels packed as 0xAARRGGBB, and copies
 * them into a device texture. decode reads through a Reader cursor, applies size limits and
 * transforms every colour type to 8-bit RGBA. The Image constructor then repacks those bytes.
 * loadImageResource finds a named PNG resource and builds an Image from it.
 */
#include "blit/Image.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "blit/Device.h"
#include "platform/ModuleResources.h"

namespace WispNUT {
namespace {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void readBytes(png_structp png, png_bytep out, size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    // pos never passes size, so size − pos cannot wrap. A short read ends decoding through
    // png_error.
    if (count > reader->size - reader->pos) png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->pos, count);
    reader->pos += count;
}

// Silences libpng's error and warning messages; errors still reach the setjmp below.
void quiet(png_structp, png_const_charp) {}

// Ancillary chunks are skipped: colour-space and gamma information has no
// effect, and a damaged profile must not refuse a picture. tRNS stays known.
constexpr png_byte kSkippedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0"
                                      "sRGB\0sTER\0tEXt\0tIME\0zTXt";

// libpng reports errors by longjmp, so everything it may jump over lives in
// the caller: this function holds only plain locals.
bool decode(const uint8_t* data, uint32_t size, uint32_t& width, uint32_t& height, std::vector<uint8_t>& rgba,
            std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet, quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    Reader reader{data, size, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, readBytes);
    // CRC mismatches are ignored and the data is used. Benign errors become hard errors because
    // the allowed flag is 0.
    png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    png_set_benign_errors(png, 0);
#ifdef PNG_IGNORE_ADLER32
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
#endif
    // All unknown chunks are discarded, then the listed known ones too. The list holds 18
    // four-letter names, each followed by a NUL, so its 90 bytes divided by 5 give the count.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kSkippedChunks, sizeof kSkippedChunks / 5);
    png_set_user_limits(png, Image::kMaxSide, Image::kMaxSide);

    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    // The product is formed in 64 bits, so a large width times height cannot wrap below the byte
    // limit.
    if (width == 0 || height == 0 || static_cast<uint64_t>(width) * height * 4 > Image::kMaxPixelBytes)
        png_error(png, "too large");

    const int colourType = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // After the transforms, every row must be exactly four bytes per pixel, which the repacking
    // loop in the constructor relies on.
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected layout");

    rgba.resize(static_cast<size_t>(width) * height * 4);
    rows.resize(height);
    for (uint32_t y = 0; y < height; ++y) rows[y] = rgba.data() + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

Image::Image(const uint8_t* data, uint32_t size) {
    // Anything that does not start with the PNG signature is rejected before libpng runs.
    if (!data || size < 4 || std::memcmp(data, "\x89PNG", 4) != 0) throw Exception();
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    if (!decode(data, size, width, height, rgba, rows)) throw Exception();
    pixels.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.size(); ++i) {
        const uint8_t* p = &rgba[i * 4];
        // Bytes R, G, B, A = 0x10, 0x20, 0x30, 0xFF pack to 0xFF102030.
        pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                    static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
}

DXBlit::StaticTexture* Image::makeTexture(DXBlit::Device& device) const {
    DXBlit::StaticTexture* texture = device.createTexture(width, height);
    // The row length is the image width, so a texture padded past the image size receives only
    // width × height texels.
    texture->upload(pixels.data(), static_cast<int32_t>(width), 0, 0, width, height);
    return texture;
}

// Returns null when name is null or no resource matches. A resource that fails to decode throws
// from the constructor instead. The caller owns the returned image.
Image* loadImageResource(const char* name) {
    if (!name) return nullptr;
    const auto resource = platform::findResource("PNG", name);
    if (!resource) return nullptr;
    return new Image(resource->data(), static_cast<uint32_t>(resource->size()));
}

}  // namespace WispNUT
