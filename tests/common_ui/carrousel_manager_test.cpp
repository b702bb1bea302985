#include "common_ui/carrousel_manager.h"

#include <gtest/gtest.h>

#include "carrousel_fixture.h"
#include "platform/core/scene.h"

namespace zorvani::testing {
namespace {

// Stands in for the scene's flow controller. The counts are shared by every copy, so calls
// that reach a controller show even when it was replaced or is gone.
class FakeFlow : public zv::Behaviour {
  public:
    static inline zv::Ref<FakeFlow> Instance;
    static inline int nexts = 0;
    static inline int backs = 0;
    void ChangeNext() { ++nexts; }
    void ChangeBack() { ++backs; }
};

using TestManager = CarrouselManager<TestCarrousel, FakeFlow>;

class CarrouselManagerTest : public zv::test::WorldTest {
  protected:
    CarrouselManagerTest() { FakeFlow::nexts = FakeFlow::backs = 0; }
    ~CarrouselManagerTest() override { FakeFlow::Instance.reset(); }
    TestManager* MakeManager(bool withFlow) {
        zv::GameObject* go = zv::GameObject::Create("Manager");
        if (withFlow) MakeFlow();
        return go->AddComponent<TestManager>();
    }
    zv::GameObject* MakeFlow() {
        zv::GameObject* go = zv::GameObject::Create("Flow");
        FakeFlow::Instance = go->AddComponent<FakeFlow>();
        return go;
    }
};

TEST_F(CarrouselManagerTest, NextAndBackGoThroughTheFlowController) {
    TestManager* manager = MakeManager(true);
    manager->ChangeToNextScene();
    manager->ChangeToBackScene();
    manager->ChangeToBackScene();
    EXPECT_EQ(FakeFlow::nexts, 1);
    EXPECT_EQ(FakeFlow::backs, 2);
}

TEST_F(CarrouselManagerTest, WithoutAFlowControllerNothingHappensAndALaterOneIsUsed) {
    TestManager* manager = MakeManager(false);
    manager->ChangeToNextScene();
    manager->ChangeToBackScene();

    // A controller that goes away before the delayed next comes is not called either.
    zv::GameObject* flow = MakeFlow();
    manager->InvokeChangeToNextScene();
    zv::Destroy(flow);
    StepSeconds(1.2f);
    EXPECT_FALSE(FakeFlow::Instance);
    EXPECT_EQ(FakeFlow::nexts, 0);
    EXPECT_EQ(FakeFlow::backs, 0);
    EXPECT_FALSE(zv::SceneManager::IsLoadPending());

    // The controller is looked up at each request, so the next scene's one is the one asked.
    MakeFlow();
    manager->ChangeToBackScene();
    EXPECT_EQ(FakeFlow::backs, 1);
}

TEST_F(CarrouselManagerTest, TheDelayedNextComesOneSecondLater) {
    TestManager* manager = MakeManager(true);
    manager->InvokeChangeToNextScene();
    EXPECT_TRUE(manager->IsInvoking("ChangeToNextScene"));
    StepSeconds(0.9f);
    EXPECT_EQ(FakeFlow::nexts, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(FakeFlow::nexts, 1);
}

}  // namespace
}  // namespace zorvani::testing
