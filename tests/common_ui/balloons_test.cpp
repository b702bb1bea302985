#include "common_ui/balloons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "common_ui/effect_clips.h"
#include "common_ui/panel_animation.h"
#include "effects_fixture.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace zorvani::testing {
namespace {

const std::vector<zv::Color> PALETTE{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};

class BalloonsTest : public EffectsTest {
  protected:
    // A layer (inactive, as the win panel keeps it) with `count` balloons in a row along the
    // bottom of a 1280 x 720 canvas, and a pool of two bursts.
    void BuildLayer(int count) {
        zv::World::BuildGuard guard(world);
        canvas = MakeCanvas();
        layer = MakeRect("Layer", canvas->transform(), {640, 360}, {1280, 720})->gameObject();
        for (int i = 0; i < count; ++i) {
            zv::Image* image = MakeImage("Balloon" + std::to_string(i), layer->transform(),
                                         {100.f + 150.f * i, 120.f}, {140, 220});
            balloons.push_back(image->gameObject()->AddComponent<Globo>());
        }
        panel = layer->AddComponent<GlobosPanel>();
        panel->colors = std::make_shared<AvailableColors>(PALETTE);
        pop = layer->AddComponent<BalloonPopEffect>();
        pop->popClip = zv::AudioClip::FromSamples("pop", std::vector<int16_t>(441, 0), 1, 44100);
        layer->AddComponent<zv::AudioSource>()->set_playOnAwake(false);
        auto controller = PopBurstAnimatorController({});
        for (int i = 0; i < 2; ++i) {
            zv::GameObject* burst =
                MakeRect("Pop" + std::to_string(i), layer->transform(), {0, 0}, {0, 0})
                    ->gameObject();
            MakeImage("Burst", burst->transform(), {0, 0}, {160, 160})->raycastTarget = false;
            burst->AddComponent<zv::Animator>()->set_controller(controller);
            burst->AddComponent<AnimatorDisableAtEnd>();
            burst->SetActive(false);
            pop->bursts.emplace_back(burst);
        }
        layer->SetActive(false);
    }
    void Show() { layer->SetActive(true); }
    void Hide() { layer->SetActive(false); }
    zv::Vector2 ScreenCentre(const Globo* g) {
        auto corners = Rect(const_cast<Globo*>(g))->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }

    zv::Canvas* canvas = nullptr;
    zv::GameObject* layer = nullptr;
    GlobosPanel* panel = nullptr;
    BalloonPopEffect* pop = nullptr;
    std::vector<Globo*> balloons;
};

TEST_F(BalloonsTest, SpeedIsAWholeNumberFromFourToEight) {
    BuildLayer(3);
    std::set<float> seen;
    for (int show = 0; show < 60; ++show) {
        Show();
        for (Globo* g : balloons) {
            EXPECT_GE(g->speed, 4.f);
            EXPECT_LE(g->speed, 8.f);
            EXPECT_EQ(g->speed, std::floor(g->speed));
            seen.insert(g->speed);
        }
        Hide();
    }
    EXPECT_EQ(seen, (std::set<float>{4, 5, 6, 7, 8}));
}

// One world unit is a hundred canvas units on an overlay canvas; this canvas draws 1:1.
TEST_F(BalloonsTest, RisesStraightUpBySpeedInWorldUnits) {
    BuildLayer(1);
    Show();
    Globo* g = balloons[0];
    zv::Vector3 start = g->transform()->position();
    Step(30);
    zv::Vector3 now = g->transform()->position();
    EXPECT_FLOAT_EQ(now.x, start.x);
    EXPECT_NEAR(now.y - start.y, g->speed * 100.f * 0.5f, 0.5f);
}

TEST_F(BalloonsTest, FrameTimeIsClampedToOneSecond) {
    BuildLayer(1);
    Show();
    Step();
    Globo* g = balloons[0];
    float before = g->transform()->position().y;
    zv::Time::timeScale = 10.f;
    world.RunFrame(0.3f);  // 3 seconds of game time in one frame
    zv::Time::timeScale = 1.f;
    EXPECT_NEAR(g->transform()->position().y - before, g->speed * 100.f, 0.5f);
}

TEST_F(BalloonsTest, FirstShowColoursInChildOrder) {
    BuildLayer(4);
    // With every balloon active the layer draws its colours, in child order, before their speeds.
    zv::Random::InitState(77);
    std::vector<zv::Color> expected;
    for (std::size_t i = 0; i < balloons.size(); ++i)
        expected.push_back(panel->colors->RandomColor());
    zv::Random::InitState(77);
    Show();
    for (std::size_t i = 0; i < balloons.size(); ++i)
        EXPECT_EQ(balloons[i]->color(), expected[i]) << i;
}

// Showing the panel again shows every balloon again, popped ones too, from its start place.
TEST_F(BalloonsTest, EveryShowRecoloursAndStartsFromTheStartPlaces) {
    BuildLayer(4);
    std::vector<zv::Vector3> starts;
    std::set<std::vector<float>> colourings;
    for (int round = 0; round < 3; ++round) {
        Show();
        std::vector<float> colouring;
        for (std::size_t i = 0; i < balloons.size(); ++i) {
            zv::Color c = balloons[i]->color();
            EXPECT_NE(std::find(PALETTE.begin(), PALETTE.end(), c), PALETTE.end());
            colouring.insert(colouring.end(), {c.r, c.g, c.b});
            EXPECT_TRUE(balloons[i]->gameObject()->activeSelf());
            if (round == 0) starts.push_back(balloons[i]->transform()->position());
            EXPECT_EQ(balloons[i]->transform()->position(), starts[i]);
        }
        Step(20);
        // Pop the first balloon; the next show brings it back.
        Tap(ScreenCentre(balloons[0]));
        EXPECT_FALSE(balloons[0]->gameObject()->activeSelf());
        EXPECT_NE(balloons[1]->transform()->position(), starts[1]);
        Hide();
        for (std::size_t i = 0; i < balloons.size(); ++i)
            EXPECT_EQ(balloons[i]->transform()->position(), starts[i]);
        colourings.insert(colouring);
    }
    EXPECT_GT(colourings.size(), 1u);
}

TEST_F(BalloonsTest, TapPopsWithASoundAndABurstInItsColour) {
    BuildLayer(2);
    Show();
    Step(5);
    Globo* g = balloons[1];
    int popped = 0;
    g->Popped.Subscribe([&](Globo& which) {
        EXPECT_EQ(&which, g);
        EXPECT_TRUE(which.gameObject()->activeSelf());
        ++popped;
    });
    zv::Vector3 at = g->transform()->position();
    Tap(ScreenCentre(g));
    EXPECT_EQ(popped, 1);
    EXPECT_FALSE(g->gameObject()->activeSelf());
    EXPECT_TRUE(balloons[0]->gameObject()->activeSelf());
    EXPECT_EQ(Started("pop"), 1);
    zv::GameObject* burst = pop->bursts[0].get();
    ASSERT_TRUE(burst->activeSelf());
    EXPECT_NEAR(burst->transform()->position().x, at.x, 0.01f);
    EXPECT_GT(burst->transform()->position().y, at.y);  // on the body, above the string
    zv::Color tint =
        burst->transform()->Find("Burst")->gameObject()->GetComponent<zv::Image>()->color;
    EXPECT_EQ(zv::Color(tint.r, tint.g, tint.b, 1.f), g->color());
    // The burst's clip ends by switching it off.
    StepSeconds(1.f);
    EXPECT_FALSE(burst->activeSelf());
}

TEST_F(BalloonsTest, BurstsAreReusedInTurn) {
    BuildLayer(3);
    Show();
    Step(2);
    for (Globo* g : balloons) Tap(ScreenCentre(g));
    EXPECT_EQ(Started("pop"), 3);
    // Three pops, two bursts: the first burst restarted for the third pop.
    EXPECT_TRUE(pop->bursts[0]->activeSelf());
    EXPECT_TRUE(pop->bursts[1]->activeSelf());
    EXPECT_NEAR(pop->bursts[0]->transform()->position().x, balloons[2]->transform()->position().x,
                0.01f);
    // A burst still playing when the layer hides does not come back with the next show.
    Hide();
    Show();
    EXPECT_FALSE(pop->bursts[0]->activeSelf());
    EXPECT_FALSE(pop->bursts[1]->activeSelf());
}

}  // namespace
}  // namespace zorvani::testing
