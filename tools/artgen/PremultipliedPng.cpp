/*
 * Converts the canvas words into RGBA byte rows and hands them to libpng without undoing the
 * premultiplication. writeRows holds only the libpng calls and their setjmp error path. The outer
 * function owns the FILE, checks both the write and the close, and turns any failure into an
 * exception.
 */
#include "PremultipliedPng.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Kept free of C++ objects: libpng reports errors with longjmp.
bool writeRows(std::FILE* file, png_uint_32 width, png_uint_32 height, png_bytepp rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) {
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng longjmps here on an error. The structures are freed and false is returned, and the
    // caller still closes the file.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    // Level 9 is zlib's strongest compression.
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void writePremultipliedPng(const Canvas& canvas, const std::filesystem::path& path) {
    const int width = canvas.width();
    const int height = canvas.height();
    std::vector<png_byte> samples(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) {
        png_bytep out = samples.data() + static_cast<std::size_t>(y) * width * 4;
        rows[y] = out;
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb = canvas.pixel(x, y);
            // Taking bytes by shifting the word gives R, G, B, A order whatever the machine's byte
            // order.
            out[4 * x + 0] = static_cast<png_byte>(argb >> 16);
            out[4 * x + 1] = static_cast<png_byte>(argb >> 8);
            out[4 * x + 2] = static_cast<png_byte>(argb);
            out[4 * x + 3] = static_cast<png_byte>(argb >> 24);
        }
    }

    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        throw std::runtime_error("cannot open " + path.string() + " for writing");
    }
    bool written = writeRows(file, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height),
                             rows.data());
    // A buffered write error may only surface at close, so its result counts too.
    bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        throw std::runtime_error("cannot write " + path.string());
    }
}
