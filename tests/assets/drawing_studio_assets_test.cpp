// Checks the drawing studio's pictures as the game uses them: every stamp set names pictures
// that exist at the stamp size, stamps keep a clear margin so they sit on any drawing, painting
// pages are ink lines over transparency, and every category has its card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "asset_test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = ZV_TEST_ASSET_DIR;
const char* const STAMP_THEMES[] = {"Drawing", "Sea", "Room", "Farm", "Beach"};
const char* const PAGE_CATEGORIES[] = {"Animals",  "Circus",     "Sports",    "Halloween",
                                       "Toys",     "Monsters",   "Christmas", "Numbers",
                                       "Princess", "Vegetables", "Fruits",    "Vehicles"};
// The ink colour, #2e2346: the only colour a painting page may show.
constexpr int INK[3] = {0x2e, 0x23, 0x46};

std::size_t Alpha(const zvtest::Image& image, std::uint32_t x, std::uint32_t y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

TEST(AssetTree, EveryStampSetNamesADozenDistinctStampPictures) {
    for (const char* theme : STAMP_THEMES) {
        SCOPED_TRACE(theme);
        const fs::path setPath =
            ASSETS / "Games" / "Drawing" / "Stamps" / (std::string(theme) + "_Stamps.json");
        const auto set = nlohmann::json::parse(zvtest::ReadText(setPath), nullptr, false);
        ASSERT_TRUE(set.is_object() && set.contains("_sprites") && set["_sprites"].is_array())
            << setPath;
        EXPECT_GE(set["_sprites"].size(), 12U);
        std::set<std::string> seen;
        for (const auto& sprite : set["_sprites"]) {
            ASSERT_TRUE(sprite.is_string());
            const std::string path = sprite.get<std::string>();
            EXPECT_TRUE(seen.insert(path).second) << path << " twice";
            const auto image = zvtest::ReadPng(ASSETS / (path + ".png"));
            ASSERT_TRUE(image) << path << ".png missing";
            EXPECT_EQ(image->width, 424U) << path;
            EXPECT_EQ(image->height, 424U) << path;
        }
    }
}

// A stamp shows at 90 to 212 units; a picture that touches its edge looks cut off.
TEST(AssetTree, StampsLeaveTheirEdgesClear) {
    for (const char* theme : STAMP_THEMES) {
        const fs::path folder = ASSETS / "Games" / "Drawing" / "Stamps" / theme;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            const auto image = zvtest::ReadPng(entry.path());
            ASSERT_TRUE(image);
            std::size_t edge = 0;
            for (std::uint32_t i = 0; i < image->width; ++i) {
                edge += Alpha(*image, i, 0) + Alpha(*image, i, image->height - 1);
                edge += Alpha(*image, 0, i) + Alpha(*image, image->width - 1, i);
            }
            EXPECT_EQ(edge, 0U) << "ink on the border";
        }
    }
}

// The game draws a page over the child's strokes, so anything but ink would hide the colouring.
TEST(AssetTree, PaintingPagesAreInkLinesOverTransparency) {
    for (const char* category : PAGE_CATEGORIES) {
        for (int n = 1; n <= 6; ++n) {
            const std::string name = std::string(category) + std::to_string(n);
            SCOPED_TRACE(name);
            const auto image = zvtest::ReadPng(ASSETS / "Games" / "Drawing" / "Pages" / category /
                                               (name + ".png"));
            ASSERT_TRUE(image) << "missing";
            EXPECT_EQ(image->width, 2000U);
            EXPECT_EQ(image->height, 1200U);
            std::size_t clear = 0;
            std::size_t offColour = 0;
            for (std::size_t i = 0; i + 3 < image->rgba.size(); i += 4) {
                const int alpha = image->rgba[i + 3];
                clear += alpha == 0 ? 1 : 0;
                // Premultiplied: each channel is the ink's channel scaled by the alpha.
                for (std::size_t k = 0; k < 3; ++k) {
                    const int expected = (INK[k] * alpha + 127) / 255;
                    offColour += std::abs(image->rgba[i + k] - expected) > 2 ? 1 : 0;
                }
            }
            const std::size_t pixels = image->rgba.size() / 4;
            EXPECT_EQ(offColour, 0U) << "a colour other than ink";
            EXPECT_GT(clear, pixels * 3 / 4) << "too little left to colour in";
            EXPECT_LT(clear, pixels * 97 / 100) << "hardly any lines";
        }
    }
}

TEST(AssetTree, EveryDrawingCategoryHasItsCard) {
    std::vector<std::string> categories(std::begin(PAGE_CATEGORIES), std::end(PAGE_CATEGORIES));
    categories.insert(categories.end(), {"Free", "Decoring", "Neon"});
    for (const std::string& category : categories) {
        const auto image =
            zvtest::ReadPng(ASSETS / "Games" / "Drawing" / "Categories" / (category + ".png"));
        ASSERT_TRUE(image) << category;
        EXPECT_EQ(image->width, 520U) << category;
        EXPECT_EQ(image->height, 520U) << category;
    }
}

}  // namespace
