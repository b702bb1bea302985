#include <gtest/gtest.h>

#include "platform/services/settings.h"
#include "tile_painting_fixture.h"

namespace zorvani::testing {
namespace {

// One visit of a mode scene: its game flow and tutorial object on the shared settings store.
bool TutorialShownOnVisit(zv::World& world, bool modeTen) {
    zv::GameObject* hand = nullptr;
    zv::GameObject* flow = nullptr;
    {
        zv::World::BuildGuard guard(world);
        hand = zv::GameObject::Create("Tutorial");
        hand->SetActive(false);
        flow = zv::GameObject::Create("PaintTilesManager");
        auto* game = flow->AddComponent<PaintTilesManager>();
        game->_tutorialObject = hand;
        game->_isModeTen = modeTen;
    }
    world.RunFrame(1.f / 60.f);
    bool shown = hand->activeSelf();
    zv::Destroy(hand);
    zv::Destroy(flow);
    world.RunFrame(1.f / 60.f);
    return shown;
}

TEST_F(TilePaintingTest, TheTutorialShowsOnTheFirstVisitsOfEachModeOnly) {
    struct Visit {
        bool modeTen;
        bool shown;
    };
    // Two visits show it in each mode, and each mode counts on its own key.
    const Visit visits[] = {{true, true},  {true, true},  {false, true},
                            {true, false}, {false, true}, {false, false}};
    for (const Visit& v : visits)
        EXPECT_EQ(TutorialShownOnVisit(world, v.modeTen), v.shown) << (v.modeTen ? "1" : "2");
    EXPECT_EQ(zv::PlayerPrefs::GetInt("TutorialPixels1"), 2);
    EXPECT_EQ(zv::PlayerPrefs::GetInt("TutorialPixels2"), 2);
}

}  // namespace
}  // namespace zorvani::testing
