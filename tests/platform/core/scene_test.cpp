/*
 * Checks how scenes replace each other. LoadScene only records a request, which is carried out at
 * the end of a Step, whereas LoadNow switches at once. Each registered scene builds one counted
 * root and one service, so the tests can tell which scenes were built, what was torn down and what
 * survived. The registry, the load event, the counters and the service reference are static, and
 * so the fixture resets them for each test.
 */
#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include "platform/world_fixture.h"

namespace zv {
namespace {

using test::WorldTest;

struct Counter : Behaviour {
    // Static because the components die with their scene, while the totals have to be read
    // afterwards.
    static inline int awakes = 0;
    static inline int destroys = 0;
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

// A persistent service that keeps the first copy, like the app-lifetime services.
struct Service : Behaviour {
    // A Ref turns null when the service is destroyed, so a later copy can then take the place.
    static inline Ref<Service> Instance;
    void Awake() override {
        if (Instance && Instance.get() != this) {
            // Destroy is deferred, so the early return is what keeps this copy from replacing
            // Instance in the meantime.
            Destroy(gameObject());
            return;
        }
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
};

class SceneTest : public WorldTest {
  protected:
    SceneTest() {
        Counter::awakes = Counter::destroys = 0;
        Service::Instance = nullptr;
        // Drops scenes that an earlier test registered, whose builders may hold on to a fixture
        // that is gone.
        SceneManager::ClearRegistry();
        for (const char* n : {"A", "B", "C"})
            SceneManager::Register(n, [this, n] {
                // The captured n is a copy of a pointer to a string literal, so it stays valid
                // after the loop.
                ++builds[n];
                GameObject::Create(std::string("root-") + n)->AddComponent<Counter>();
                GameObject::Create("service")->AddComponent<Service>();
            });
        SceneManager::sceneLoaded.Subscribe([this](const std::string& n) { loaded.push_back(n); });
    }
    // The handler captured this fixture, and the event outlives it; a handler left behind would
    // write to a dead object in the next test.
    ~SceneTest() override { SceneManager::sceneLoaded.Clear(); }
    std::map<std::string, int> builds;
    std::vector<std::string> loaded;
};

TEST_F(SceneTest, LoadHappensAtTheEndOfTheFrameAndTheLastRequestWins) {
    world.LoadNow("A");
    SceneManager::LoadScene("B");
    // Replaces the waiting request for B, which is why B is never built.
    SceneManager::LoadScene("C");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A") << "nothing changes before the safe point";
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "C");
    EXPECT_EQ(builds["B"], 0);
    EXPECT_EQ(builds["C"], 1);
    // Loading with LoadNow raises the event as well, hence the A.
    EXPECT_EQ(loaded, (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(Counter::destroys, 1) << "the old scene was torn down";
}

TEST_F(SceneTest, UnknownSceneIsALineAndNoChange) {
    world.LoadNow("A");
    SceneManager::LoadScene("Nowhere");
    Step();
    // An unknown name leaves the current scene in place instead of tearing it down first.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_TRUE(Logged("Nowhere"));
}

TEST_F(SceneTest, AsyncLoadCompletesOnALaterFrame) {
    world.LoadNow("A");
    std::shared_ptr<AsyncOperation> op;
    // Asks from the Input phase, in the middle of a frame, so that the end of that same frame
    // could already have loaded the scene. The operation must still wait for the next one.
    int hook = world.AddPhaseHook(FramePhase::Input, [&] {
        // Keeps a repeated call of the hook from asking for a second load.
        if (!op) op = SceneManager::LoadSceneAsync("B");
    });
    Step();
    world.RemovePhaseHook(hook);
    EXPECT_FALSE(op->isDone) << "not in the frame that asked";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

TEST_F(SceneTest, PersistentObjectSurvivesAndSecondCopyIsDestroyed) {
    world.LoadNow("A");
    Step();
    Ref<Service> first = Service::Instance;
    ASSERT_TRUE(first);
    SceneManager::LoadScene("B");
    // The first Step swaps the scenes at its end; the second gives the deferred Destroy of the
    // duplicate service time to happen.
    Step(2);
    EXPECT_TRUE(first) << "kept across the load";
    EXPECT_EQ(Service::Instance, first);
    int services = 0;
    // Counting by name over all roots includes persistent objects, so a surviving duplicate would
    // show up as 2.
    for (GameObject* r : world.AllRoots())
        if (r->name() == "service") ++services;
    EXPECT_EQ(services, 1) << "the copy in scene B was destroyed";
}

TEST_F(SceneTest, ReloadBuildsTheSameSceneAgain) {
    world.LoadNow("A");
    SceneManager::ReloadActiveScene();
    Step();
    // Once from LoadNow and once from the reload: asking for the scene already active still builds
    // it afresh.
    EXPECT_EQ(builds["A"], 2);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
}

TEST_F(SceneTest, LoadRequestedFromAnEventHandlerWaitsForTheSafePoint) {
    world.LoadNow("A");
    Event<> fadeEnd;
    int calls = 0;
    fadeEnd.Subscribe([&] {
        ++calls;
        SceneManager::LoadScene("B");
    });
    // Stands after the handler that asks for the load, so it would be missed if the load broke off
    // the raise.
    fadeEnd.Subscribe([&] { ++calls; });
    fadeEnd.Raise();
    EXPECT_EQ(calls, 2) << "every handler ran before the load";
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    Step();
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

}  // namespace
}  // namespace zv
