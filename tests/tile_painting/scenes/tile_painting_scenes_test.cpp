/*
 * Runs the real tile-painting scenes and mode data from the generated asset tree. The data tests
 * load each mode and hold its pictures to rules on size, palette and subject. The scene tests load
 * a scene by name, step time and act through the live managers, from the first tile to the next
 * picture. All of them depend on SetUp having pointed the resources at the assets and registered
 * the scenes.
 */
#include "tile_painting/scenes/tile_painting_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app_shell/analytics/time_controller.h"
#include "app_shell/scenes/parents_scenes.h"
#include "platform/core/scene.h"
#include "platform/services/json_resources.h"
#include "platform/test_support.h"
#include "tile_painting/pixel_selection_menu.h"
#include "tile_painting/scenes/tile_modes.h"
#include "tile_painting/tile_painting_fixture.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

// With the generated asset tree: the real mode data and scenes.
class TilePaintingScenesTest : public TilePaintingTest {
  protected:
    // Without the assets the test is skipped: the test body does not run, but TearDown still does.
    void SetUp() override {
        const fs::path root = ZV_TEST_ASSET_DIR;
        if (!fs::is_regular_file(root / "Games/TilePainting/Modes/Pixels16.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        RegisterTilePaintingScenes();
        // This scene gets an empty builder, so its name is known without building the real menu.
        zv::SceneManager::Register("GamesMenu", [] {});
    }
    void TearDown() override {
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
    }
};

TEST_F(TilePaintingScenesTest, EveryModeHasADozenPicturesAChildCanPaint) {
    for (const char* scene : {PIXELS_SMALL_SCENE, PIXELS_BIG_SCENE}) {
        SCOPED_TRACE(scene);
        // The capture starts before the mode is loaded, so messages from loading the mode and from
        // loading its pictures both count.
        zv::test::LogCapture log;
        auto mode = zv::Resources::Load<TileMode>(TileModePath(scene));
        ASSERT_TRUE(mode);
        EXPECT_GE(mode->setup.Rows(), 16);
        auto pictures = LoadModePictures(*mode);
        // The streamed text is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        ASSERT_EQ(pictures.size(), mode->pictures.size());
        EXPECT_GE(pictures.size(), 12u);
        std::set<std::string> names;
        for (const auto& p : pictures) {
            SCOPED_TRACE(p->name);
            // insert().second is false for a name already in the set. Two pictures sharing a name
            // would share one saved file.
            EXPECT_TRUE(names.insert(p->name).second) << "names are the saved files' names";
            std::size_t colours = p->GetColors().size();
            EXPECT_GE(colours, 3u);
            EXPECT_LE(colours, 8u);
            EXPECT_EQ(p->GetColors()[0], zv::Color::FromHex("#fff8ec")) << "0 is the blank";
            // A set keeps each index once, so a palette of four passes only if the grid uses four
            // different values, blank included.
            std::set<int> used(p->_dataPicture.begin(), p->_dataPicture.end());
            EXPECT_EQ(used.size(), colours) << "every colour offered is needed";
        }
    }
}

TEST_F(TilePaintingScenesTest, TheBigBoardOpensWithADozenSubjectsTheSmallBoardHasNot) {
    auto small = zv::Resources::Load<TileMode>(TileModePath(PIXELS_SMALL_SCENE));
    auto big = zv::Resources::Load<TileMode>(TileModePath(PIXELS_BIG_SCENE));
    ASSERT_TRUE(small && big);
    std::set<std::string> smallSubjects;
    // Only the last part of each path is compared, so the same subject is found even when the two
    // modes keep it in different folders.
    for (const auto& path : small->pictures)
        smallSubjects.insert(fs::path(path).filename().string());
    ASSERT_GE(big->pictures.size(), 12u);
    // Only the first twelve are checked; later pictures may repeat a subject. The size check above
    // keeps the indexing in range.
    for (std::size_t i = 0; i < 12; ++i) {
        std::string subject = fs::path(big->pictures[i]).filename().string();
        EXPECT_EQ(smallSubjects.count(subject), 0u) << subject << " is a 16 x 16 picture too";
    }
}

TEST_F(TilePaintingScenesTest, EachPaintingSceneIsWonTileByTileAndGoesOn) {
    for (const char* scene : {PIXELS_SMALL_SCENE, PIXELS_BIG_SCENE}) {
        SCOPED_TRACE(scene);
        world.LoadNow(scene);
        StepSeconds(0.5f);
        TimeController* timer = zv::FindObjectOfType<TimeController>();
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->GameName, "Tile painting");
        EXPECT_TRUE(PlayTimeNameId(timer->GameName).has_value());
        BoardManager* board = BoardManager::Instance.get();
        ASSERT_NE(board, nullptr);
        const PictureData* first = board->currentPicture();
        ASSERT_NE(first, nullptr);
        // The name is copied, as the comparison below comes after the picture has changed.
        std::string firstName = first->name;
        ColorManager* colours = ColorManager::Instance.get();
        for (int i = 0; i < board->board.TotalTiles(); ++i) {
            // Painting uses the colour manager's current colour, so each tile's wanted index is
            // selected first, 0 for blank tiles included.
            colours->SelectColorIndex(
                board->board.Tiles()[static_cast<std::size_t>(i)].IndexCorrectColor());
            board->TryToPaintTile(i);
        }
        EXPECT_TRUE(board->board.CheckIfCompleteAll());
        // The board is complete at once, but the panel waits for its delay; 0.2 s more gives a
        // margin.
        StepSeconds(PaintTilesManager::WIN_PANEL_DELAY + 0.2f);
        auto* panel = PaintTilesManager::Instance->_congratulations.get();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->gameObject()->activeSelf());
        panel->CloseWindows();
        StepSeconds(0.5f);
        EXPECT_EQ(zv::SceneManager::ActiveSceneName(), scene) << "the game goes on";
        EXPECT_NE(board->currentPicture()->name, firstName);
        // The new picture's board starts with 0 as the current colour of each tile.
        EXPECT_EQ(board->board.GetPictureToSave(),
                  std::vector<int>(static_cast<std::size_t>(board->board.TotalTiles()), 0));
    }
}

TEST_F(TilePaintingScenesTest, AStillPaintingSceneAsksForNoFrames) {
    // Set before the load, because the count is read when the visit starts.
    zv::PlayerPrefs::SetInt("TutorialPixels1", 2);  // the tutorial hand has been seen
    world.LoadNow(PIXELS_SMALL_SCENE);
    StepSeconds(3.f);
    // A positive wait means that the loop may rest; 0 means that a frame is due now. Three seconds
    // let the opening movements end first.
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.f);
    BoardManager::Instance->TryToPaintTile(0);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f) << "a painted tile is drawn, and pops";
    StepSeconds(0.5f);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.f);
}

TEST_F(TilePaintingScenesTest, TheModeMenuOffersBothModes) {
    world.LoadNow(PIXELS_MENU_SCENE);
    Step();
    PixelSelectionMenu* menu = zv::FindObjectOfType<PixelSelectionMenu>();
    ASSERT_NE(menu, nullptr);
    // The order counts, as a button opens the scene at its own index.
    EXPECT_EQ(menu->modeScenes, (std::vector<std::string>{PIXELS_SMALL_SCENE, PIXELS_BIG_SCENE}));
    ASSERT_EQ(menu->modeButtons.size(), 2u);
    for (const auto& b : menu->modeButtons) EXPECT_TRUE(b);
}

}  // namespace
}  // namespace zorvani::testing
