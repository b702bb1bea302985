// A still screen with every engine subsystem installed costs nothing: no frames drawn, no game
// code due. Tweens, delayed calls, updating components and input wake it.
#include "platform/core/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/anim/tween.h"
#include "platform/render/display.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world_fixture.h"

namespace zv {
namespace {

struct Spinner : Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

class IdleTest : public test::WorldTest {
  protected:
    void SetUp() override {
        DisplayConfig config;
        config.width = 320;
        config.height = 180;
        config.headless = true;
        std::string error;
        display = Display::Create(config, &error);
        if (!display) GTEST_SKIP() << "no renderer could be created: " << error;
        InstallEngine(world, EngineConfig{true});
        world.SetNothingChangesBetweenFrames(true);
        // A menu: a canvas, a picture and a button (which watches its state every Update).
        GameObject* root = GameObject::CreateUI("Canvas", nullptr);
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->referenceResolution = {320, 180};
        GameObject* go = GameObject::CreateUI("Picture", root->transform());
        image = go->AddComponent<Image>();
        auto* rt = static_cast<RectTransform*>(go->transform());
        rt->set_sizeDelta({100, 60});
        go->AddComponent<Button>();
    }
    void TearDown() override {
        world.Clear();
        display.reset();
    }

    // Frames as the window loop runs them: the world, then a draw only when something changed.
    uint64_t DrawnOver(float seconds) {
        uint64_t before = display->framesDrawn();
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) {
            Step();
            display->Render(false);
        }
        return display->framesDrawn() - before;
    }

    std::unique_ptr<Display> display;
    Image* image = nullptr;
};

TEST_F(IdleTest, AStillMenuDrawsNothingAfterItSettles) {
    EXPECT_GT(DrawnOver(0.5f), 0u);
    EXPECT_EQ(DrawnOver(2.f), 0u);
    EXPECT_TRUE(world.frameQuiet());
    EXPECT_TRUE(std::isinf(world.SecondsUntilNextFrame()));
    EXPECT_TRUE(display->idle());
}

TEST_F(IdleTest, ATweenWakesTheScreenUntilItEnds) {
    DrawnOver(0.5f);
    Transform* t = image->transform();
    DOLocalMoveX(t, 50.f, 0.5f);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f);
    // Every frame of the tween is drawn, then the screen settles again where it ended.
    EXPECT_GE(DrawnOver(0.5f), 28u);
    EXPECT_LE(DrawnOver(0.1f), 2u);
    EXPECT_EQ(DrawnOver(2.f), 0u);
    EXPECT_NEAR(t->localPosition().x, 50.f, 1e-3f);
}

TEST_F(IdleTest, ADelayedCallIsTheNextDeadlineAndDrawsWhatItChanges) {
    DrawnOver(0.5f);
    image->Invoke([this] { image->color = Color{1, 0, 0, 1}; }, 1.f);
    EXPECT_NEAR(world.SecondsUntilNextFrame(), 1.f, 1e-3f);
    EXPECT_EQ(DrawnOver(0.9f), 0u);
    EXPECT_EQ(DrawnOver(0.2f), 1u);
    EXPECT_EQ(DrawnOver(1.f), 0u);
}

TEST_F(IdleTest, UpdatingComponentsKeepFramesComing) {
    DrawnOver(0.5f);
    auto* spinner = GameObject::Create("Spinner")->AddComponent<Spinner>();
    Step(3);
    EXPECT_EQ(spinner->updates, 3);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f);
    EXPECT_FALSE(world.frameQuiet());
    spinner->set_enabled(false);
    Step(2);
    EXPECT_TRUE(world.frameQuiet());
}

TEST_F(IdleTest, WithoutThePromiseEveryFrameLooksForChanges) {
    world.SetNothingChangesBetweenFrames(false);
    DrawnOver(0.5f);
    image->color = Color{0, 1, 0, 1};
    EXPECT_FALSE(world.frameQuiet());
    EXPECT_EQ(DrawnOver(0.5f), 1u);
}

TEST_F(IdleTest, AChangeInAQuietWorldIsDrawnOnceItIsMarked) {
    DrawnOver(0.5f);
    // Outside any frame nothing tells the renderer; Invalidate (or any busy frame) does.
    image->color = Color{0, 1, 0, 1};
    Renderer::Invalidate();
    EXPECT_EQ(DrawnOver(0.5f), 1u);
}

TEST_F(IdleTest, PointerInputWakesTheWorld) {
    DrawnOver(0.5f);
    QueueFrameInput({{InputEvent::Type::MouseDown, -1, {160, 90}, 0}});
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f);
    Step();
    EXPECT_FALSE(world.frameQuiet());
    QueueFrameInput({{InputEvent::Type::MouseUp, -1, {160, 90}, 0}});
    Step();
    EXPECT_FALSE(world.frameQuiet());
    // The button fades back from its pressed colour, then everything stands still.
    Step(30);
    EXPECT_TRUE(std::isinf(world.SecondsUntilNextFrame()));
}

}  // namespace
}  // namespace zv
