/*
 * Runs the free drawing page as it is built from the generated assets, and checks its tools, its
 * buttons and that it comes to rest. SetUp points the resources at the asset folder, registers the
 * studio's scenes and loads the page; without those assets each test is skipped. The tests then
 * find objects by name or type, as they hold no references from a hand-built page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app_shell/analytics/time_controller.h"
#include "app_shell/scenes/parents_scenes.h"
#include "drawing_studio/drawing_fixture.h"
#include "drawing_studio/scenes/drawing_scenes.h"
#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/services/json_resources.h"
#include "platform/services/settings.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

// The real page from the generated assets.
class DrawFreeSceneTest : public DrawingTest {
  protected:
    void SetUp() override {
        zv::InstallAnimators(world);
        const fs::path root = ZV_TEST_ASSET_DIR;
        // One tool file stands for the whole generated set. A skip here prevents the test body
        // from running, but TearDown still runs.
        if (!fs::is_regular_file(root / "Games/Drawing/Tools/Crayon.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        // Preferences kept in memory start empty and leave nothing behind for other tests.
        zv::PlayerPrefs::OpenInMemory();
        // Clearing comes before the new root is set, so nothing loaded from another folder is
        // reused.
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        RegisterDrawingStudioScenes();
        zv::SceneManager::Register("GamesMenu", [] {});
        world.LoadNow(DRAW_FREE_SCENE);
        StepSeconds(1.f);
    }
    void TearDown() override {
        // The fixture is taken down first, while the scenes, resources and preferences it may
        // still use are in place.
        DrawingTest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
        zv::PlayerPrefs::Close();
    }
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre. The tests use it
    // directly as a mouse position, which keeps their strokes on the page whatever its layout.
    static Vector2 PageCentre() {
        auto* rt = static_cast<zv::RectTransform*>(zv::GameObject::Find("DrawArea")->transform());
        auto c = rt->GetWorldCorners();
        return {(c[0].x + c[2].x) / 2.f, (c[0].y + c[2].y) / 2.f};
    }
};

TEST_F(DrawFreeSceneTest, OffersEveryLineToolTheEraserAndStampsWithAFullPalette) {
    DrawToolManager* m = DrawToolManager::Instance.get();
    DrawToolManagerUI* bar = DrawToolManagerUI::Instance.get();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(bar, nullptr);
    for (EnumTools t :
         {EnumTools::Crayon, EnumTools::Lapiz, EnumTools::Pincel, EnumTools::CrayonNeon,
          EnumTools::LapizNeon, EnumTools::PincelNeon, EnumTools::Borrador, EnumTools::Sticker})
        EXPECT_NE(m->GetTool(t), nullptr) << ToolName(t);
    // Eight tools but six toolbars, so not every tool has a bar of its own.
    EXPECT_EQ(bar->ToolBars().size(), 6u);
    // Stops the test before the first bar is indexed; the count check above would let it go on.
    ASSERT_FALSE(bar->ToolBars().empty());
    EXPECT_GE(bar->ToolBars()[0]->Buttons().size(), 16u);
    EXPECT_EQ(m->CurrentTool()->Type, EnumTools::Crayon);
    TimeController* timer = zv::FindObjectOfType<TimeController>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GameName, "Drawing studio");
    // The timer's name has to be one that play time is recorded under, or the lookup gives no id.
    EXPECT_TRUE(PlayTimeNameId(timer->GameName).has_value());
}

TEST_F(DrawFreeSceneTest, DrawingUndoAndClearWorkOnTheRealPage) {
    Vector2 c = PageCentre();
    MouseStroke({c, c + Vector2{40, 10}, c + Vector2{80, 30}, c + Vector2{120, 60}});
    auto* contents = zv::FindObjectOfType<DrawingContents>();
    ASSERT_NE(contents, nullptr);
    ASSERT_EQ(contents->gameObject()->children().size(), 1u);
    zv::GameObject::Find("UndoButton")->GetComponent<zv::Button>()->Press();
    Step();
    // With one stroke drawn, one undo moves the pointer from 0 to -1, meaning that nothing is left
    // to undo.
    EXPECT_EQ(contents->GetHistory()->Pointer(), -1);
    MouseStroke({c, c + Vector2{-60, 0}});
    zv::GameObject::Find("ClearButton")->GetComponent<zv::Button>()->Press();
    Step();
    EXPECT_TRUE(contents->gameObject()->children().empty());
}

TEST_F(DrawFreeSceneTest, AStillPageDrawsNoFrames) {
    Vector2 c = PageCentre();
    MouseStroke({c, c + Vector2{40, 10}, c + Vector2{80, 30}});
    StepSeconds(2.f);
    // Infinity means that no further frame is asked for. An animation still running after the two
    // seconds would give a finite time.
    EXPECT_TRUE(std::isinf(world.SecondsUntilNextFrame()));
}

}  // namespace
}  // namespace zorvani::testing
