/*
 * Tests the two halves of the level display, which meet in one material value, the cutout.
 * FruitLevelBar animates that value towards a target, and JuiceView turns it into the height of
 * the body and the position of the surface. Each half has its own fixture and material, so the
 * view's tests write the cutout directly and need no bar.
 */
#include "fruit_catch/fruit_level_bar.h"

#include <gtest/gtest.h>

#include "fruit_catch_fixture.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"

namespace zorvani::testing {
namespace {

class FruitLevelBarTest : public FruitCatchTest {
  protected:
    FruitLevelBarTest() {
        zv::World::BuildGuard guard(world);
        material = std::make_shared<zv::Material>();
        auto* go = MakeRect("LevelBar", canvas->transform(), {1200, 360}, {100, 400})->gameObject();
        bar = go->AddComponent<FruitLevelBar>();
        bar->liquid_material = material;
        bar->image_component = MakeImage("Badge", go->transform(), {50, 380}, {90, 90});
        // Six pictures make 0 to 5 the valid indexes, so the 9 used below is out of range.
        for (int i = 0; i < 6; ++i) bar->sprites.push_back(SpriteFor(i));
    }
    // Reads the level from the material, so the checks see the value that is drawn and not the
    // target that was requested.
    float Level() const { return material->GetFloat(CUTOUT_PROPERTY); }

    std::shared_ptr<zv::Material> material;
    FruitLevelBar* bar = nullptr;
};

TEST_F(FruitLevelBarTest, RisesToTheTargetOnRealTimeEvenWhenTheGameIsStopped) {
    Step();
    // With the game clock at zero, only an animation on unscaled time can move. It has to be under
    // way at 0.18 s and finished by 0.43 s.
    zv::Time::timeScale = 0.f;
    bar->change_liquid_level(0.6f);
    EXPECT_FALSE(bar->Idle());
    StepSeconds(0.18f);
    EXPECT_GT(Level(), 0.05f);
    EXPECT_LT(Level(), 0.6f);
    StepSeconds(0.25f);
    EXPECT_FLOAT_EQ(Level(), 0.6f);
    EXPECT_TRUE(bar->Idle());
}

TEST_F(FruitLevelBarTest, AnOvershootingCurveNeverDrawsTheLiquidBelowEmpty) {
    Step();
    // Raises the level with the default curves first, so that the fall to zero has a distance to
    // cover.
    bar->change_liquid_level(0.2f);
    StepSeconds(0.5f);
    // Both replacements push the result below zero. OutBack runs past its end value before
    // settling, so a fall from 0.2 to 0 dips under 0, and the fill curve turns a level of 0.05
    // into -0.05.
    bar->animation_curve = [](float t) { return zv::Ease(zv::EaseType::OutBack, t); };
    bar->fill_curve = [](float x) { return x - 0.1f; };
    bar->change_liquid_level(0.f);
    // The overshoot lasts only part of the animation, so the level is checked after each step and
    // not just at the end.
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_GE(Level(), 0.f);
    }
}

TEST_F(FruitLevelBarTest, ShowsTheRoundsFruitAndIgnoresAnUnknownOne) {
    bar->change_sprite(3);
    EXPECT_EQ(bar->image_component->sprite, SpriteFor(3));
    bar->change_sprite(9);
    EXPECT_EQ(bar->image_component->sprite, SpriteFor(3));
    EXPECT_TRUE(Logged("no picture 9"));
}

}  // namespace
}  // namespace zorvani::testing

namespace zorvani::testing {
namespace {

class JuiceViewTest : public FruitCatchTest {
  protected:
    JuiceViewTest() {
        zv::World::BuildGuard guard(world);
        material = std::make_shared<zv::Material>();
        zv::RectTransform* tube = MakeRect("Inside", canvas->transform(), {1200, 360}, {60, 300});
        view = tube->gameObject()->AddComponent<JuiceView>();
        view->liquid_material = material;
        // The body's height is the cutout times this value, so 0.5 gives 150.
        view->full_height = 300.f;
        zv::Image* body = MakeImage("Juice", tube, {30, 0}, {60, 0});
        zv::Image* wave = MakeImage("Surface", tube, {30, 0}, {140, 28});
        view->body = static_cast<zv::RectTransform*>(body->transform());
        view->surface = static_cast<zv::RectTransform*>(wave->transform());
        view->tinted = {body, wave};
        // Two colours make 0 and 1 the valid fruit indexes. An index of 7 must leave the previous
        // tint in place.
        view->colors = {zv::Color{1, 0.8f, 0.2f, 1}, zv::Color{0.9f, 0.3f, 0.3f, 1}};
    }

    std::shared_ptr<zv::Material> material;
    JuiceView* view = nullptr;
};

TEST_F(JuiceViewTest, TheBodyFollowsTheCutoutAndTheSurfaceRidesOnIt) {
    material->SetFloat(CUTOUT_PROPERTY, 0.5f);
    Step();
    EXPECT_FLOAT_EQ(view->body->sizeDelta().y, 150.f);
    EXPECT_TRUE(view->surface->gameObject()->activeSelf());
    // The surface wobbles around the top of the body, hence the tolerance of 3 where the body's
    // height is compared closely.
    EXPECT_NEAR(view->surface->anchoredPosition().y, 150.f, 3.f);
    EXPECT_FALSE(view->Idle()) << "the surface wobbles";
    // A negative cutout counts as empty: the height is 0 and not -90, the surface is hidden, and
    // with nothing left to wobble the view becomes idle.
    material->SetFloat(CUTOUT_PROPERTY, -0.3f);
    Step();
    EXPECT_FLOAT_EQ(view->body->sizeDelta().y, 0.f);
    EXPECT_FALSE(view->surface->gameObject()->activeSelf());
    EXPECT_TRUE(view->Idle());
}

TEST_F(JuiceViewTest, IsColouredLikeTheRoundsFruit) {
    view->set_fruit(1);
    EXPECT_EQ(view->tinted[0]->color, (zv::Color{0.9f, 0.3f, 0.3f, 1}));
    view->set_fruit(7);
    EXPECT_EQ(view->tinted[1]->color, (zv::Color{0.9f, 0.3f, 0.3f, 1}));
}

}  // namespace
}  // namespace zorvani::testing
