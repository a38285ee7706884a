// Feeds arbitrary bytes to the PNG decoder: every stream either decodes to a
// picture of consistent size or is refused with Image::Exception.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "blit/Image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> copy(data, data + size);
    try {
        const WispNUT::Image image(copy.data(), static_cast<uint32_t>(copy.size()));
        if (image.pixels.size() != static_cast<size_t>(image.width) * image.height || image.width == 0 ||
            image.width > WispNUT::Image::kMaxSide || image.height > WispNUT::Image::kMaxSide)
            std::abort();
    } catch (const WispNUT::Image::Exception&) {
    }
    return 0;
}
