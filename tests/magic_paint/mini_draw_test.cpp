/*
 * Checks that LoadPlayableMiniDraws drops pictures without a data file and yields an empty list
 * for JSON of the wrong shape.
 */
#include "magic_paint/mini_draw.h"

#include <gtest/gtest.h>

#include "picture_assets.h"
#include "platform/test_support.h"

namespace zorvani::testing {
namespace {

TEST(MiniDrawListTest, TheSelectionOffersOnlyPicturesThatHaveAnAsset) {
    PictureAssets assets;
    assets.Picture(1);
    assets.Picture(2);
    assets.Png("M", 5);
    // Ids 2, 8, 1 are not in numerical order and only 8 lacks a data file, so the result 2, 1 also
    // shows that the list's order is kept.
    assets.Write("List",
                 R"({"pictures": [{"id": 2, "sprite": "Pics/M"}, {"id": 8, "sprite": "Pics/M"},
                                          {"id": 1, "sprite": "Pics/M"}]})");
    zv::test::LogCapture log;
    std::vector<std::shared_ptr<const MiniDraw>> minis = LoadPlayableMiniDraws("List");
    ASSERT_EQ(minis.size(), 2u);
    EXPECT_EQ(minis[0]->ID(), 2);
    EXPECT_EQ(minis[1]->ID(), 1);
    EXPECT_TRUE(log.Contains("picture 8 has no asset, left out of the selection"));
    // Here "pictures" is an object instead of an array.
    assets.Write("Broken", R"({"pictures": {"id": 1}})");
    EXPECT_TRUE(LoadPlayableMiniDraws("Broken").empty());
}

}  // namespace
}  // namespace zorvani::testing
