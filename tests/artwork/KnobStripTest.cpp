/*
 * Checks a committed knob-animation strip image. SetUp decodes it, requires its exact size and
 * 8-bit RGBA layout, and derives a background frame pixel by pixel. The two tests then compare
 * frames with each other and with that background. Frames are 40-pixel squares laid eight to a
 * row, so 96 frames fill 12 rows of 320 by 480 pixels, and one extra column makes the width 321.
 * Both helpers find a frame's square the same way and read pixels through PngImage::at.
 */
#include "ArtworkFiles.h"
#include "PngReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t frameSize = 40;
constexpr std::uint32_t framesPerRow = 8;
constexpr std::uint32_t frameCount = 96;

// Frame f sits in column f % 8 and row f / 8, so frame 13 starts at (200, 40). memcpy copies the
// pixel's four RGBA bytes into a word in memory order, without an aligned or type-punned read.
std::uint32_t word(const PngImage& strip, std::uint32_t frame, std::uint32_t x, std::uint32_t y) {
    const std::uint8_t* p =
        strip.at((frame % framesPerRow) * frameSize + x, (frame / framesPerRow) * frameSize + y);
    std::uint32_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

int difference(const PngImage& strip, std::uint32_t frame, std::uint32_t x, std::uint32_t y,
               std::uint32_t base) {
    const std::uint8_t* p =
        strip.at((frame % framesPerRow) * frameSize + x, (frame / framesPerRow) * frameSize + y);
    // The base word is read as bytes in the same memory order word() copied them in, so channel c
    // pairs with channel c of the pixel. The sum runs from 0 to 1020.
    const auto* b = reinterpret_cast<const std::uint8_t*>(&base);
    int sum = 0;
    for (int c = 0; c < 4; ++c) {
        sum += std::abs(static_cast<int>(p[c]) - static_cast<int>(b[c]));
    }
    return sum;
}

class KnobStripTest : public testing::Test {
protected:
    void SetUp() override {
        std::optional<PngImage> read = readPng(committedArtwork("oldKnobs.png"));
        ASSERT_TRUE(read.has_value());
        ASSERT_EQ(read->width, 321u);
        ASSERT_EQ(read->height, 480u);
        // readPng leaves rgba empty unless the file is 8-bit RGBA, so this also checks the format.
        ASSERT_FALSE(read->rgba.empty());
        strip_ = *read;
        // The cap as it looks wherever the pointer is not: each pixel's most common value.
        background_.resize(frameSize * frameSize);
        for (std::uint32_t y = 0; y < frameSize; ++y) {
            for (std::uint32_t x = 0; x < frameSize; ++x) {
                // The map is ordered by word value, and only a strictly larger count replaces the
                // current pick, so a tie goes to the smallest word.
                std::map<std::uint32_t, int> counts;
                for (std::uint32_t f = 0; f < frameCount; ++f) {
                    ++counts[word(strip_, f, x, y)];
                }
                auto most = counts.begin();
                for (auto it = counts.begin(); it != counts.end(); ++it) {
                    if (it->second > most->second) {
                        most = it;
                    }
                }
                background_[y * frameSize + x] = most->first;
            }
        }
    }

    std::uint32_t background(std::uint32_t x, std::uint32_t y) const {
        return background_[y * frameSize + x];
    }

    PngImage strip_;
    std::vector<std::uint32_t> background_;
};

// Only the pointer moves: every frame differs from the next, the cap outside
// the pointer's reach is the same in every frame, and the spare column stays clear.
TEST_F(KnobStripTest, OnlyThePointerMoves) {
    for (std::uint32_t f = 0; f + 1 < frameCount; ++f) {
        int changed = 0;
        for (std::uint32_t y = 0; y < frameSize; ++y) {
            for (std::uint32_t x = 0; x < frameSize; ++x) {
                changed += word(strip_, f, x, y) != word(strip_, f + 1, x, y);
            }
        }
        EXPECT_GT(changed, 0) << "frames " << f << " and " << f + 1 << " are the same";
    }
    for (std::uint32_t f = 0; f < frameCount; ++f) {
        for (std::uint32_t y = 0; y < frameSize; ++y) {
            for (std::uint32_t x = 0; x < frameSize; ++x) {
                // Distances run from pixel centres to the frame centre (20, 20). The corner pixel
                // (0, 0) lies about 27.6 out and must match the background, while anything within
                // radius 14 may change.
                double dx = x + 0.5 - frameSize / 2.0;
                double dy = y + 0.5 - frameSize / 2.0;
                if (dx * dx + dy * dy > 14.0 * 14.0) {
                    EXPECT_EQ(word(strip_, f, x, y), background(x, y)) << "frame " << f << " at " << x << ',' << y;
                }
            }
        }
    }
    // Column 320 lies to the right of the eighth frame column, and byte 3 is its alpha sample.
    for (std::uint32_t y = 0; y < strip_.height; ++y) {
        EXPECT_EQ(strip_.at(320, y)[3], 0) << "row " << y;
    }
}

// The pointer turns clockwise from -135 degrees (frame 0) to +135 degrees
// (frame 95), measured from straight up, a little further at every frame.
TEST_F(KnobStripTest, PointerSweepsTheRangeClockwise) {
    std::vector<double> angles;
    for (std::uint32_t f = 0; f < frameCount; ++f) {
        double weight = 0;
        double sx = 0;
        double sy = 0;
        for (std::uint32_t y = 0; y < frameSize; ++y) {
            for (std::uint32_t x = 0; x < frameSize; ++x) {
                int d = difference(strip_, f, x, y, background(x, y));
                weight += d;
                // sx and sy add up to the difference-weighted centroid offset, scaled by the total
                // weight.
                sx += d * (x + 0.5 - frameSize / 2.0);
                sy += d * (y + 0.5 - frameSize / 2.0);
            }
        }
        ASSERT_GT(weight, 0) << "frame " << f << " shows no pointer";
        // Image y grows downward, so atan2(sx, -sy) gives 0 for a pointer straight up and +90 for
        // one pointing right, which makes clockwise positive. The weight scale cancels in the
        // ratio.
        angles.push_back(std::atan2(sx, -sy) * 180 / std::numbers::pi);
    }
    EXPECT_NEAR(angles.front(), -135, 5);
    EXPECT_NEAR(angles.back(), 135, 5);
    // The middle frame, 48, is expected at -135 + 270 * 48 / 95, about 1.4 degrees.
    EXPECT_NEAR(angles[frameCount / 2], -135 + 270.0 * (frameCount / 2) / (frameCount - 1), 5);
    for (std::uint32_t f = 0; f + 1 < frameCount; ++f) {
        // atan2 stays within -180..180, so a sweep from -135 to 135 never wraps and a strict rise
        // is meaningful.
        EXPECT_GT(angles[f + 1], angles[f]) << "frame " << f + 1;
    }
}

} // namespace
