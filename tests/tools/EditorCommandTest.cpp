// wisp-host opens Wisp Arp's editor in a window of its own and saves what it
// shows.
#include "CommandRunner.h"
#include "TestModules.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <vector>

TEST(EditorCommand, ShowsTheEditorAndSavesAScreenshot) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    TempDir dir;
    const std::string shot = dir.file("editor.png");
    const std::string script = dir.file("steps.txt");
    std::ofstream(script) << "idle 3\nmove 10 10\nscreenshot " << dir.file("early.png") << "\n";
    const auto result = runWispHost({"editor", kWispArpModule, "--script", script, "--screenshot", shot});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str())) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    EXPECT_EQ(image.width, 674u);
    EXPECT_EQ(image.height, 212u);
    // The background is a dark panel, not the black of an unpainted window.
    const uint8_t* middle = &pixels[(106 * 674 + 300) * 4];
    EXPECT_GT(middle[0] + middle[1] + middle[2], 3 * 0x10);
    EXPECT_LT(middle[0] + middle[1] + middle[2], 3 * 0x60);
    EXPECT_TRUE(std::ifstream(dir.file("early.png")).good()) << "the script's own screenshot";
}

// The script plays while the editor idles, so it can act inside an open menu.
TEST(EditorCommand, AScriptDragsTheGateAndChoosesFromAMenu) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    TempDir dir;
    const std::string script = dir.file("steps.txt");
    std::ofstream(script) << "drag left 614 80 614 -330 20\n"
                             "idle 60\n"
                             "move 614 146\n"
                             "click left\n"
                             "idle 20\n"
                             "key Down\n"
                             "key Down\n"
                             "key Return\n"
                             "idle 5\n";
    const auto result = runWispHost({"editor", kWispArpModule, "--script", script});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string& out = result.out;
    const auto gateEnd = out.find("end 2 (gate)");
    ASSERT_NE(gateEnd, std::string::npos) << out;
    EXPECT_EQ(out.find("begin 2 (gate)"), out.rfind("begin 2 (gate)")) << out;
    EXPECT_NE(out.rfind("automate 2 (gate) 1 '100'", gateEnd), std::string::npos) << out;
    EXPECT_NE(out.find("begin 1 (stepdiv)\nautomate 1 (stepdiv) 0.0833333 '1t'\nend 1 (stepdiv)\n", gateEnd),
              std::string::npos)
        << out;
}

// A screenshot taken with a menu open takes in the menu, drawn in full.
TEST(EditorCommand, AScreenshotWithAMenuOpenShowsTheMenu) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    TempDir dir;
    const std::string shot = dir.file("menu.png");
    const std::string script = dir.file("steps.txt");
    std::ofstream(script) << "move 614 26\nclick left\nidle 30\nscreenshot " << shot << "\nkey Escape\n";
    const auto result = runWispHost({"editor", kWispArpModule, "--script", script});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, shot.c_str())) << image.message;
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    // The 16 programs and the learn items reach below the editor.
    EXPECT_GT(image.height, 400u);
    EXPECT_GT(image.width, 674u);
    // Item texts are light on the menu's dark panel, row after row.
    int lightRows = 0;
    for (uint32_t y = 40; y < 400; ++y) {
        bool light = false;
        for (uint32_t x = 590; x < std::min(image.width, 700u) && !light; ++x) {
            const uint8_t* p = &pixels[(y * image.width + x) * 4];
            light = p[0] > 0xB0 && p[1] > 0xB0 && p[2] > 0xB0;
        }
        lightRows += light;
    }
    EXPECT_GT(lightRows, 100);
}

TEST(EditorCommand, RefusesAModuleWithoutAnEditor) {
    constexpr const char* kBitcrush = "/usr/lib/vst/MaBitcrush-vst.so";  // DPF's, without a user interface
    SKIP_WITHOUT_MODULE(kBitcrush);
    const auto result = runWispHost({"editor", kBitcrush, "--screenshot", "/dev/null"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("has no editor"), std::string::npos) << result.err;
}
