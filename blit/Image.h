#pragma once
#include <cstdint>
#include <exception>
#include <vector>

namespace DXBlit {
class Device;
class StaticTexture;
}  // namespace DXBlit

namespace WispNUT {

// A decoded picture: rows from the top, one 0xAARRGGBB word per pixel, colour
// kept as the PNG stores it.
class Image {
public:
    // Thrown for every stream the decoder refuses.
    struct Exception : std::exception {};

    // Largest picture accepted, so a hostile header cannot make us allocate
    // without bound.
    static constexpr uint32_t kMaxSide = 16384;
    static constexpr uint64_t kMaxPixelBytes = 256ull << 20;

    Image(const uint8_t* data, uint32_t size);
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // A texture of this picture on `device`, owned by the caller.
    DXBlit::StaticTexture* makeTexture(DXBlit::Device& device) const;

    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint32_t> pixels;
};

// The module's PNG resource of that name (any case), or null when there is
// none. Image::Exception from decoding passes to the caller.
Image* loadImageResource(const char* name);

}  // namespace WispNUT
