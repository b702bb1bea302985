/*
 * Drives the mini-game through simulated time and checks the intro, the end of a round with the
 * restart after it, and the clock after the game is destroyed. The fixture builds the panel, six
 * slots, the generator and the game by hand and wires them before the first step. The tests then
 * advance time and read the panel's alpha, the slot index and the spawning state, so their step
 * lengths must stay in tune with the waits of the game's sequence.
 */
#include "fruit_catch/fruit_catch_mini_game.h"

#include <gtest/gtest.h>

#include "fruit_catch/fruit_generator.h"
#include "fruit_catch/slots_controller.h"
#include "fruit_catch_fixture.h"
#include "platform/ui/canvas.h"

namespace zorvani::testing {
namespace {

class FruitCatchMiniGameTest : public FruitCatchTest {
  protected:
    FruitCatchMiniGameTest() {
        // The guard lives until the constructor ends, so the references assigned to the game below
        // are in place before it is released.
        zv::World::BuildGuard guard(world);
        zv::RectTransform* panel = MakeRect("Intro", canvas->transform(), {640, 360}, {600, 400});
        group = panel->gameObject()->AddComponent<zv::CanvasGroup>();
        group->alpha = 0.f;
        zv::RectTransform* row = MakeRect("Progress", canvas->transform(), {640, 660}, {600, 90});
        slots = row->gameObject()->AddComponent<SlotsController>();
        for (int i = 0; i < 6; ++i) {
            auto* image = MakeImage("Slot", row, {50.f + 100.f * i, 45.f}, {80, 80});
            auto* slot = image->gameObject()->AddComponent<Slot>();
            slot->image_component = image;
            slots->slots.emplace_back(slot);
        }
        slots->selected_fruit.Subscribe([this](int32_t i) { lastSelected = i; });
        generator = zv::GameObject::Create("Generator")->AddComponent<FruitGenerator>();
        game = zv::GameObject::Create("Game")->AddComponent<FruitCatchMiniGame>();
        game->main_canvas_group = group;
        game->slots_controller = slots;
        game->fruit_generator = generator;
    }

    zv::CanvasGroup* group = nullptr;
    SlotsController* slots = nullptr;
    FruitGenerator* generator = nullptr;
    FruitCatchMiniGame* game = nullptr;
    // -1 is no slot index, so the 0 expected after the first step can only come from a
    // notification.
    int32_t lastSelected = -1;
};

TEST_F(FruitCatchMiniGameTest, TheIntroShowsThePanelPicksTheFruitAndThenStartsTheSpawning) {
    Step();
    EXPECT_EQ(lastSelected, 0) << "the stored round is announced at once";
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    EXPECT_EQ(slots->current_fruit_index, -1);
    StepSeconds(2.15f);  // 2.55 s: past the fade-in and the pre-start wait
    EXPECT_EQ(slots->current_fruit_index, 0);
    EXPECT_EQ(zv::PlayerPrefs::GetInt(PROGRESS_INDEX, -1), 0);
    EXPECT_FALSE(generator->spawning());
    StepSeconds(2.35f);  // 4.9 s: past the post-start wait and the fade-out
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    EXPECT_TRUE(generator->spawning());
    EXPECT_EQ(slots->slots[0]->transform()->localScale().x, 1.f);
}

TEST_F(FruitCatchMiniGameTest, TheEndIsAnnouncedAfterItsWaitAndARestartPlaysTheNextIntro) {
    int ended = 0, restarted = 0;
    game->on_round_ended.Subscribe([&] { ++ended; });
    game->on_restarted.Subscribe([&] { ++restarted; });
    StepSeconds(5.f);
    generator->stop_routine();
    game->inform_round_ended();
    // The two steps bracket the wait: nothing is announced after 0.9 s, and exactly one
    // announcement has come by 1.1 s.
    StepSeconds(0.9f);
    EXPECT_EQ(ended, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(ended, 1);

    game->restart_routine();
    EXPECT_EQ(restarted, 1);
    // The restart is announced at once, but the panel stays hidden at 1.9 s and is fully shown by
    // 2.4 s. At 4.5 s the next fruit, index 1, has been picked.
    StepSeconds(1.9f);
    EXPECT_FLOAT_EQ(group->alpha, 0.f);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1.f);
    StepSeconds(2.1f);
    EXPECT_EQ(slots->current_fruit_index, 1);
}

TEST_F(FruitCatchMiniGameTest, EndingTheSceneAlwaysLeavesTheClockRunning) {
    Step();
    // The time scale is global and outlives the game object, so a stopped clock has to be restored
    // by the destruction itself. The following step lets that destruction finish.
    zv::Time::timeScale = 0.f;
    zv::Destroy(game->gameObject());
    Step();
    EXPECT_EQ(zv::Time::timeScale, 1.f);
}

}  // namespace
}  // namespace zorvani::testing
