// artgen OUTPUT_DIR: draws Wisp Arp's four PNG images into OUTPUT_DIR.
#include "CommonTextures.h"
#include "KnobStrip.h"
#include "PanelTexture.h"
#include "PatternAtlas.h"
#include "PremultipliedPng.h"

#include <exception>
#include <filesystem>
#include <iostream>

namespace {

// Pairs an output file name with the function that draws its canvas.
struct Picture {
    const char* file;
    Canvas (*draw)();
};

// The pictures are written in this order; a throw leaves the loop, so later pictures are not
// written.
constexpr Picture pictures[] = {
    {"texture.png", drawPanelTexture},
    {"commonTextures.png", drawCommonTextures},
    {"oldKnobs.png", drawKnobStrip},
    {"pattern.png", drawPatternAtlas},
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: artgen OUTPUT_DIR\n";
        return 2;
    }
    try {
        std::filesystem::path dir = argv[1];
        // create_directories also succeeds when the directory already exists.
        std::filesystem::create_directories(dir);
        for (const Picture& picture : pictures) {
            writePremultipliedPng(picture.draw(), dir / picture.file);
        }
    } catch (const std::exception& e) {
        // Any std::exception ends the run with status 1, kept apart from status 2 for wrong usage.
        std::cerr << "artgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
