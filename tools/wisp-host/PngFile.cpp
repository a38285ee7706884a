/*
 * Writes pixels to PNG through libpng's simplified API, after setting the top byte of each copied
 * pixel to 0xFF so the image is opaque; the caller's vector stays unchanged.
 */
#include "PngFile.h"

#include "HostError.h"

#include <png.h>

void writePng(const std::string& path, const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> opaque(pixels);
    for (uint32_t& p : opaque) p |= 0xFF000000u;
    if (!png_image_write_to_file(&image, path.c_str(), 0, opaque.data(), 0, nullptr))
        throw HostError("cannot write " + path + ": " + image.message);
}
