#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "blit/Device.h"
#include "platform/NativeWindow.h"

// A mapped top-level window with the editor's GL visual on the test display
// (DISPLAY, normally an Xvfb started by the test command). Tests skip when
// no display is reachable.
class GLTestWindow {
public:
    GLTestWindow(int width, int height);
    ~GLTestWindow();
    GLTestWindow(const GLTestWindow&) = delete;
    GLTestWindow& operator=(const GLTestWindow&) = delete;

    bool ok() const { return window.handle != 0; }
    platform::NativeWindow window;
    int width, height;
};

// Renders `draw` in one frame and reads the frame back before it is
// presented; pixels are 0xAARRGGBB, rows from the top.
class FrameGrab : public DXBlit::Scene {
public:
    using Draw = std::function<void(DXBlit::Context&)>;
    FrameGrab(int width, int height, Draw draw) : width(width), height(height), drawer(std::move(draw)) {}

    void draw(DXBlit::Context& context) override;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

    int width, height;
    std::vector<uint32_t> pixels;

private:
    Draw drawer;
};

// Channel helpers for expectations.
inline int red(uint32_t c) { return (c >> 16) & 0xFF; }
inline int green(uint32_t c) { return (c >> 8) & 0xFF; }
inline int blue(uint32_t c) { return c & 0xFF; }
