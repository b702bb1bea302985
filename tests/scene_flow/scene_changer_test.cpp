/*
 * Checks the ways to ask for a scene change: at once, after a delay, asynchronously, and by
 * reload. Asking does not load anything by itself; the load happens while the world steps, so each
 * test asks, steps, and compares the list of loads that the flow fixture records.
 */
#include "scene_flow/scene_changer.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"

namespace zorvani::testing {
namespace {

class SceneChangerTest : public FlowTest {
  protected:
    SceneChangerTest() {
        // This builder runs at each load of Start, so after a reload the changer names the new
        // object.
        zv::SceneManager::Register("Start", [this] {
            changer = zv::GameObject::Create("Changer")->AddComponent<SceneChanger>();
            changer->SceneName = "Next";
            changer->TimeDelay = 1.f;
        });
        zv::SceneManager::Register("Next", [] {});
        world.LoadNow("Start");
        // Drops the load of Start itself, so the tests see just the changes they ask for.
        loads.clear();
    }
    zv::Ref<SceneChanger> changer;
};

TEST_F(SceneChangerTest, ChangeToLoadsAtTheEndOfTheFrame) {
    changer->SceneChangeTo();
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), "Start");
    Step();
    EXPECT_EQ(loads, std::vector<std::string>{"Next"});
}

TEST_F(SceneChangerTest, ChangeWithDelayWaitsItsSeconds) {
    changer->ChangeWithDelay();
    // The two checks, at 0.9 and 1.1 s, stand on either side of the 1 s delay.
    StepSeconds(0.9f);
    EXPECT_TRUE(loads.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(loads, std::vector<std::string>{"Next"});
}

TEST_F(SceneChangerTest, AsyncChangeCompletesOnALaterFrame) {
    // The zero delay makes the request from inside a frame: the first Step issues it and the
    // second completes it.
    changer->Invoke([this] { changer->SceneChangeAsyncTo(); }, 0.f);
    Step();
    EXPECT_TRUE(loads.empty());
    Step();
    EXPECT_EQ(loads, std::vector<std::string>{"Next"});
}

TEST_F(SceneChangerTest, StaticChangesAndReload) {
    SceneChanger::ReloadScene();
    Step();
    EXPECT_EQ(loads, std::vector<std::string>{"Start"});
    SceneChanger::ChangeSceneAsync("Next");
    Step(2);
    EXPECT_EQ(loads, (std::vector<std::string>{"Start", "Next"}));
    SceneChanger::ChangeSceneTo("Start");
    Step();
    EXPECT_EQ(loads, (std::vector<std::string>{"Start", "Next", "Start"}));
}

TEST_F(SceneChangerTest, EmptyOrUnknownNamesAreDiagnosticLines) {
    SceneChanger::ChangeSceneTo("");
    SceneChanger::ChangeSceneAsync("");
    SceneChanger::ChangeSceneTo("Nowhere");
    Step(2);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(Logged("Scene change ignored: no scene name"));
    EXPECT_TRUE(Logged("Nowhere"));
}

}  // namespace
}  // namespace zorvani::testing
