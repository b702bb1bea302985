/*
 * Checks the panel shown on a win, with its balloons, close button and backdrop. The builder
 * leaves panel and balloons inactive; Show or ShowWithDelay switches them on, and the close button
 * plays a clip before both go off and PanelCloseEvent is raised. The fixture drives this through
 * real taps at positions read from the layout. A separate test loads the generated assets in a
 * world of its own.
 */
#include "common_ui/win_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common_ui/balloons.h"
#include "common_ui/panel_animation.h"
#include "effects_fixture.h"
#include "platform/render/texture.h"
#include "platform/services/resources.h"
#include "platform/test_support.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"

namespace zorvani::testing {
namespace {

class WinPanelTest : public EffectsTest {
  protected:
    WinPanelTest() {
        canvas = MakeCanvas();
        congratulations = BuildWinPanel(canvas->transform());
        panel = congratulations->gameObject();
        balloons = congratulations->GlobosCanvas.get();
    }
    // The event is static, and the subscribed lambdas refer to counters local to a test, so they
    // must not outlive it.
    ~WinPanelTest() override { Congratulations::PanelCloseEvent.Clear(); }

    zv::Vector2 CentreOf(const std::string& path) {
        // The path is looked up from the canvas and has to exist, because the result is used
        // directly. The midpoint of two opposite corners is the centre.
        auto corners =
            static_cast<zv::RectTransform*>(canvas->transform()->Find(path))->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    zv::Canvas* canvas = nullptr;
    Congratulations* congratulations = nullptr;
    zv::GameObject* panel = nullptr;
    zv::GameObject* balloons = nullptr;
};

TEST_F(WinPanelTest, BuiltHiddenWithBalloonsBehindThePanel) {
    ASSERT_NE(balloons, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(balloons->activeSelf());
    // Siblings are drawn in order, so a lower index puts the balloons behind the panel.
    EXPECT_LT(balloons->transform()->GetSiblingIndex(), panel->transform()->GetSiblingIndex());
    // Passing true includes inactive objects; without it the hidden balloons would not be found.
    EXPECT_GE(balloons->GetComponentsInChildren<Globo>(true).size(), 12u);
    EXPECT_NE(panel->transform()->Find("Title"), nullptr);
    EXPECT_NE(panel->transform()->Find("CloseButton"), nullptr);
}

// Every balloon starts below the bottom edge, whatever the screen's width.
TEST_F(WinPanelTest, BalloonsStartOutOfSightAcrossTheWidth) {
    congratulations->Show();
    Step();
    float left = 1e9f, right = -1e9f;
    for (Globo* g : balloons->GetComponentsInChildren<Globo>()) {
        auto corners = static_cast<zv::RectTransform*>(g->transform())->GetWorldCorners();
        // Corner 1 is the top left, so a negative y there means the whole balloon is below the
        // screen.
        EXPECT_LT(corners[1].y, 0.f) << g->gameObject()->name();
        left = std::min(left, corners[0].x);
        right = std::max(right, corners[2].x);
    }
    // On a 1280 px wide screen, these bounds require a balloon within 100 px of each side.
    EXPECT_LT(left, 100.f);
    EXPECT_GT(right, 1180.f);
}

TEST_F(WinPanelTest, CloseButtonPlaysTheCloseClipThenCloses) {
    int closes = 0;
    Congratulations::PanelCloseEvent.Subscribe([&] { ++closes; });
    congratulations->ShowWithDelay(0.5f);
    // Half a second of delay leaves a full second for the panel to settle in its open state.
    StepSeconds(1.5f);
    ASSERT_TRUE(panel->activeSelf());
    ASSERT_TRUE(balloons->activeSelf());
    EXPECT_TRUE(panel->GetComponent<zv::Animator>()->IsInState("Open"));

    Tap(CentreOf("WinPanel/CloseButton"));
    // Right after the tap the panel must still be there, or the closing clip would never be seen.
    // The event waits for the end of the clip too.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(panel->GetComponent<zv::Animator>()->IsInState("Close"));
    EXPECT_EQ(closes, 0);
    StepSeconds(0.5f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(balloons->activeSelf());
    EXPECT_EQ(closes, 1);

    // A second win in the same scene opens it again.
    congratulations->Show();
    StepSeconds(1.f);
    EXPECT_TRUE(panel->GetComponent<zv::Animator>()->IsInState("Open"));
    // The button was pressed in the first round, so its scale must be back at full size for the
    // second.
    EXPECT_EQ(panel->transform()->Find("CloseButton")->localScale(), zv::Vector3::one());
}

TEST_F(WinPanelTest, BackdropTakesTheTapsMeantForTheGame) {
    int gameTaps = 0;
    {
        zv::World::BuildGuard guard(world);
        zv::Image* game = MakeImage("GameButton", canvas->transform(), {100, 650}, {120, 120});
        // Placed first among its siblings, the game button lies behind the panel. The tap before
        // Show proves it can be reached, so the unchanged count afterwards is due to the backdrop.
        game->transform()->SetAsFirstSibling();
        game->gameObject()->AddComponent<zv::Button>()->onClick.Subscribe([&] { ++gameTaps; });
    }
    Tap({100, 650});
    EXPECT_EQ(gameTaps, 1);
    congratulations->Show();
    StepSeconds(0.5f);
    Tap({100, 650});
    EXPECT_EQ(gameTaps, 1);
}

TEST_F(WinPanelTest, TemplateBuildsUnderTheParent) {
    zv::GameObject* made = zv::Instantiate(WinPanelPrefab(), canvas->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetComponent<Congratulations>(), nullptr);
    EXPECT_EQ(made->transform()->parent(), canvas->transform());
    EXPECT_FALSE(made->activeSelf());
}

// With the generated asset tree: every picture and sound the panel names is there.
TEST(WinPanelAssetsTest, EveryPictureAndSoundLoads) {
    const std::filesystem::path root = ZV_TEST_ASSET_DIR;
    if (!std::filesystem::is_directory(root / "Effects"))
        GTEST_SKIP() << "no generated assets in " << root;
    zv::Resources::Clear();
    zv::Resources::SetRoot(root);
    // Capturing starts before the panel is built, so load failures during the build are recorded.
    zv::test::LogCapture log;
    {
        zv::World world;
        zv::GameObject* canvas = zv::GameObject::CreateUI("Canvas", nullptr);
        canvas->AddComponent<zv::Canvas>();
        Congratulations* panel = BuildWinPanel(canvas->transform());
        // A set of sprite pointers counts distinct pictures: the balloons outnumber the shapes and
        // share six sprites between them.
        std::set<const zv::Sprite*> shapes;
        for (Globo* g : panel->GlobosCanvas->GetComponentsInChildren<Globo>(true)) {
            ASSERT_TRUE(g->GetComponent<zv::Image>()->sprite) << g->gameObject()->name();
            shapes.insert(g->GetComponent<zv::Image>()->sprite.get());
        }
        EXPECT_EQ(shapes.size(), 6u);
        // The objects go before the resource cache is cleared below, so none of them is still
        // holding a sprite from it.
        world.Clear();
    }
    EXPECT_FALSE(log.Contains("cannot load")) << (log.lines.empty() ? "" : log.lines.front());
    zv::Resources::Clear();
}

}  // namespace
}  // namespace zorvani::testing
