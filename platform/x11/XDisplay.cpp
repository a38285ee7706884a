/*
 * Returns null at once without DISPLAY; otherwise tries XOpenDisplay up to 20 times, 5 ms apart.
 */
#include "platform/x11/XDisplay.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace platform {

Display* openDisplay() {
    if (!std::getenv("DISPLAY")) return nullptr;
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return nullptr;
}

}  // namespace platform
