// Checks the drawing studio's stroke textures: sizes, white premultiplied pixels, a seamless
// join where u wraps, a stroke that fades at its sides, and output that is the same every run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ostream>

#include "asset_test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path STROKES = fs::path(ZV_TEST_ASSET_DIR) / "Games" / "Drawing" / "Strokes";

struct StrokeCase {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    bool frayed;  // a textured line (not a smooth neon band)
};

const StrokeCase CASES[] = {
    {"Crayon", 256, 64, true},   {"Pencil", 256, 64, true},   {"Brush", 256, 64, true},
    {"NeonGlow", 64, 64, false}, {"NeonCore", 64, 64, false},
};

void PrintTo(const StrokeCase& c, std::ostream* out) {
    *out << c.name;
}

int Alpha(const zvtest::Image& image, std::uint32_t x, std::uint32_t y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// Mean alpha step between column `a` and column `b`.
double ColumnStep(const zvtest::Image& image, std::uint32_t a, std::uint32_t b) {
    double sum = 0.0;
    for (std::uint32_t y = 0; y < image.height; ++y)
        sum += std::abs(Alpha(image, a, y) - Alpha(image, b, y));
    return sum / image.height;
}

double RowMean(const zvtest::Image& image, std::uint32_t y) {
    double sum = 0.0;
    for (std::uint32_t x = 0; x < image.width; ++x) sum += Alpha(image, x, y);
    return sum / image.width;
}

class StrokeTexture : public ::testing::TestWithParam<StrokeCase> {};

TEST_P(StrokeTexture, IsWhiteWithTheLookInItsAlpha) {
    const StrokeCase& c = GetParam();
    const auto image = zvtest::ReadPng(STROKES / (std::string(c.name) + ".png"));
    ASSERT_TRUE(image) << "missing or unreadable";
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    // Premultiplied white: every colour channel equals its alpha.
    std::size_t off = 0;
    for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4)
        for (std::size_t k = 0; k < 3; ++k) off += image->rgba[i + k] != image->rgba[i + 3];
    EXPECT_EQ(off, 0U);
}

TEST_P(StrokeTexture, JoinsSeamlesslyWhereItRepeatsAlongTheStroke) {
    const StrokeCase& c = GetParam();
    const auto image = zvtest::ReadPng(STROKES / (std::string(c.name) + ".png"));
    ASSERT_TRUE(image);
    double typical = 0.0;
    for (std::uint32_t x = 0; x + 1 < image->width; ++x) typical += ColumnStep(*image, x, x + 1);
    typical /= image->width - 1;
    // The wrap from the last column to the first is no bigger a step than any other.
    EXPECT_LE(ColumnStep(*image, image->width - 1, 0), 2.0 * typical + 1.0);
}

TEST_P(StrokeTexture, IsSolidInTheMiddleAndFadesAtBothSides) {
    const StrokeCase& c = GetParam();
    const auto image = zvtest::ReadPng(STROKES / (std::string(c.name) + ".png"));
    ASSERT_TRUE(image);
    const double middle = RowMean(*image, image->height / 2);
    EXPECT_GT(middle, 120.0);
    EXPECT_LT(RowMean(*image, 0), 0.1 * middle);
    EXPECT_LT(RowMean(*image, image->height - 1), 0.1 * middle);
    if (c.frayed) {
        // Grain or streaks: the middle third of the width is not one flat value.
        int low = 255, high = 0;
        for (std::uint32_t y = image->height / 3; y < image->height * 2 / 3; ++y) {
            for (std::uint32_t x = 0; x < image->width; ++x) {
                low = std::min(low, Alpha(*image, x, y));
                high = std::max(high, Alpha(*image, x, y));
            }
        }
        EXPECT_GT(high - low, 20);
    }
}

INSTANTIATE_TEST_SUITE_P(AssetTree, StrokeTexture, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AssetTree, StrokeTexturesAreTheSameOnEveryRun) {
    zvtest::TempDir dir;
    const auto run =
        zvtest::RunProgram({ZV_TEST_STROKE_TEXTURES, "--out-dir", dir.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const StrokeCase& c : CASES) {
        const std::string file = std::string(c.name) + ".png";
        EXPECT_EQ(zvtest::ReadText(dir.Path() / file), zvtest::ReadText(STROKES / file)) << file;
    }
}

TEST(AssetTree, StrokeTexturesWithoutAnOutputFolderFailWithAPlainLine) {
    const auto run = zvtest::RunProgram({ZV_TEST_STROKE_TEXTURES});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("stroke_textures: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("out-dir"), std::string::npos) << run.output;
}

}  // namespace
