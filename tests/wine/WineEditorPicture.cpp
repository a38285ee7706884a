// Saves the picture of Wisp Arp's editor running under Wine and compares it
// with the Linux editor's screenshot.
//
// Wine 8 renders an OpenGL child window into an X window of its own, kept
// under a 1 x 1 window off the screen, and is meant to copy each frame into
// the parent's X window; that copy goes to no drawable, so the parent shows
// black. The editor's own X window holds what it drew, so that is the picture
// taken here, as soon as it matches the expected one or when time is up.
//
//   wine_editor_picture OUT.png EXPECTED.png [TIMEOUT_SECONDS]
//
// Exit status: 0 when the pictures match, 1 when they differ, 2 when no
// editor window showed a picture in time, 3 for bad arguments or files.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

std::optional<Picture> readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    image.format = PNG_FORMAT_RGBA;
    Picture picture{image.width, image.height, std::vector<uint8_t>(PNG_IMAGE_SIZE(image))};
    if (!png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr)) return std::nullopt;
    return picture;
}

bool writePng(const std::string& path, const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = picture.width;
    image.height = picture.height;
    image.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), 0, nullptr) != 0;
}

bool isOffscreenParent(Display* display, Window window) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) && attributes.width == 1 && attributes.height == 1;
}

// A viewable window of the editor's size whose parent is Wine's 1 x 1 parent.
Window findEditorWindow(Display* display, Window under, int width, int height) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.width == width && attributes.height == height && isOffscreenParent(display, under))
            found = children[i];
        else
            found = findEditorWindow(display, children[i], width, height);
    }
    if (children) XFree(children);
    return found;
}

std::optional<Picture> capture(Display* display, Window window, int width, int height) {
    XImage* image = XGetImage(display, window, 0, 0, width, height, AllPlanes, ZPixmap);
    if (!image) return std::nullopt;
    Picture picture{static_cast<uint32_t>(width), static_cast<uint32_t>(height),
                    std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            uint8_t* out = &picture.rgba[(static_cast<size_t>(y) * width + x) * 4];
            out[0] = static_cast<uint8_t>(pixel >> 16);
            out[1] = static_cast<uint8_t>(pixel >> 8);
            out[2] = static_cast<uint8_t>(pixel);
            out[3] = 0xFF;
        }
    XDestroyImage(image);
    return picture;
}

bool allBlack(const Picture& picture) {
    for (size_t i = 0; i < picture.rgba.size(); i += 4)
        if (picture.rgba[i] | picture.rgba[i + 1] | picture.rgba[i + 2]) return false;
    return true;
}

// Pixels with a channel off by more than a little (text may be smoothed
// differently on the two systems); every pixel when the sizes differ.
size_t pixelsDiffering(const Picture& picture, const Picture& expected) {
    const size_t count = picture.rgba.size() / 4;
    if (picture.width != expected.width || picture.height != expected.height) return count;
    size_t differing = 0;
    for (size_t i = 0; i < picture.rgba.size(); i += 4) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(picture.rgba[i + c] - expected.rgba[i + c]));
        differing += worst > 40;
    }
    return differing;
}

int swallowXErrors(Display*, XErrorEvent*) { return 0; }

// Watches the editor window until its picture matches, or the time is up;
// returns the last picture it saw, if any.
std::optional<Picture> watchEditor(Display* display, const Picture& expected, double timeoutSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    const int width = static_cast<int>(expected.width), height = static_cast<int>(expected.height);
    std::optional<Picture> last;
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const Window window = findEditorWindow(display, DefaultRootWindow(display), width, height);
        if (!window) continue;
        auto picture = capture(display, window, width, height);
        if (!picture || allBlack(*picture)) continue;
        last = std::move(picture);
        if (pixelsDiffering(*last, expected) == 0) break;
    }
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUT.png EXPECTED.png [TIMEOUT_SECONDS]\n", argv[0]);
        return 3;
    }
    const double timeout = argc > 3 ? std::atof(argv[3]) : 60.0;
    const auto expected = readPng(argv[2]);
    if (!expected) {
        std::fprintf(stderr, "cannot read %s\n", argv[2]);
        return 3;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 3;
    }
    // Windows come and go while the tree is walked.
    XSetErrorHandler(swallowXErrors);
    const auto picture = watchEditor(display, *expected, timeout);
    XCloseDisplay(display);
    if (!picture) {
        std::fprintf(stderr, "no %ux%u editor picture under Wine within %.0f s\n", expected->width,
                     expected->height, timeout);
        return 2;
    }
    if (!writePng(argv[1], *picture)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 3;
    }
    const size_t differing = pixelsDiffering(*picture, *expected);
    if (differing) std::fprintf(stderr, "%zu pixels differ from the Linux editor's\n", differing);
    else std::printf("every pixel matches the Linux editor's\n");
    return differing ? 1 : 0;
}
