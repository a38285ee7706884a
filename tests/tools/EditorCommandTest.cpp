// wisp-host opens Wisp Arp's editor in a window of its own and saves what it
// shows.
#include "CommandRunner.h"
#include "TestModules.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A PNG file as RGBA bytes; empty when it cannot be read.
struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    const uint8_t* at(uint32_t x, uint32_t y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture readPicture(const std::string& path) {
    Picture picture;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return picture;
    image.format = PNG_FORMAT_RGBA;
    picture.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, picture.pixels.data(), 0, nullptr)) return {};
    picture.width = image.width;
    picture.height = image.height;
    return picture;
}

}  // namespace

TEST(EditorCommand, ShowsTheEditorAndSavesAScreenshot) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    TempDir dir;
    const std::string shot = dir.file("editor.png");
    const std::string script = dir.file("steps.txt");
    std::ofstream(script) << "idle 3\nmove 10 10\nscreenshot " << dir.file("early.png") << "\n";
    const auto result = runWispHost({"editor", kWispArpModule, "--script", script, "--screenshot", shot});
    ASSERT_EQ(result.exitCode, 0) << result.err;

    const Picture image = readPicture(shot);
    ASSERT_FALSE(image.pixels.empty());
    EXPECT_EQ(image.width, 674u);
    EXPECT_EQ(image.height, 212u);
    // The background is a dark panel, not the black of an unpainted window.
    const uint8_t* middle = image.at(300, 106);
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

    const Picture image = readPicture(shot);
    ASSERT_FALSE(image.pixels.empty());
    // The 16 programs and the learn items reach below the editor.
    EXPECT_GT(image.height, 400u);
    EXPECT_GT(image.width, 674u);
    // Item texts are light on the menu's dark panel, row after row.
    int lightRows = 0;
    for (uint32_t y = 40; y < 400; ++y) {
        bool light = false;
        for (uint32_t x = 590; x < std::min(image.width, 700u) && !light; ++x) {
            const uint8_t* p = image.at(x, y);
            light = p[0] > 0xB0 && p[1] > 0xB0 && p[2] > 0xB0;
        }
        lightRows += light;
    }
    EXPECT_GT(lightRows, 100);
}

namespace {

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Index of the first line at or after `from` starting with `prefix`, or the
// line count.
size_t findLine(const std::vector<std::string>& lines, const std::string& prefix, size_t from = 0) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].rfind(prefix, 0) == 0) return i;
    return lines.size();
}

size_t countLines(const std::vector<std::string>& lines, const std::string& prefix, size_t from, size_t to) {
    size_t n = 0;
    for (size_t i = from; i < to && i < lines.size(); ++i) n += lines[i].rfind(prefix, 0) == 0;
    return n;
}

// Brightness of a note cell in a screenshot (grid at 10, 10).
int cellBrightness(const std::string& path, int slot, int row) {
    const Picture image = readPicture(path);
    if (image.pixels.empty()) return -1;
    int sum = 0;
    for (uint32_t y = 0; y < 12; ++y)
        for (uint32_t x = 0; x < 12; ++x) {
            const uint8_t* p = image.at(static_cast<uint32_t>(42 + 16 * slot + 2) + x,
                                        static_cast<uint32_t>(10 + 16 * (7 - row) + 2) + y);
            sum += p[0] + p[1] + p[2];
        }
    return sum;
}

}  // namespace

// A musician holds a chord while editing: the notes the module plays follow
// the grid, and choosing another pattern switches what plays and what the
// grid shows.
TEST(EditorCommand, NotesPlayedWhileEditingFollowTheEditAndThePatternMenu) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    TempDir dir;
    const std::string script = dir.file("steps.txt");
    std::ofstream(script) << "idle 40\n"
                             "drag left 50 130 546 130 40\n"  // row 0 (note 60) in every step
                             "idle 60\n"
                             "drag left 50 114 546 114 40\n"  // row 1 (note 64)
                             "idle 60\n"
                             "screenshot " << dir.file("first.png") << "\n"
                             "move 614 26\n"
                             "click left\n"
                             "idle 20\n"
                             "key Down\n"
                             "key Down\n"
                             "key Return\n"  // "Init 2", an empty pattern
                             "idle 60\n"
                             "screenshot " << dir.file("second.png") << "\n";
    const auto result = runWispHost({"editor", kWispArpModule, "--hold", "60,E4", "--script", script});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const auto lines = linesOf(result.out);

    const size_t firstEdit = findLine(lines, "begin 12 (seq0)");
    const size_t rowOneEdit = findLine(lines, "automate 12 (seq0) 0.0136719", firstEdit);
    const size_t patternChange = findLine(lines, "automate 0 (pat.sel)");
    ASSERT_LT(firstEdit, lines.size()) << result.out;
    ASSERT_LT(rowOneEdit, lines.size()) << result.out;
    ASSERT_LT(patternChange, lines.size()) << result.out;

    EXPECT_EQ(countLines(lines, "note-on", 0, firstEdit), 0u) << "an empty pattern plays nothing";
    EXPECT_GT(countLines(lines, "note-on 60 ", firstEdit, rowOneEdit), 4u) << result.out;
    EXPECT_EQ(countLines(lines, "note-on 64 ", 0, rowOneEdit), 0u) << result.out;
    EXPECT_GT(countLines(lines, "note-on 64 ", rowOneEdit, patternChange), 4u) << result.out;
    // The switch happens at the next block: at most a note already under way.
    EXPECT_LE(countLines(lines, "note-on", patternChange, lines.size()), 2u) << result.out;

    // The grid shows the new, empty pattern.
    const int painted = cellBrightness(dir.file("first.png"), 3, 0);
    const int empty = cellBrightness(dir.file("second.png"), 3, 0);
    ASSERT_GT(painted, 0);
    ASSERT_GT(empty, 0);
    EXPECT_GT(painted, empty + 12 * 12 * 3 * 10);
}

// Every start of a host draws other random patterns: two wisp-host runs that
// choose "Random dense" from the grid's menu send different masks.
TEST(EditorCommand, TwoSessionsDrawDifferentRandomPatterns) {
    SKIP_WITHOUT_MODULE(kWispArpModule);
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    TempDir dir;
    const std::string script = dir.file("steps.txt");
    std::ofstream(script) << "idle 10\n"
                             "move 26 146\n"  // the grid's menu button
                             "click left\n"
                             "idle 20\n"
                             "key e\n"  // "Random d&ense"
                             "idle 20\n";
    auto drawnMasks = [&] {
        const auto result = runWispHost({"editor", kWispArpModule, "--script", script});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        std::vector<std::string> masks;
        for (const std::string& line : linesOf(result.out))
            if (line.rfind("automate ", 0) == 0 &&
                (line.find(" (seq") != std::string::npos || line.find(" (tie") != std::string::npos))
                masks.push_back(line);
        return masks;
    };
    const std::vector<std::string> first = drawnMasks(), second = drawnMasks();
    EXPECT_EQ(first.size(), 64u) << "a tie and a note mask for each of the 32 steps";
    EXPECT_EQ(second.size(), 64u);
    EXPECT_NE(first, second);
}

TEST(EditorCommand, RefusesAModuleWithoutAnEditor) {
    constexpr const char* kBitcrush = "/usr/lib/vst/MaBitcrush-vst.so";  // DPF's, without a user interface
    SKIP_WITHOUT_MODULE(kBitcrush);
    const auto result = runWispHost({"editor", kBitcrush, "--screenshot", "/dev/null"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("has no editor"), std::string::npos) << result.err;
}

// The script and the held notes are read before any module is loaded, so a
// mistake in them is reported as such, whatever the module.
TEST(EditorCommand, AMistakenOptionIsReportedBeforeTheModuleIsLoaded) {
    TempDir dir;
    const std::string missingModule = dir.file("missing.so");
    const struct {
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {{"--hold", "C4,H9"}, "'H9' is no note (C4, F#3 or 0 to 127)"},
        {{"--hold", "128"}, "'128' is no note (C4, F#3 or 0 to 127)"},
        {{"--script", dir.file("absent.txt")}, "cannot read script " + dir.file("absent.txt")},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"editor", missingModule};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto result = runWispHost(args);
        EXPECT_EQ(result.exitCode, 1) << c.message;
        EXPECT_EQ(result.err, "wisp-host: error: " + c.message + "\n");
    }
    const auto loaded = runWispHost({"editor", missingModule, "--hold", "60"});
    EXPECT_EQ(loaded.exitCode, 1);
    EXPECT_NE(loaded.err.find(missingModule), std::string::npos) << "good options reach the module: " << loaded.err;
}
