/*
 * Checks a panel that appears together with a separate balloons layer, after a delay if asked, and
 * announces when it closes. The fixture builds both objects hidden and puts a probe on each, so
 * the order in which they are enabled can be read from a shared list. Closing hides both first and
 * then raises a static event followed by one of the panel's own.
 */
#include "common_ui/congratulations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects_fixture.h"

namespace zorvani::testing {
namespace {

// Writes its object's name to a shared list when enabled, to see the order of a show.
class EnableProbe : public zv::Behaviour {
  public:
    // Set after the component is added, so an enable during the add writes nothing.
    std::vector<std::string>* order = nullptr;

  protected:
    void OnEnable() override {
        if (order) order->push_back(gameObject()->name());
    }
};

class CongratulationsTest : public EffectsTest {
  protected:
    CongratulationsTest() {
        zv::World::BuildGuard guard(world);
        canvas = MakeCanvas();
        balloons = MakeRect("Balloons", canvas->transform(), {640, 360}, {1280, 720})->gameObject();
        balloons->AddComponent<EnableProbe>()->order = &order;
        balloons->SetActive(false);
        panel = MakeRect("Panel", canvas->transform(), {640, 360}, {760, 540})->gameObject();
        panel->AddComponent<EnableProbe>()->order = &order;
        congratulations = panel->AddComponent<Congratulations>();
        congratulations->GlobosCanvas = balloons;
        panel->SetActive(false);
    }
    // The event is static and outlives each test. A listener left behind would hold references to
    // a finished test's locals.
    ~CongratulationsTest() override { Congratulations::PanelCloseEvent.Clear(); }

    // Not the opposite of Hidden: with only one of the two objects active both are false, so a
    // half-done change fails either check.
    bool Shown() const { return balloons->activeSelf() && panel->activeSelf(); }
    bool Hidden() const { return !balloons->activeSelf() && !panel->activeSelf(); }

    zv::Canvas* canvas = nullptr;
    zv::GameObject* balloons = nullptr;
    zv::GameObject* panel = nullptr;
    Congratulations* congratulations = nullptr;
    std::vector<std::string> order;
};

TEST_F(CongratulationsTest, ShowBringsUpTheBalloonsThenThePanel) {
    congratulations->Show();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(order, (std::vector<std::string>{"Balloons", "Panel"}));
}

TEST_F(CongratulationsTest, ShowWithDelayWaitsWhileThePanelIsHidden) {
    congratulations->ShowWithDelay(1.5f);
    StepSeconds(1.4f);
    EXPECT_TRUE(Hidden());
    StepSeconds(0.15f);
    EXPECT_TRUE(Shown());
}

TEST_F(CongratulationsTest, CloseRaisesTheStaticEventThenTheSceneEvent) {
    congratulations->Show();
    std::vector<std::string> raised;
    Congratulations::PanelCloseEvent.Subscribe([&] {
        // Checked inside the listener to prove that hiding comes before the event.
        EXPECT_TRUE(Hidden());
        raised.push_back("PanelCloseEvent");
    });
    congratulations->closed_panel.Subscribe([&] { raised.push_back("closed_panel"); });
    congratulations->CloseWindows();
    EXPECT_TRUE(Hidden());
    EXPECT_EQ(raised, (std::vector<std::string>{"PanelCloseEvent", "closed_panel"}));
}

TEST_F(CongratulationsTest, CloseWithoutListenersOnlyHides) {
    congratulations->Show();
    congratulations->CloseWindows();
    EXPECT_TRUE(Hidden());
    congratulations->Show();
    EXPECT_TRUE(Shown());
}

// An empty reference must be skipped both when showing and when closing.
TEST_F(CongratulationsTest, WorksWithoutABalloonsLayer) {
    congratulations->GlobosCanvas = zv::Ref<zv::GameObject>();
    congratulations->Show();
    EXPECT_TRUE(panel->activeSelf());
    congratulations->CloseWindows();
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace zorvani::testing
