// wisp-host opens Wisp Arp's editor in a window of its own and saves what it
// shows.
#include "CommandRunner.h"
#include "TestModules.h"

#include <gtest/gtest.h>
#include <png.h>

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

TEST(EditorCommand, RefusesAModuleWithoutAnEditor) {
    constexpr const char* kBitcrush = "/usr/lib/vst/MaBitcrush-vst.so";  // DPF's, without a user interface
    SKIP_WITHOUT_MODULE(kBitcrush);
    const auto result = runWispHost({"editor", kBitcrush, "--screenshot", "/dev/null"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("has no editor"), std::string::npos) << result.err;
}
