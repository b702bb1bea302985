// Checks the drawing studio's pictures as the game uses them: every stamp set names pictures
// that exist at the stamp size, and stamps keep a clear margin so they sit on any drawing.
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "asset_test_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path ASSETS = ZV_TEST_ASSET_DIR;
const char* const STAMP_THEMES[] = {"Drawing", "Sea", "Room", "Farm", "Beach"};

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

}  // namespace
