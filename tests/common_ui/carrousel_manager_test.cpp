/*
 * Checks that a carousel manager passes scene changes on to the flow controller reached through
 * its static Instance, at once or after a delay. A counting fake takes the controller's place, and
 * a manager without one must do nothing.
 */
#include "common_ui/carrousel_manager.h"

#include <gtest/gtest.h>

#include "carrousel_fixture.h"

namespace zorvani::testing {
namespace {

// Stands in for the scene's flow controller.
class FakeFlow : public zv::Behaviour {
  public:
    static inline zv::Ref<FakeFlow> Instance;
    void ChangeNext() { ++nexts; }
    void ChangeBack() { ++backs; }
    int nexts = 0;
    int backs = 0;
};

using TestManager = CarrouselManager<TestCarrousel, FakeFlow>;

class CarrouselManagerTest : public zv::test::WorldTest {
  protected:
    // Instance is static and outlives the test, so it is cleared here; otherwise the test without
    // a flow controller could find one left by an earlier test.
    ~CarrouselManagerTest() override { FakeFlow::Instance.reset(); }
    TestManager* MakeManager(bool withFlow) {
        zv::GameObject* go = zv::GameObject::Create("Manager");
        if (withFlow) FakeFlow::Instance = go->AddComponent<FakeFlow>();
        return go->AddComponent<TestManager>();
    }
};

TEST_F(CarrouselManagerTest, NextAndBackGoThroughTheFlowController) {
    TestManager* manager = MakeManager(true);
    manager->ChangeToNextScene();
    manager->ChangeToBackScene();
    manager->ChangeToBackScene();
    EXPECT_EQ(FakeFlow::Instance->nexts, 1);
    EXPECT_EQ(FakeFlow::Instance->backs, 2);
}

TEST_F(CarrouselManagerTest, WithoutAFlowControllerNothingHappens) {
    TestManager* manager = MakeManager(false);
    manager->ChangeToNextScene();
    manager->ChangeToBackScene();
    // Passing means only that both calls returned with Instance null.
    SUCCEED();
}

TEST_F(CarrouselManagerTest, TheDelayedNextComesOneSecondLater) {
    TestManager* manager = MakeManager(true);
    manager->InvokeChangeToNextScene();
    EXPECT_TRUE(manager->IsInvoking("ChangeToNextScene"));
    // Checking at 0.9 and again at 1.1 seconds brackets the one-second delay.
    StepSeconds(0.9f);
    EXPECT_EQ(FakeFlow::Instance->nexts, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(FakeFlow::Instance->nexts, 1);
}

}  // namespace
}  // namespace zorvani::testing
