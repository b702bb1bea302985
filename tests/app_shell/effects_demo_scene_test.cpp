/*
 * Runs the effects demo scene from loading to replay and checks which named objects exist at each
 * stage. The win panel is absent right after the load and present a second later; closing it
 * raises the close event once and puts the tutorial in its place, where a hand appears some
 * seconds afterwards. Pressing replay then swaps the tutorial for the panel again. Tweens,
 * animators and audio go into the world before the scene is loaded.
 */
#include "app_shell/scenes/effects_demo_scene.h"

#include <gtest/gtest.h>

#include "common_ui/congratulations.h"
#include "localization/localization_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/services/resources.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {
namespace {

class EffectsDemoSceneTest : public zv::test::UITest {
  protected:
    EffectsDemoSceneTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        zv::Resources::Clear();
        RegisterEffectsDemoScene();
        world.LoadNow(EFFECTS_DEMO_SCENE);
    }
    ~EffectsDemoSceneTest() override {
        world.Clear();
        // The registry is static, so scenes registered here would otherwise remain for the next
        // test.
        zv::SceneManager::ClearRegistry();
    }

    static zv::GameObject* Find(const char* name) { return zv::GameObject::Find(name); }
    void TapObject(const char* name) {
        auto corners = static_cast<zv::RectTransform*>(Find(name)->transform())->GetWorldCorners();
        // Corners 0 and 2 are diagonally opposite, so their mean is the centre of the rectangle.
        Tap({(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f});
    }
};

TEST_F(EffectsDemoSceneTest, OpensThePanelThenPointsAtReplayAfterTheClose) {
    EXPECT_TRUE(LocalizationManager::Instance);
    EXPECT_EQ(Find("WinPanel"), nullptr);
    StepSeconds(1.f);
    ASSERT_NE(Find("WinPanel"), nullptr);
    ASSERT_NE(Find("GlobosCanvas"), nullptr);

    int closes = 0;
    auto token = Congratulations::PanelCloseEvent.Subscribe([&] { ++closes; });
    TapObject("CloseButton");
    StepSeconds(0.5f);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Find("WinPanel"), nullptr);
    EXPECT_NE(Find("Tutorial"), nullptr);
    StepSeconds(4.3f);
    ASSERT_NE(Find("Hand"), nullptr);

    TapObject("ReplayButton");
    Step();
    EXPECT_NE(Find("WinPanel"), nullptr);
    EXPECT_EQ(Find("Tutorial"), nullptr);
    // The event is static and the handler refers to the local counter, so the handler must be gone
    // before the test returns.
    Congratulations::PanelCloseEvent.Unsubscribe(token);
}

}  // namespace
}  // namespace zorvani::testing
