/*
 * Checks in-place scaling of textures by nearest pixel and by bilinear mixing. Most sources encode
 * their own coordinates as colours, so the expected values can be worked out from the scale ratio.
 * A random picture is scaled under several thread limits to show that splitting the work does not
 * change the result, and sizes or textures that cannot be scaled must be left alone with a logged
 * message.
 */
#include "pictures/texture_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/random.h"
#include "platform/render/texture.h"
#include "platform/test_support.h"

namespace zorvani::testing {
namespace {

// Pixel (x, y) holds x in red and y in green, so a sampled pixel tells where it came from.
std::unique_ptr<zv::Texture2D> Coordinates(int w, int h) {
    // Coordinates are stored times ten, which fits a byte up to index 25, so w and h may be at
    // most 26.
    auto tex = std::make_unique<zv::Texture2D>(w, h, zv::TextureFormat::RGB24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            tex->SetPixel32(x, y,
                            {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 7, 255});
    return tex;
}

class TextureScalerTest : public ::testing::Test {
  protected:
    // The limit is static and would otherwise carry over from one test into the next.
    ~TextureScalerTest() override { TextureScaler::threadLimit = 0; }
};

TEST_F(TextureScalerTest, NearestPixelTakesTheSourcePixelAtTheTruncatedRatio) {
    auto tex = Coordinates(6, 4);
    TextureScaler::Point(*tex, 4, 2);
    ASSERT_EQ(tex->width(), 4);
    ASSERT_EQ(tex->height(), 2);
    // ratioX = 1.5, ratioY = 2: columns 0, 1, 3, 4 of rows 0 and 2.
    const int columns[] = {0, 1, 3, 4};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            zv::Color32 c = tex->GetPixel32(x, y);
            EXPECT_EQ(c.r, columns[x] * 10) << x << "," << y;
            EXPECT_EQ(c.g, y * 2 * 10) << x << "," << y;
            EXPECT_EQ(c.b, 7);
        }
}

TEST_F(TextureScalerTest, BilinearMixesTheFourNeighboursBetweenSourceCentres) {
    auto tex = Coordinates(5, 3);
    TextureScaler::Bilinear(*tex, 8, 4);
    // ratioX = 4 / 8 and ratioY = 2 / 4: destination (x, y) reads source (x / 2, y / 2), so the
    // channels grow by 5 per destination pixel.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            // Column 7 reads source position 3.5, halfway between 30 and 40, which gives 35. The
            // tolerance of 1 leaves room for rounding.
            zv::Color32 c = tex->GetPixel32(x, y);
            EXPECT_NEAR(c.r, x * 5, 1) << x << "," << y;
            EXPECT_NEAR(c.g, y * 5, 1) << x << "," << y;
        }
}

TEST_F(TextureScalerTest, EveryThreadCountGivesTheSamePixels) {
    // A fixed seed gives the same picture on each run, so a failure can be repeated.
    zv::Random::InitState(11);
    zv::Texture2D source(37, 29);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 37; ++x)
            source.SetPixel32(x, y,
                              {static_cast<uint8_t>(zv::Random::Range(0, 256)),
                               static_cast<uint8_t>(zv::Random::Range(0, 256)),
                               static_cast<uint8_t>(zv::Random::Range(0, 256)),
                               static_cast<uint8_t>(zv::Random::Range(0, 256))});
    for (bool bilinear : {false, true}) {
        std::vector<std::vector<zv::Color32>> results;
        // 64 is more threads than the 17 target rows, and 2, 3 and 16 do not divide those rows
        // evenly.
        for (int threads : {1, 2, 3, 16, 64}) {
            TextureScaler::threadLimit = threads;
            zv::Texture2D tex(37, 29);
            // Scaling overwrites the texture, so each round starts from a new copy of the source.
            tex.SetPixels32(source.GetPixels32());
            TextureScaler::ThreadedScale(tex, 23, 17, bilinear);
            results.push_back(tex.GetPixels32());
        }
        // The single-threaded result, at index 0, is the reference for the others.
        for (std::size_t i = 1; i < results.size(); ++i)
            EXPECT_EQ(results[i], results[0]) << bilinear << " " << i;
    }
}

TEST_F(TextureScalerTest, AOnePixelWideSourceRepeatsItsEdge) {
    auto tex = Coordinates(1, 3);
    // The ratio is (1 - 1) / 4 = 0, so each target column reads source column 0. There is no
    // right-hand neighbour to mix in, and the edge pixel takes its place.
    TextureScaler::Bilinear(*tex, 4, 4);
    ASSERT_EQ(tex->width(), 4);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(tex->GetPixel32(x, 0).r, 0);
}

TEST_F(TextureScalerTest, ImpossibleScalesLeaveTheTextureAsItWas) {
    zv::test::LogCapture log;
    auto tex = Coordinates(4, 4);
    TextureScaler::Point(*tex, 0, 2);
    TextureScaler::Bilinear(*tex, 3, -1);
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->GetPixel32(3, 3).r, 30);
    zv::Texture2D gone(2, 2);
    gone.name = "Uploaded";
    // Once Apply(true) and UploadDone have run, the scaler must refuse this texture although the
    // requested size is valid.
    gone.Apply(true);
    gone.UploadDone();
    TextureScaler::Point(gone, 1, 1);
    EXPECT_EQ(gone.width(), 2);
    // One message for each of the three refused calls.
    EXPECT_EQ(log.lines.size(), 3u);
}

}  // namespace
}  // namespace zorvani::testing
