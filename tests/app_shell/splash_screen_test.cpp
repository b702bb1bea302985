/*
 * Loads the real start scene in a flow world and follows it by stepping simulated time. The tests
 * check that the lasting services appear once and live in the persistent scene, that the splash
 * hands over to the main menu a single time, and that the menu's language button works both when
 * pressed directly and through fed mouse input. Scenes are registered in the fixture's
 * constructor, which has to happen before a test loads one. The stepped times matter: the menu is
 * loaded between 4.4 and 5 seconds after the start.
 */
#include "app_shell/splash_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app_shell/ads_service.h"
#include "app_shell/app_scenes.h"
#include "localization/localization_manager.h"
#include "platform/core/input.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow/flow_fixture.h"

namespace zorvani::testing {
namespace {

class SplashScreenTest : public FlowTest {
  protected:
    SplashScreenTest() {
        zv::Application::Configure({});
        zv::Resources::SetRoot(std::filesystem::path(ZV_TEST_SOURCE_DIR) / ".." / "assets" /
                               "data");
        RegisterAppScenes();
    }
    ~SplashScreenTest() override { zv::Application::Configure({}); }

    // Counts components below every root of the world. The true argument includes inactive
    // objects, so a duplicate that was merely switched off would still be counted.
    template <class T>
    std::size_t CountEverywhere() {
        std::size_t n = 0;
        for (zv::GameObject* root : world.AllRoots())
            n += root->GetComponentsInChildren<T>(true).size();
        return n;
    }
};

TEST_F(SplashScreenTest, CreatesTheServicesAndSettingsWhenItWakes) {
    world.LoadNow(START_SCENE);
    ASSERT_TRUE(FadeEffect::Instance);
    ASSERT_TRUE(LocalizationManager::Instance);
    ASSERT_TRUE(AdsService::Instance);
    // Being in the persistent scene is what lets a service outlive the change from the splash to
    // the menu.
    for (zv::Component* service : std::initializer_list<zv::Component*>{
             FadeEffect::Instance.get(), LocalizationManager::Instance.get(),
             AdsService::Instance.get()})
        EXPECT_EQ(service->gameObject()->scene(), &world.persistentScene());
    EXPECT_EQ(zv::Application::targetFrameRate(), 60);
    EXPECT_EQ(zv::Application::sleepTimeout(), zv::SleepTimeout::NEVER_SLEEP);
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "English");
}

TEST_F(SplashScreenTest, WaitsThenFadesToTheMainMenuOnce) {
    world.LoadNow(START_SCENE);
    // Drops the load of the start scene itself, so the list holds only what the splash triggers.
    loads.clear();
    zv::Ref<SceneManagerController> splashController = SceneManagerController::Instance;
    StepSeconds(1.f);
    // Its controller is off until the change: no fade at start, the overlay stays clear.
    EXPECT_FALSE(splashController->enabled());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.f);

    // Now 4.4 seconds in, just before the change; the next 0.6 seconds take it to 5.0, by which
    // time the menu must have loaded.
    StepSeconds(3.4f);
    EXPECT_TRUE(loads.empty());
    StepSeconds(0.6f);
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});

    // A further second shows that the change does not fire again and gives the overlay time to
    // clear.
    StepSeconds(1.f);
    EXPECT_EQ(loads, std::vector<std::string>{"MainMenu"});
    EXPECT_FALSE(OverlayActive());
    // Instance is read afresh here, as the splash's own controller was the disabled one held in
    // splashController.
    EXPECT_TRUE(SceneManagerController::Instance->enabled());
}

TEST_F(SplashScreenTest, LoadingTheSplashAgainKeepsOneCopyOfEachService) {
    world.LoadNow(START_SCENE);
    // References to the first copies; after the reload Instance must still be these same objects,
    // not equal replacements.
    zv::Ref<FadeEffect> fade = FadeEffect::Instance;
    zv::Ref<LocalizationManager> localization = LocalizationManager::Instance;
    zv::Ref<AdsService> ads = AdsService::Instance;
    world.LoadNow(START_SCENE);
    // Gives the surplus copies made by the second load a frame to disappear before they are
    // counted.
    Step();
    EXPECT_EQ(FadeEffect::Instance, fade);
    EXPECT_EQ(LocalizationManager::Instance, localization);
    EXPECT_EQ(AdsService::Instance, ads);
    EXPECT_EQ(CountEverywhere<FadeEffect>(), 1u);
    EXPECT_EQ(CountEverywhere<LocalizationManager>(), 1u);
    EXPECT_EQ(CountEverywhere<AdsService>(), 1u);
}

TEST_F(SplashScreenTest, MainMenuLanguageButtonChangesAndStoresTheLanguage) {
    world.LoadNow(START_SCENE);
    // Six seconds is past the change, which is done by second five, and leaves time for the fade
    // to end.
    StepSeconds(6.f);
    ASSERT_EQ(zv::SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_EQ(AdsService::Instance->ReportCount(EventsToShowAds::OpenScene), 1);
    zv::GameObject* button = zv::GameObject::Find("LanguageButton");
    ASSERT_NE(button, nullptr);
    button->GetComponent<zv::Button>()->Press();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
    EXPECT_EQ(zv::PlayerPrefs::GetString(LocalizationManager::LANGUAGE_PLAYERPREF), "Spanish");
}

// The whole path a child's tap takes: input, hit testing through the revealed overlay, the button.
TEST_F(SplashScreenTest, TapOnTheLanguageButtonReachesIt) {
    zv::InstallInput(world);
    zv::InstallUI(world);
    zv::Input::Reset();
    zv::PlayerPrefs::SetInt("AcceptTerms", 1);  // no welcome notice over the menu
    world.LoadNow(START_SCENE);
    StepSeconds(6.f);
    auto* button = zv::GameObject::Find("LanguageButton")->GetComponent<zv::Button>();
    // Brings the layout up to date first, because the corners read next depend on it.
    zv::Canvas::ForceUpdateCanvases();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the middle of the button.
    auto corners = button->rectTransform()->GetWorldCorners();
    zv::Vector3 middle =
        button->GetComponent<zv::Image>()->canvas()->worldToScreenMatrix().MultiplyPoint(
            (corners[0] + corners[2]) * 0.5f);
    // The matrix gives y from the bottom while input counts from the top, so y is flipped: at a
    // height of 720, a y of 100 becomes 620.
    zv::Vector2 centre{middle.x, static_cast<float>(zv::Screen::height) - middle.y};
    // Press and release are fed in separate frames at the same point, so the button sees the press
    // before the release that completes the tap.
    zv::Input::Feed({zv::InputEvent::Type::MouseDown, -1, centre});
    Step();
    zv::Input::Feed({zv::InputEvent::Type::MouseUp, -1, centre});
    Step();
    EXPECT_EQ(LocalizationManager::GetCurrentLanguage(), "Spanish");
}

}  // namespace
}  // namespace zorvani::testing
