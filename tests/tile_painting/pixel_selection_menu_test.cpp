/*
 * Checks how a menu of mode buttons turns a choice into a scene change. A press or a direct
 * SelectMode call names the next scene on the scene controller at once, and the controller takes
 * it up as the scene to load only after a delay.
 */
#include "tile_painting/pixel_selection_menu.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/test_support.h"
#include "scene_flow/scene_manager_controller.h"
#include "tile_painting_fixture.h"

namespace zorvani::testing {
namespace {

class PixelMenuTest : public TilePaintingTest {
  protected:
    void SetUp() override {
        // The scenes get empty builders, so their names are known but nothing is built for them.
        for (const char* scene : {"PixelsMenu", "Pixels16", "Pixels20"})
            zv::SceneManager::Register(scene, [] {});
        zv::World::BuildGuard guard(world);
        zv::Transform* root = MakeCanvas()->transform();
        zv::GameObject::Create("SceneManager")->AddComponent<SceneManagerController>();
        menu = zv::GameObject::Create("Menu")->AddComponent<PixelSelectionMenu>();
        menu->modeScenes = {"Pixels16", "Pixels20"};
        for (int i = 0; i < 2; ++i)
            menu->modeButtons.emplace_back(MakeImage("Mode" + std::to_string(i + 1), root,
                                                     {400.f + 400.f * i, 360}, {260, 260})
                                               ->gameObject()
                                               ->AddComponent<zv::Button>());
    }
    // The registry is static and would otherwise carry these names into the next test.
    void TearDown() override { zv::SceneManager::ClearRegistry(); }
    PixelSelectionMenu* menu = nullptr;
};

TEST_F(PixelMenuTest, AModeButtonOpensItsSceneASecondLater) {
    Step();
    Press(menu->modeButtons[1].get());
    EXPECT_EQ(SceneManagerController::Instance->_nextScene, "Pixels20");
    // The change starts a second later (the fade then loads the scene).
    StepSeconds(0.8f);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "");
    // 0.8 s falls short of the one-second delay and 0.8 + 0.4 = 1.2 s passes it, so the two checks
    // bracket the change.
    StepSeconds(0.4f);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "Pixels20");
}

TEST_F(PixelMenuTest, AModeOutsideTheScenesOpensTheFirst) {
    Step();
    zv::test::LogCapture log;
    // Valid modes are 0 and 1 here.
    menu->SelectMode(5);
    EXPECT_TRUE(log.Contains("mode 5 is outside the 2 modes; opening the first"));
    EXPECT_EQ(SceneManagerController::Instance->_nextScene, "Pixels16");
}

}  // namespace
}  // namespace zorvani::testing
