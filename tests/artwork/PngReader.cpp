/*
 * Decodes a PNG file into a PngImage. readRows runs the libpng read under its error jump and
 * returns the header fields, row pointers and libpng structs. readPng copies the rows out before
 * destroying those structs. Only 8-bit RGBA images get pixel data; any other format comes back
 * with its header fields and an empty rgba.
 */
#include "PngReader.h"

#include <png.h>

#include <algorithm>
#include <cstdio>

namespace {

// Kept free of C++ objects: libpng reports errors with longjmp.
bool readRows(std::FILE* file, PngImage* image, png_bytepp* rowsOut, png_structp* pngOut,
              png_infop* infoOut) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // A libpng error jumps back here. The structs are destroyed before returning, so a failure
    // leaves the caller nothing to free.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    // Reads the whole image into memory owned by info, so the row pointers taken below stay valid
    // until the structs are destroyed.
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    image->width = png_get_image_width(png, info);
    image->height = png_get_image_height(png, info);
    image->colourType = png_get_color_type(png, info);
    image->bitDepth = png_get_bit_depth(png, info);
    image->interlace = png_get_interlace_type(png, info);
    *rowsOut = png_get_rows(png, info);
    *pngOut = png;
    *infoOut = info;
    return true;
}

} // namespace

std::optional<PngImage> readPng(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    PngImage image;
    png_bytepp rows = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    bool read = readRows(file, &image, &rows, &png, &info);
    // Closing the file here is possible because every row is already in memory.
    std::fclose(file);
    if (!read) {
        return std::nullopt;
    }
    if (image.colourType == PNG_COLOR_TYPE_RGB_ALPHA && image.bitDepth == 8) {
        // Each 8-bit RGBA row is width * 4 bytes and is copied to offset y * rowBytes; a 321-wide
        // image gives 1284-byte rows.
        std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
        image.rgba.resize(rowBytes * image.height);
        for (std::uint32_t y = 0; y < image.height; ++y) {
            std::copy(rows[y], rows[y] + rowBytes, image.rgba.begin() + y * rowBytes);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}
