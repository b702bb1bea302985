/*
 * Checks a scene change from request to reveal. The controller keeps the wanted name as pending
 * while the shared overlay covers the screen, the end of that fade-out triggers the load, and the
 * controller of the new scene fades the overlay away again. The tests then disturb this path with
 * a second request, empty or unknown names, a missing or doubled overlay and a disabled
 * controller. Most begin with OpenA, which leaves scene A open and uncovered with an empty load
 * list.
 */
#include "scene_flow/scene_manager_controller.h"

#include <gtest/gtest.h>

#include "flow_fixture.h"
#include "scene_flow/fade_effect.h"

namespace zorvani::testing {
namespace {

class SceneManagerControllerTest : public FlowTest {
  protected:
    // Scene "A" open with the overlay, its start-up fade-in finished.
    void OpenA(ControllerSetup setup = {.next = "B", .back = "Menu"}) {
        RegisterScene("A", setup);
        RegisterScene("B");
        RegisterScene("C");
        RegisterScene("Menu");
        // The overlay comes before the load so that the controller of A can use it for its
        // start-up fade-in. The second that follows outlasts this fade, and clearing the list
        // drops the load of A.
        CreateOverlay();
        world.LoadNow("A");
        StepSeconds(1.f);
        loads.clear();
    }
};

TEST_F(SceneManagerControllerTest, FadedChangeCoversTheScreenLoadsOnceAndRevealsTheNewScene) {
    OpenA();
    EXPECT_FALSE(OverlayActive());
    Controller().ChangeNext();
    EXPECT_EQ(Controller().sceneToLoad(), "B");
    EXPECT_TRUE(OverlayActive());

    StepSeconds(0.2f);
    EXPECT_GT(OverlayAlpha(), 0.2f);
    EXPECT_LT(OverlayAlpha(), 1.f);
    EXPECT_TRUE(loads.empty());

    // The load comes with the end of the fade-out, and the new scene opens fully covered.
    int frames = 12;
    // The count starts at 12 because the 0.2 s already stepped are 12 frames at 60 a second. The
    // limit of 60 ends the loop if the load never comes.
    while (loads.empty() && frames < 60) {
        Step();
        ++frames;
    }
    // Two frames of slack allow for the load falling at a frame's end and not at the exact second.
    EXPECT_NEAR(frames / 60.f, FADE_SECONDS, 2.f / 60.f);
    ASSERT_EQ(loads, std::vector<std::string>{"B"});
    EXPECT_TRUE(OverlayActive());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.f);

    StepSeconds(0.5f);
    EXPECT_FALSE(OverlayActive());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.f);
    EXPECT_EQ(loads, std::vector<std::string>{"B"});
}

TEST_F(SceneManagerControllerTest, TwoQuickChangesLoadOnlyTheSecondOnce) {
    OpenA();
    Controller().ChangeScene("B");
    Step(5);
    // Five frames in, the fade towards B is still running. C takes its place as the pending name,
    // and the two seconds leave ample time for a wrong second load to show.
    Controller().ChangeScene("C");
    StepSeconds(2.f);
    EXPECT_EQ(loads, std::vector<std::string>{"C"});
}

TEST_F(SceneManagerControllerTest, EmptyNamesChangeNothing) {
    // The empty setup leaves the next and back names blank, so ChangeNext and ChangeBack meet an
    // empty name just as the direct call does.
    OpenA({});
    Controller().ChangeScene("");
    Controller().ChangeNext();
    Controller().ChangeBack();
    StepSeconds(1.f);
    EXPECT_TRUE(loads.empty());
    EXPECT_FALSE(OverlayActive());
    EXPECT_EQ(Controller().sceneToLoad(), "");
}

TEST_F(SceneManagerControllerTest, BackWithoutABackSceneStillStopsTheTimer) {
    OpenA({.withTimer = true});
    Controller().ChangeBack();
    StepSeconds(1.f);
    EXPECT_EQ(Timer()->stops, 1);
    EXPECT_TRUE(loads.empty());
}

TEST_F(SceneManagerControllerTest, BackStopsTheTimerBeforeTheFadeStarts) {
    OpenA({.back = "Menu", .withTimer = true});
    // Starts as true so that the test also fails if the callback never runs.
    bool fadingAtStop = true;
    Timer()->onStop = [&] {
        // Runs inside StopTimer and so catches the state at that moment: the overlay must not have
        // begun to cover the screen, and no name may be pending yet.
        fadingAtStop = !FadeEffect::Instance->currentValue() || !Controller().sceneToLoad().empty();
    };
    Controller().ChangeBack();
    EXPECT_EQ(Timer()->stops, 1);
    EXPECT_FALSE(fadingAtStop);
    StepSeconds(1.f);
    EXPECT_EQ(loads, std::vector<std::string>{"Menu"});
}

TEST_F(SceneManagerControllerTest, SceneWithTurnAtStartFalseStaysCovered) {
    OpenA();
    // Replaces the plain B that OpenA registered; this must happen before the load, which runs the
    // builder.
    RegisterScene("B", {.turnAtStart = false});
    Controller().ChangeNext();
    StepSeconds(3.f);
    EXPECT_EQ(loads, std::vector<std::string>{"B"});
    EXPECT_TRUE(OverlayActive());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.f);

    // Leaving a covered scene answers at once without uncovering it.
    RegisterScene("C");
    Controller().ChangeScene("C");
    Step();
    EXPECT_FLOAT_EQ(OverlayAlpha(), 1.f);
    // 0.2 s is shorter than a fade-out, so C can be loaded by now only if the covered screen
    // skipped that fade.
    StepSeconds(0.2f);
    EXPECT_EQ(loads, (std::vector<std::string>{"B", "C"}));
}

TEST_F(SceneManagerControllerTest, SetNextThenNextGoesToTheNewName) {
    OpenA();
    Controller().SetNext("C");
    // SetNext stores the name for later; nothing is pending until ChangeNext.
    EXPECT_EQ(Controller().sceneToLoad(), "");
    Controller().ChangeNext();
    StepSeconds(1.f);
    EXPECT_EQ(loads, std::vector<std::string>{"C"});
}

TEST_F(SceneManagerControllerTest, AnUnknownSceneSaysSoAndTheOpenSceneFadesBackIn) {
    OpenA();
    Controller().ChangeScene("Nowhere");
    StepSeconds(0.2f);
    // The fade-out runs even for a name nobody registered, since the failure comes up at the load.
    EXPECT_TRUE(OverlayActive());

    StepSeconds(2.f);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), "A");
    EXPECT_TRUE(Logged("Scene not found: Nowhere; staying on A"));
    EXPECT_FALSE(OverlayActive());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.f);
    // The pending name has to be cleared too, or the failed request would live on after the
    // overlay is gone.
    EXPECT_EQ(Controller().sceneToLoad(), "");

    // The screen still changes scenes afterwards.
    Controller().ChangeNext();
    StepSeconds(1.f);
    EXPECT_EQ(loads, std::vector<std::string>{"B"});
}

TEST_F(SceneManagerControllerTest, WithoutAnOverlayTheNameOnlyBecomesPending) {
    RegisterScene("A");
    RegisterScene("B");
    world.LoadNow("A");
    loads.clear();
    // No overlay was created here, so there is no fade whose end could start the load.
    Controller().ChangeScene("B");
    StepSeconds(2.f);
    EXPECT_EQ(Controller().sceneToLoad(), "B");
    EXPECT_TRUE(loads.empty());
}

TEST_F(SceneManagerControllerTest, LoadAskedForByAFadeOutHandlerHappensOnceAfterAllHandlers) {
    OpenA();
    std::vector<std::string> seen;
    auto token = FadeEffect::OnFadeOutEnd.Subscribe([&] {
        // Records the scene that is active while the handlers run. It must still be A, which shows
        // that the load waits until they are done.
        seen.push_back(zv::SceneManager::ActiveSceneName());
        // A second request in the same frame must not make a second load.
        Controller().ChangeSceneNow();
    });
    Controller().ChangeNext();
    StepSeconds(1.f);
    // The event is shared and outlives this test, while the handler refers to local variables, so
    // it must be taken off before they go.
    FadeEffect::OnFadeOutEnd.Unsubscribe(token);
    EXPECT_EQ(seen, std::vector<std::string>{"A"});
    EXPECT_EQ(loads, std::vector<std::string>{"B"});
}

TEST_F(SceneManagerControllerTest, DisabledControllerIgnoresTheEndOfAFadeOut) {
    OpenA();
    Controller().ChangeNext();
    // Disabled after the request: the fade runs on and covers the screen, but its end no longer
    // reaches the controller.
    Controller().set_enabled(false);
    StepSeconds(1.f);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(OverlayActive());

    // Enabled again, it listens once more: the next request is answered from the covered screen.
    Controller().set_enabled(true);
    Controller().ChangeNext();
    StepSeconds(1.f);
    EXPECT_EQ(loads, std::vector<std::string>{"B"});
}

TEST_F(SceneManagerControllerTest, OverlayCopiedIntoALaterSceneIsRemovedAndTheFirstStays) {
    OpenA();
    // This B brings an overlay of its own, which meets the one that came along from A.
    RegisterScene("B", {}, [] { zv::Instantiate(FadeOverlayTemplate()); });
    zv::Ref<FadeEffect> first = FadeEffect::Instance;
    Controller().ChangeNext();
    StepSeconds(1.f);
    ASSERT_EQ(loads, std::vector<std::string>{"B"});
    EXPECT_EQ(FadeEffect::Instance, first);
    std::size_t overlays = 0;
    // Inactive objects are included in the search, because an overlay that has finished its
    // fade-in is switched off and would otherwise be missed.
    for (zv::GameObject* root : world.AllRoots())
        overlays += root->GetComponentsInChildren<FadeEffect>(true).size();
    EXPECT_EQ(overlays, 1u);
    EXPECT_FALSE(OverlayActive());  // the first one revealed the new scene
}

TEST_F(SceneManagerControllerTest, InstanceIsClearedOnlyByTheControllerItNames) {
    zv::Ref<SceneManagerController> older, newer;
    {
        zv::World::BuildGuard guard(world);
        older = zv::GameObject::Create("Old")->AddComponent<SceneManagerController>();
        newer = zv::GameObject::Create("New")->AddComponent<SceneManagerController>();
    }
    EXPECT_EQ(SceneManagerController::Instance, newer);
    // The shared Instance already names the newer controller, so the end of the older one must
    // leave it alone. The Step lets the destruction take effect.
    zv::Destroy(older->gameObject());
    Step();
    EXPECT_EQ(SceneManagerController::Instance, newer);
    zv::Destroy(newer->gameObject());
    Step();
    EXPECT_FALSE(SceneManagerController::Instance);
}

}  // namespace
}  // namespace zorvani::testing
