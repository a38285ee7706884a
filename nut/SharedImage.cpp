#include "nut/SharedImage.h"

namespace WispNUT {

const Image* SharedImage::get(const char* name) {
    const std::lock_guard<std::mutex> hold(mutex);
    if (!tried) {
        tried = true;
        try {
            image.reset(loadImageResource(name));
        } catch (const Image::Exception&) {
            image.reset();  // drawn without it, as if missing
        }
    }
    return image.get();
}

}  // namespace WispNUT
