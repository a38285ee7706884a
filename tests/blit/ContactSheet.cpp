// Writes a PNG contact sheet of the module's four pictures and a text sample
// as the drawing layer renders them, so a person can look at them.
#include <png.h>

#include <cstdio>
#include <memory>

#include "GLTestWindow.h"
#include "blit/Font.h"
#include "blit/GLDevice.h"
#include "blit/Image.h"
#include "blit/Shader.h"

namespace {

using namespace DXBlit;

// The window, the frame grab and the PNG header all use these sizes, so the captured pixels match
// the written image.
constexpr int kWidth = 1160;
constexpr int kHeight = 560;

struct Sheet : Scene {
    struct Placed {
        const char* name;
        float x, y;
    };
    const Placed pictures[4] = {{"texture", 16, 16}, {"commonTextures", 430, 16}, {"oldKnobs", 702, 16}, {"pattern", 1040, 16}};
    // Textures are loaded on the first draw and kept so main can release them after rendering. An
    // entry stays null when its picture fails to load, and that picture is skipped.
    StaticTexture* textures[4] = {};
    float widths[4] = {}, heights[4] = {};
    Font* fonts[2] = {};

    void draw(Context& context) override {
        for (int i = 0; i < 4; ++i) {
            if (!textures[i]) {
                std::unique_ptr<WispNUT::Image> image(WispNUT::loadImageResource(pictures[i].name));
                if (!image) continue;
                textures[i] = image->makeTexture(context.getDevice());
                widths[i] = static_cast<float>(image->width);
                heights[i] = static_cast<float>(image->height);
            }
            // The shader is made before the quad is drawn and lasts to the end of the iteration,
            // so each picture draws with its own texture.
            Shader shader(context, Blend::Premultiplied, Combine::Texture, textures[i]);
            context.drawQuad(Quad(pictures[i].x, pictures[i].y, widths[i], heights[i], 0, 0, 0xFFFFFFFF));
        }
        const float sizes[2] = {8.0f, 10.0f};
        for (int i = 0; i < 2; ++i) {
            if (!fonts[i]) fonts[i] = createFont(context, "VERA", sizes[i]);
            // This puts the 8-point line at y 510 and the 10-point line at y 530.
            const float y = 530.0f + static_cast<float>(i) * 20.0f - 20.0f;
            // The width returned for the first run moves the second run to its right. Only the
            // 10-point line's second run is underlined.
            const float x = 16.0f + drawText(fonts[i], context, "Wisp Arp  pattern: Init 1  stepdiv: 1/16  gate 60 %  ", -1,
                                             16.0f, y, 0xFFE0E0E0, false);
            drawText(fonts[i], context, "C-5 E-5 G-5  MIDI learn", -1, x, y, 0xFFDD77DD, i == 1);
        }
    }
};

bool writePng(const char* path, const std::vector<uint32_t>& pixels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_BGRA;
    std::vector<uint32_t> opaque(pixels);
    // Every pixel's top byte, the alpha position in BGRA words, is forced to 0xFF, so the file is
    // fully opaque.
    for (uint32_t& p : opaque) p |= 0xFF000000u;
    // A row stride of zero means rows are packed at the image width.
    return png_image_write_to_file(&image, path, 0, opaque.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    GLTestWindow window(kWidth, kHeight);
    if (!window.ok()) {
        std::fprintf(stderr, "contact sheet: no X display\n");
        return 1;
    }
    auto* device = new GLDevice(window.window);
    Sheet sheet;
    FrameGrab grab(kWidth, kHeight, [&](Context& context) { sheet.draw(context); });
    device->render(grab);
    // Textures and font atlases are released before the device itself.
    for (StaticTexture* texture : sheet.textures)
        if (texture) texture->release();
    for (Font* font : sheet.fonts) {
        if (!font) continue;
        font->atlas->release();
        delete font;
    }
    device->release();
    if (!writePng(argv[1], grab.pixels)) {
        std::fprintf(stderr, "contact sheet: cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("contact sheet written to %s\n", argv[1]);
    return 0;
}
