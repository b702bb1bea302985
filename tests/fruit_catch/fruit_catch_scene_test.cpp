/*
 * Plays the whole scene as it is built from the generated assets: a round won by catching fruit, a
 * worm's meal, and leaving for the menu. SetUp registers and loads the scene and finds its main
 * objects, PlayFor steers the basket while stepping the world, and Played counts recorded sounds
 * as evidence of what happened. Since the drops are random, the tests play in short turns until a
 * condition holds, with a cap on the turns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app_shell/analytics/time_controller.h"
#include "app_shell/game_frame.h"
#include "app_shell/scenes/parents_scenes.h"
#include "common_ui/congratulations.h"
#include "fruit_catch/clickable_zone.h"
#include "fruit_catch/fruit_catch_mini_game.h"
#include "fruit_catch/fruit_generator.h"
#include "fruit_catch/scenes/fruit_catch_scenes.h"
#include "fruit_catch/slots_controller.h"
#include "fruit_catch_fixture.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/services/json_resources.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

class FruitCatchSceneTest : public FruitCatchTest {
  protected:
    void SetUp() override {
        const fs::path root = ZV_TEST_ASSET_DIR;
        // A skip here returns from SetUp and keeps the test body from running, but TearDown is
        // still called, with the three pointers still null.
        if (!fs::is_regular_file(root / "Games/FruitCatch/Settings.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        // Registration has to come before LoadNow, which asks for the scene by name. The menu gets
        // an empty builder because the leaving test only needs it as a destination.
        RegisterFruitCatchScenes();
        zv::SceneManager::Register("GamesMenu", [] {});
        world.LoadNow(FRUIT_CATCH_SCENE);
        Step();
        game = zv::FindObjectOfType<FruitCatchMiniGame>();
        scenebasket = zv::FindObjectOfType<FruitBasket>();
        generator = zv::FindObjectOfType<FruitGenerator>();
    }
    void TearDown() override {
        FruitCatchTest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
    }
    // Counts one-shot sounds whose clip contains the given text, or 0 when there is no recorder.
    // The count covers all recorded events, so a test that waits for a new sound compares it with
    // an earlier count.
    int Played(const std::string& clip) const {
        int n = 0;
        if (zv::AudioRecorder* r = zv::AudioRecorder::Current())
            for (const zv::AudioEvent& e : r->Events())
                if (e.kind == zv::AudioEventKind::PlayOneShot &&
                    e.clip.find(clip) != std::string::npos)
                    ++n;
        return n;
    }
    // A child who keeps the basket under the lowest fruit of the round's kind.
    void PlayFor(float seconds, bool chaseWorms = false) {
        auto* rt = static_cast<zv::RectTransform*>(scenebasket->transform());
        // Runs 60 steps for each second, so 0.5 s gives 30. The basket's x is set before each
        // step, with y and z left alone.
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            Catchable* best = nullptr;
            for (Catchable* c : zv::FindObjectsOfType<Catchable>()) {
                // Catchable types and the basket's fruit index share one numbering, which is what
                // lets the cast type be compared with the index.
                bool wanted =
                    chaseWorms ? c->type == CATCHABLE_TYPE::WORM
                               : static_cast<int32_t>(c->type) == scenebasket->selected_fruit_index;
                if (c->is_falling && wanted &&
                    (!best || c->transform()->position().y < best->transform()->position().y))
                    best = c;
            }
            // With nothing suitable falling the basket stays where it is, but the world is still
            // stepped so that new objects can appear.
            if (best) {
                Vector3 p = rt->position();
                p.x = best->transform()->position().x;
                rt->set_position(p);
            }
            Step();
        }
    }

    FruitCatchMiniGame* game = nullptr;
    FruitBasket* scenebasket = nullptr;
    FruitGenerator* generator = nullptr;
};

TEST_F(FruitCatchSceneTest, IsTimedUnderANameTheParentsCornerKnows) {
    TimeController* timer = zv::FindObjectOfType<TimeController>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GameName, "Fruit catch");
    // The name is a lookup key as well as a label: without an id for it, the play time could not
    // be matched to a game name.
    EXPECT_TRUE(PlayTimeNameId(timer->GameName).has_value());
    EXPECT_NE(zv::FindObjectOfType<ClickableZone>(), nullptr);
}

TEST_F(FruitCatchSceneTest, ARoundIsWonByCatchingTenFruitAndTheNextRoundFollowsTheWinPanel) {
    ASSERT_NE(game, nullptr);
    // Five seconds carry the scene past the intro, so spawning must already be on.
    StepSeconds(5.f);
    ASSERT_TRUE(generator->spawning());
    EXPECT_EQ(scenebasket->selected_fruit_index, 0);
    Congratulations* win = nullptr;
    // The panel is still inactive at this point, so the search goes through every root and passes
    // true to include inactive children.
    for (zv::GameObject* root : world.AllRoots())
        if (!win) win = root->GetComponentInChildren<Congratulations>(true);
    ASSERT_NE(win, nullptr);
    // Allows up to 90 simulated seconds and looks at the panel after each one. A turn is always
    // played to its end, which is why the catch sounds are checked with a lower bound of ten.
    for (int i = 0; i < 90 && !win->gameObject()->activeSelf(); ++i) PlayFor(1.f);
    ASSERT_TRUE(win->gameObject()->activeSelf()) << "caught " << scenebasket->fruits_catched_count;
    EXPECT_GE(Played("fruit_catch"), 10);
    EXPECT_EQ(Played("fruit_full"), 1);
    EXPECT_FALSE(generator->spawning());

    win->CloseWindows();
    // The test raises the close event itself, and the next round hangs on it. The seven seconds
    // that follow must cover the restart wait and the complete intro, up to the point where
    // spawning is on again.
    Congratulations::PanelCloseEvent.Raise();
    StepSeconds(7.f);
    EXPECT_EQ(scenebasket->selected_fruit_index, 1);
    EXPECT_EQ(scenebasket->fruits_catched_count, 0);
    EXPECT_TRUE(generator->spawning());
    EXPECT_EQ(zv::PlayerPrefs::GetInt(PROGRESS_INDEX, -1), 1);
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), FRUIT_CATCH_SCENE);
}

TEST_F(FruitCatchSceneTest, ACaughtWormFreezesTheGameEatsTheCatchAndLeavingThawsIt) {
    StepSeconds(5.f);
    // Catch a few of the round's fruit first, so the worm has a meal.
    for (int i = 0; i < 20 && scenebasket->fruits_catched_count < 3; ++i) PlayFor(1.f);
    ASSERT_GE(scenebasket->fruits_catched_count, 3);
    int wormsBefore = Played("fruit_worm");
    // Half-second turns keep the delay between the catch and the checks below short, as those
    // depend on how far the meal has got. The cap is 120 turns, or 60 s.
    for (int i = 0; i < 120 && Played("fruit_worm") == wormsBefore; ++i) PlayFor(0.5f, true);
    ASSERT_GT(Played("fruit_worm"), wormsBefore) << "no worm fell";
    // The clock takes about a second to stop, so 1.2 s reaches a scale of zero. The next 1.2 s
    // still advance the meal, because it runs on real time, and take it past the first bite.
    StepSeconds(1.2f);
    EXPECT_EQ(zv::Time::timeScale, 0.f);
    StepSeconds(1.2f);
    EXPECT_GE(Played("fruit_eat"), 1);

    // The back button mid-meal: the fade runs on real time and the menu opens with a running clock.
    GameWinFlow* flow = zv::FindObjectOfType<GameWinFlow>();
    ASSERT_NE(flow, nullptr);
    flow->Leave();
    StepSeconds(3.f);
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), "GamesMenu");
    EXPECT_EQ(zv::Time::timeScale, 1.f);
}

}  // namespace
}  // namespace zorvani::testing
