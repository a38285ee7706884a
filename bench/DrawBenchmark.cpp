// Cost of drawing an editor-sized frame of 600 textured quads and a line of
// text on the GL device, against a frame that only clears and presents,
// measured in the same run. Needs a display (Xvfb in the test command).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "GLTestWindow.h"
#include "RatioReporter.h"
#include "blit/Font.h"
#include "blit/GLDevice.h"
#include "blit/Shader.h"

namespace {

using namespace DXBlit;

// Holds 600 textured quads and one line of text; with drawContent false, draw does nothing, so
// render then measures only clearing and presenting.
struct EditorSizedFrame : Scene {
    StaticTexture* texture = nullptr;
    Font* font = nullptr;
    std::vector<Quad> quads;
    bool drawContent = true;

    void draw(Context& context) override {
        if (!drawContent) return;
        // The font is built lazily on the first draw, the only place a Context is available.
        if (!font) font = createFont(context, "VERA", 10.0f);
        Shader shader(context, Blend::Premultiplied, Combine::Texture, texture);
        context.drawQuads(quads.data(), static_cast<uint32_t>(quads.size()));
        drawText(font, context, "pattern: Init 1   stepdiv: 1/16   gate 50 %", -1, 20.0f, 200.0f, 0xFFDD77DD, false);
    }
};

void frame(benchmark::State& state, bool content) {
    GLTestWindow window(674, 212);
    if (!window.ok()) {
        // Without a display the run is marked skipped, and printRatio later prints nothing for it.
        state.SkipWithError("no X display");
        return;
    }
    auto* device = new GLDevice(window.window);
    EditorSizedFrame scene;
    std::vector<uint32_t> texels(64 * 64, 0x80402010);
    scene.texture = device->createTexture(64, 64);
    scene.texture->upload(texels.data(), 64, 0, 0, 64, 64);
    // A 40-by-15 grid of 16 x 12 quads, covering 640 x 180 of the 674 x 212 window.
    for (int i = 0; i < 600; ++i)
        scene.quads.emplace_back(static_cast<float>(i % 40) * 16.0f, static_cast<float>(i / 40) * 12.0f, 16.0f, 12.0f,
                                 0.0f, 0.0f, 0xFFFFFFFF);
    scene.drawContent = content;
    // One untimed render first keeps font building and first-frame driver work out of the measured
    // loop.
    device->render(scene);
    for (auto _ : state) device->render(scene);
    // The font and its atlas exist only if the scene drew content.
    if (scene.font) {
        scene.font->atlas->release();
        delete scene.font;
    }
    scene.texture->release();
    device->release();
}

void BM_EditorFrame(benchmark::State& state) { frame(state, true); }
void BM_ClearAndPresent(benchmark::State& state) { frame(state, false); }

BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClearAndPresent)->Unit(benchmark::kMicrosecond);

}  // namespace

// Runs both benchmarks, then prints the editor frame's time as a multiple of the clear-and-present
// floor.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nA frame of 600 quads and a line of text against clearing and presenting (same run):\n");
    reporter.printRatio("editor frame", "BM_EditorFrame", "BM_ClearAndPresent");
    benchmark::Shutdown();
    return 0;
}
