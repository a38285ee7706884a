#include "ArtworkFiles.h"
#include "PngReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct Region {
    const char* file;
    const char* name;
    std::uint32_t u;
    std::uint32_t v;
    std::uint32_t width;
    std::uint32_t height;
};

void PrintTo(const Region& region, std::ostream* os) {
    *os << region.file << ' ' << region.name;
}

std::string regionName(const testing::TestParamInfo<Region>& info) {
    return info.param.name;
}

// The places the editor draws from.
constexpr Region regions[] = {
    {"pattern.png", "EmptyCell", 0, 0, 16, 16},
    {"pattern.png", "SetCell", 0, 16, 16, 16},
    {"pattern.png", "EmptyCellCurrentStep", 16, 0, 16, 16},
    {"pattern.png", "SetCellCurrentStep", 16, 16, 16, 16},
    {"pattern.png", "GridOverlay", 0, 32, 16, 16},
    {"pattern.png", "LengthBar", 16, 32, 16, 16},
    {"pattern.png", "OuterFrame", 32, 16, 16, 16},
    {"pattern.png", "VelocityBackground", 32, 32, 16, 16},
    {"pattern.png", "VelocityBar", 48, 32, 16, 16},
    {"pattern.png", "TieConnector", 8, 48, 8, 16},
    {"pattern.png", "TieConnectorCurrentStep", 24, 48, 8, 16},
    {"pattern.png", "MenuButton", 32, 0, 32, 16},
    {"commonTextures.png", "KnobPlate", 0, 0, 80, 80},
    {"commonTextures.png", "Logo", 102, 50, 90, 30},
};

class AtlasRegionTest : public testing::TestWithParam<Region> {};

TEST_P(AtlasRegionTest, HoldsArtwork) {
    const Region& region = GetParam();
    std::optional<PngImage> image = readPng(committedArtwork(region.file));
    ASSERT_TRUE(image.has_value());
    ASSERT_FALSE(image->rgba.empty());
    int drawn = 0;
    for (std::uint32_t y = region.v; y < region.v + region.height; ++y) {
        for (std::uint32_t x = region.u; x < region.u + region.width; ++x) {
            const std::uint8_t* p = image->at(x, y);
            drawn += p[0] != 0 || p[1] != 0 || p[2] != 0 || p[3] != 0;
        }
    }
    EXPECT_GE(drawn, 8);
}

INSTANTIATE_TEST_SUITE_P(Artwork, AtlasRegionTest, testing::ValuesIn(regions), regionName);

bool samePixel(const PngImage& image, std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
               std::uint32_t y1) {
    const std::uint8_t* a = image.at(x0, y0);
    const std::uint8_t* b = image.at(x1, y1);
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

class PatternAtlasTest : public testing::Test {
protected:
    void SetUp() override {
        std::optional<PngImage> read = readPng(committedArtwork("pattern.png"));
        ASSERT_TRUE(read.has_value());
        ASSERT_FALSE(read->rgba.empty());
        atlas_ = *read;
    }

    PngImage atlas_;
};

// A nine-slice whose source has no middle texels samples between the two
// centre lines when it stretches; equal lines give one even colour.
TEST_F(PatternAtlasTest, StretchedNineSliceEdgesAreEven) {
    struct Slice {
        std::uint32_t u, v;
        bool acrossColumns;
        bool acrossRows;
    };
    constexpr Slice slices[] = {
        {32, 16, true, true},  // outer frame, borders 8 all round
        {16, 32, true, false}, // length bar, left and right borders 8
        {32, 32, false, true}, // velocity background, top and bottom borders 8
    };
    for (const Slice& s : slices) {
        for (std::uint32_t i = 0; i < 16; ++i) {
            if (s.acrossColumns) {
                EXPECT_TRUE(samePixel(atlas_, s.u + 7, s.v + i, s.u + 8, s.v + i))
                    << "region " << s.u << ',' << s.v << " row " << i;
            }
            if (s.acrossRows) {
                EXPECT_TRUE(samePixel(atlas_, s.u + i, s.v + 7, s.u + i, s.v + 8))
                    << "region " << s.u << ',' << s.v << " column " << i;
            }
        }
    }
}

// Tie connectors run from x 12 to 20 of a column, over the edges of both
// cells; the cells leave their outer columns clear, so the connector shows
// against the dark gap between them.
TEST_F(PatternAtlasTest, TieConnectorsShowBetweenCells) {
    constexpr std::uint32_t cellOrigins[][2] = {{0, 0}, {0, 16}, {16, 0}, {16, 16}};
    constexpr std::uint32_t connectorOrigins[] = {8, 24};
    int connectorRows = 0;
    for (std::uint32_t row = 0; row < 16; ++row) {
        bool opaque = true;
        for (std::uint32_t u : connectorOrigins) {
            // Columns 3 and 4 of the connector fall on a cell's last and the next cell's first column.
            opaque = opaque && atlas_.at(u + 3, 48 + row)[3] == 255 && atlas_.at(u + 4, 48 + row)[3] == 255;
        }
        if (!opaque) {
            continue;
        }
        ++connectorRows;
        for (const auto& cell : cellOrigins) {
            EXPECT_LT(atlas_.at(cell[0] + 15, cell[1] + row)[3], 32) << "row " << row;
            EXPECT_LT(atlas_.at(cell[0], cell[1] + row)[3], 32) << "row " << row;
        }
    }
    EXPECT_GE(connectorRows, 4);
}

// The logo is drawn modulated by the theme colour, so it holds no hue of its own.
TEST(CommonTexturesTest, LogoIsNeutralForTheThemeColour) {
    std::optional<PngImage> image = readPng(committedArtwork("commonTextures.png"));
    ASSERT_TRUE(image.has_value());
    ASSERT_FALSE(image->rgba.empty());
    int lit = 0;
    for (std::uint32_t y = 50; y < 80; ++y) {
        for (std::uint32_t x = 102; x < 192; ++x) {
            const std::uint8_t* p = image->at(x, y);
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << x << ',' << y;
            lit += p[0] > 128;
        }
    }
    EXPECT_GE(lit, 40);
}

} // namespace
