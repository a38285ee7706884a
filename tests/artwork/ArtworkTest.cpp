/*
 * Checks each committed artwork against a table of expected size and alpha rule: each must read as
 * 8-bit, non-interlaced RGBA of that size and hold premultiplied colour. When the build defines
 * WISP_ARTGEN_EXE, a second suite runs that generator once into a temporary folder and requires
 * each committed file's pixels to equal what it draws. Both suites run over the same table, named
 * by file stem.
 */
#include "ArtworkFiles.h"
#include "PngReader.h"

#include <gtest/gtest.h>

#include <png.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace {

// What each picture may hold besides plain premultiplied colour.
enum class Alpha {
    Opaque,            // every pixel fully opaque
    ColourWithinAlpha, // no colour channel above alpha
    AddsLight,         // may hold colour above alpha: light added under premultiplied "over"
};

struct Artwork {
    const char* file;
    std::uint32_t width;
    std::uint32_t height;
    Alpha alpha;
};

// gtest prints each parameter as its file name alone.
void PrintTo(const Artwork& artwork, std::ostream* os) {
    *os << artwork.file;
}

constexpr Artwork artworks[] = {
    {"texture.png", 398, 164, Alpha::Opaque},
    {"commonTextures.png", 256, 256, Alpha::AddsLight},
    {"oldKnobs.png", 321, 480, Alpha::ColourWithinAlpha},
    {"pattern.png", 128, 128, Alpha::AddsLight},
};

// The name is the file name up to its first dot; "texture.png" gives "texture".
std::string testName(const testing::TestParamInfo<Artwork>& info) {
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
}

class ArtworkTest : public testing::TestWithParam<Artwork> {};

TEST_P(ArtworkTest, IsAnEightBitRgbaPngOfItsSize) {
    const Artwork& artwork = GetParam();
    std::optional<PngImage> image = readPng(committedArtwork(artwork.file));
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, artwork.width);
    EXPECT_EQ(image->height, artwork.height);
    EXPECT_EQ(image->colourType, PNG_COLOR_TYPE_RGB_ALPHA);
    EXPECT_EQ(image->bitDepth, 8);
    EXPECT_EQ(image->interlace, PNG_INTERLACE_NONE);
}

TEST_P(ArtworkTest, StoresPremultipliedColour) {
    const Artwork& artwork = GetParam();
    std::optional<PngImage> image = readPng(committedArtwork(artwork.file));
    ASSERT_TRUE(image.has_value());
    ASSERT_FALSE(image->rgba.empty());
    int transparentWithColour = 0;
    int notOpaque = 0;
    int colourAboveAlpha = 0;
    int visible = 0;
    for (std::uint32_t y = 0; y < image->height; ++y) {
        for (std::uint32_t x = 0; x < image->width; ++x) {
            const std::uint8_t* p = image->at(x, y);
            // In premultiplied colour a fully transparent pixel must be black, for every alpha
            // rule; the counts feed the per-rule checks below.
            bool coloured = p[0] != 0 || p[1] != 0 || p[2] != 0;
            transparentWithColour += p[3] == 0 && coloured;
            notOpaque += p[3] != 255;
            colourAboveAlpha += p[0] > p[3] || p[1] > p[3] || p[2] > p[3];
            visible += p[3] != 0;
        }
    }
    EXPECT_EQ(transparentWithColour, 0);
    EXPECT_GT(visible, 0);
    // Opaque requires every alpha to be 255, ColourWithinAlpha requires no channel above alpha,
    // and AddsLight checks neither.
    if (artwork.alpha == Alpha::Opaque) {
        EXPECT_EQ(notOpaque, 0);
    }
    if (artwork.alpha == Alpha::ColourWithinAlpha) {
        EXPECT_EQ(colourAboveAlpha, 0);
    }
}

#ifdef WISP_ARTGEN_EXE

// Runs the generator once into a fresh folder; the committed files must be
// exactly what it draws.
class GeneratedArtworkTest : public testing::TestWithParam<Artwork> {
protected:
    // mkdtemp replaces the XXXXXX with a unique name and creates the folder. If that fails,
    // generated_ stays false and every test fails its first assertion.
    static void SetUpTestSuite() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wisp-artgen-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            return;
        }
        outputDir_ = pattern;
        pid_t child = fork();
        if (child == 0) {
            execl(WISP_ARTGEN_EXE, WISP_ARTGEN_EXE, outputDir_.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails; exit code 127 makes the parent's check fail.
            _exit(127);
        }
        int status = 0;
        // True only when the fork succeeded, the child was reaped, and the generator exited
        // normally with status 0.
        generated_ = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                     WEXITSTATUS(status) == 0;
    }

    static void TearDownTestSuite() {
        // Nothing is removed when the temporary folder was never made.
        if (!outputDir_.empty()) {
            std::filesystem::remove_all(outputDir_);
        }
    }

    static inline std::filesystem::path outputDir_;
    static inline bool generated_ = false;
};

TEST_P(GeneratedArtworkTest, CommittedFileIsWhatArtgenDraws) {
    ASSERT_TRUE(generated_);
    std::optional<PngImage> committed = readPng(committedArtwork(GetParam().file));
    std::optional<PngImage> drawn = readPng(outputDir_ / GetParam().file);
    ASSERT_TRUE(committed.has_value());
    ASSERT_TRUE(drawn.has_value());
    EXPECT_EQ(drawn->width, committed->width);
    EXPECT_EQ(drawn->height, committed->height);
    EXPECT_EQ(drawn->colourType, committed->colourType);
    EXPECT_FALSE(drawn->rgba.empty());
    // Pixel bytes must match exactly, not just the sizes.
    EXPECT_TRUE(drawn->rgba == committed->rgba) << "run artgen into resources/ and commit its output";
}

INSTANTIATE_TEST_SUITE_P(Artwork, GeneratedArtworkTest, testing::ValuesIn(artworks), testName);

#endif

INSTANTIATE_TEST_SUITE_P(Artwork, ArtworkTest, testing::ValuesIn(artworks), testName);

} // namespace
