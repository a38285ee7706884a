#pragma once
#include <memory>
#include <mutex>

#include "blit/Image.h"

namespace WispNUT {

// A picture of the module's resources decoded once for the whole process and
// kept until the module unloads. A missing or undecodable resource stays
// absent; nothing is reported.
class SharedImage {
public:
    // Loads `name` at the first call; later calls return the same result.
    const Image* get(const char* name);

private:
    std::mutex mutex;
    bool tried = false;
    std::unique_ptr<Image> image;
};

}  // namespace WispNUT
