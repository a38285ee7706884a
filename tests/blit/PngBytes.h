/*
 * Builds PNG byte streams with libpng's writer, using a write callback that appends to a vector,
 * from a PngLayout giving size, depth, colour type, interlacing, palette and transparency. makePng
 * writes the header and the optional PLTE and tRNS chunks, then flattens one-entry-per-sample
 * input into a row buffer for png_write_image. Packing and byte swapping are left to libpng's
 * transforms.
 */
#pragma once
#include <png.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Builds PNG streams of any colour type and depth for decoder tests, with
// libpng's writer. Samples are given one per entry, packed by libpng.
struct PngLayout {
    uint32_t width = 1, height = 1;
    int depth = 8;
    int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    bool interlaced = false;
    // Must hold width*height*channels entries; makePng reads that many.
    std::vector<uint16_t> samples;          // row-major, channels per pixel by colour type
    std::vector<png_color> palette;         // colour type 3
    std::vector<uint8_t> paletteAlpha;      // tRNS for palettes
    bool hasKey = false;
    // Written only when hasKey is set.
    png_color_16 key{};                     // tRNS key for grey or RGB
};

inline std::vector<uint8_t> makePng(const PngLayout& layout) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Data goes to `out` through the io pointer. The null flush callback means nothing is flushed.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, size_t n) {
            auto* o = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.depth, layout.colourType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty()) png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.paletteAlpha.empty())
        png_set_tRNS(png, info, layout.paletteAlpha.data(), static_cast<int>(layout.paletteAlpha.size()), nullptr);
    if (layout.hasKey) png_set_tRNS(png, info, nullptr, 0, const_cast<png_color_16*>(&layout.key));
    png_write_info(png, info);
    // One sample per byte in the buffer; png_set_packing has libpng pack them down to 1, 2 or 4
    // bits.
    if (layout.depth < 8) png_set_packing(png);
    // Samples are copied below in host byte order, and png_set_swap has libpng take them as
    // little-endian. This gives PNG's big-endian order on a little-endian host.
    if (layout.depth == 16) png_set_swap(png);
    // Channels per pixel for the colour type: for example 1 for grey or palette, 2 for grey with
    // alpha, 3 for RGB and 4 for RGBA.
    const int channels = png_get_channels(png, info);
    const size_t perRow = static_cast<size_t>(layout.width) * channels;
    // 16-bit samples take two bytes each, so the buffer and the row stride double.
    std::vector<uint8_t> buffer(perRow * layout.height * (layout.depth == 16 ? 2 : 1));
    for (size_t i = 0; i < perRow * layout.height; ++i) {
        if (layout.depth == 16)
            std::memcpy(&buffer[i * 2], &layout.samples[i], 2);
        else
            buffer[i] = static_cast<uint8_t>(layout.samples[i]);
    }
    std::vector<png_bytep> rows(layout.height);
    for (uint32_t y = 0; y < layout.height; ++y) rows[y] = buffer.data() + y * perRow * (layout.depth == 16 ? 2 : 1);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}
