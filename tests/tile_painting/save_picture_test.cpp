/*
 * Checks where a finished picture is written and what happens when it can't be. Each test first
 * points the application's data folder at a temporary directory, or at nothing. One then plays the
 * whole game to its last tile, while the others call Save on a board built by hand. The file
 * itself, lastSaved and the captured log tell the outcome.
 */
#include "tile_painting/save_picture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/test_support.h"
#include "tile_painting_fixture.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

class SavePictureTest : public TilePaintingTest {
  protected:
    void UseDataFolder(const fs::path& folder) {
        zv::ApplicationConfig config;
        config.persistentDataPath = folder.string();
        zv::Application::Configure(config);
    }
    // The configuration is static, so it is put back to its defaults for the next test.
    void TearDown() override { zv::Application::Configure({}); }
    zv::test::TempDir dir;
};

TEST_F(SavePictureTest, AFinishedPictureLandsInTheDataFolderAsPainted) {
    UseDataFolder(dir.path());
    Build();
    SavePicture* save = game->gameObject()->AddComponent<SavePicture>();
    // The component is added after Build, so the game is handed it here, before the last tile is
    // painted.
    game->_savePicture = save;
    Step();
    // Picture "One" wants red on tiles 0 and 4 and blue on 1 and 5. Red is the starting colour, so
    // only blue has to be picked, and tile 5 completes the picture.
    DragThrough({0});
    DragThrough({4});
    PickColor(2);
    DragThrough({1});
    DragThrough({5});
    const fs::path file = dir / "TilePainting/One.png";
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_EQ(save->lastSaved(), file.string());
    std::shared_ptr<zv::Texture2D> png = zv::Texture2D::FromFile(file);
    ASSERT_TRUE(png);
    ASSERT_EQ(png->width(), 3 * SavePicture::TILE_PIXELS);
    ASSERT_EQ(png->height(), 2 * SavePicture::TILE_PIXELS);
    // Tile 0 (top left) red, tile 5 (bottom right) blue, tile 3 (bottom left) blank paper.
    int t = SavePicture::TILE_PIXELS;
    // Texture rows count from the bottom, so the board's top row is sampled at y = t + t / 2 and
    // its bottom row at t / 2.
    EXPECT_EQ(png->GetPixel32(t / 2, t + t / 2), zv::Color32::From(colors->GetColorByIndex(1)));
    EXPECT_EQ(png->GetPixel32(2 * t + t / 2, t / 2), zv::Color32::From(colors->GetColorByIndex(2)));
    EXPECT_EQ(png->GetPixel32(t / 2, t / 2), zv::Color32::From(zv::Color::FromHex("#fff8ec")));
}

TEST_F(SavePictureTest, AWriteThatFailsIsReportedNotTakenAsDone) {
    // The picture folder's place is taken by a file, so nothing can be written there.
    UseDataFolder(dir.path());
    std::ofstream(dir / "TilePainting") << "in the way";
    Board board;
    board.SetRowsCollums(2, 3);
    board.GetTilesFromArrayInts({1, 2, 0, 0, 1, 2});
    SavePicture* save = zv::GameObject::Create("Save")->AddComponent<SavePicture>();
    zv::test::LogCapture log;
    EXPECT_FALSE(save->Save(*Picture("One", {1, 2, 0, 0, 1, 2}), board));
    EXPECT_TRUE(save->lastSaved().empty());
    EXPECT_TRUE(log.Contains("Tile painting: picture 'One' not saved to "));
}

TEST_F(SavePictureTest, ANameThatIsNoPlainFileNameOrNoDataFolderSavesNothing) {
    Board board;
    board.SetRowsCollums(2, 3);
    board.GetTilesFromArrayInts({1, 2, 0, 0, 1, 2});
    SavePicture* save = zv::GameObject::Create("Save")->AddComponent<SavePicture>();
    zv::test::LogCapture log;
    UseDataFolder(dir.path());
    for (const char* name : {"../Escape", "a/b", "", "dot.name"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(SavePicture::PathFor(name).empty());
        EXPECT_FALSE(save->Save(*Picture(name, {1, 2, 0, 0, 1, 2}), board));
    }
    // Not even the picture subfolder may be left behind by a refused name.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    UseDataFolder({});
    EXPECT_FALSE(save->Save(*Picture("One", {1, 2, 0, 0, 1, 2}), board));
    EXPECT_TRUE(log.Contains("not saved: no place for it"));
}

}  // namespace
}  // namespace zorvani::testing
