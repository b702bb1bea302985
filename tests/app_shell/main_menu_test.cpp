/*
 * Tests the main menu together with the parts it relies on: pop-ups, the parental gate, store and
 * privacy links, the advertised app and the checks on the app's configuration. Counters and flags
 * in the player preferences carry state from one opening to the next, so many tests open the menu
 * repeatedly or set a key first. A link button opens the gate, and only a passed gate hands the
 * address to a URL opener that records it. Smaller fixtures build the download button and the
 * privacy sentence by hand, without the whole menu scene.
 */
#include "app_shell/main_menu/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app_shell/app_scenes.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/main_menu/app_info.h"
#include "app_shell/main_menu/store_links.h"
#include "app_shell/parental/parental_responses.h"
#include "app_shell/scenes/app_services.h"
#include "app_shell/scenes/app_shell_scenes.h"
#include "app_shell/scenes/parents_scenes.h"
#include "localization/localization_manager.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/services/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"
#include "shell_fixture.h"

namespace zorvani::testing {
namespace {

class MainMenuTest : public ShellTest {
  protected:
    MainMenuTest() { RegisterAppScenes(); }

    // Loads the scene afresh and steps once, so its first frame has run. The reference belongs to
    // this opening and must not be kept across the next one.
    MainMenu& Open() {
        world.LoadNow(MAIN_MENU_SCENE);
        Step();
        return *zv::FindObjectOfType<MainMenu>();
    }
    // Plain values copied from one opening, which stay readable after the next opening has
    // replaced the menu.
    struct Seen {
        bool welcome;
        bool rate;
        bool entrance;
        int timesOpen;
    };
    // The default of -1 for the counter shows a key that was never written, which the tests tell
    // apart from a counter reset to 0.
    Seen OpenAndLook() {
        MainMenu& menu = Open();
        return {menu.WelcomePopup->activeSelf(), menu.RatePopup->activeSelf(),
                menu.AnimatorScene->enabled(),
                zv::PlayerPrefs::GetInt(MainMenu::PLAYERPREF_TIMESOPENMENU, -1)};
    }
    // Gives null both for a missing object and for an object without a button.
    zv::Button* ButtonNamed(const char* name) {
        zv::GameObject* go = zv::GameObject::Find(name);
        return go ? go->GetComponent<zv::Button>() : nullptr;
    }
    ParentalGuardedAction* Gate() {
        // The argument includes inactive children; without it the gate could not be found while it
        // is closed.
        return zv::GameObject::Find("Canvas")->GetComponentInChildren<ParentalGuardedAction>(true);
    }
    // Answers the open gate correctly.
    void PassGate() {
        // The gate must already be open. An ASSERT here ends only this helper, so the calling test
        // continues and fails on its own checks.
        auto* control = zv::FindObjectOfType<ParentalControl>();
        ASSERT_NE(control, nullptr);
        auto* display = control->GetComponent<ParentalUI>();
        // The wanted numbers are copied before the first press, so the loop does not depend on
        // what the control does with its list while it handles the presses. Numbers start at 1 and
        // buttons at 0: for a wanted 7, button 6 is pressed.
        const std::vector<int> asked = control->RandomValues;
        for (std::size_t i = 0; i < 3; ++i)
            display->_numbersButtons[static_cast<std::size_t>(asked[i] - 1)]->Btn()->Press();
        Step();
    }
    void FailGate() {
        auto* control = zv::FindObjectOfType<ParentalControl>();
        ASSERT_NE(control, nullptr);
        // Finds the smallest number that was not asked for; with 1, 2 and 5 asked it stops at 3.
        // Entering that number three times cannot match any position.
        int wrong = 1;
        while (std::find(control->RandomValues.begin(), control->RandomValues.end(), wrong) !=
               control->RandomValues.end())
            ++wrong;
        for (int i = 0; i < 3; ++i) control->GetComponent<ParentalUI>()->NumberButtonPressed(wrong);
        Step();
    }
    std::shared_ptr<const AppInfo> Info() { return LoadAppInfo(); }
};

TEST_F(MainMenuTest, AFreshInstallGreetsWithTheWelcomeNoticeOnly) {
    // Without stored preferences this opening counts as the first: it shows the notice, sets the
    // first-time key and already raises the counter to 1.
    const Seen first = OpenAndLook();
    EXPECT_TRUE(first.welcome);
    EXPECT_FALSE(first.rate);
    EXPECT_FALSE(first.entrance);
    EXPECT_EQ(zv::PlayerPrefs::GetInt(MainMenu::PLAYERPREF_FIRST_TIME), 1);
    EXPECT_EQ(first.timesOpen, 1);
}

TEST_F(MainMenuTest, TheRatingRequestComesOnEveryFourthOpening) {
    // The first opening shows the welcome notice, so the table starts with the second.
    OpenAndLook();
    struct Expected {
        int opening;
        bool rate;
        int timesOpen;
    };
    // The counter runs 1, 2, 3 and goes back to 0 on the opening that shows the request. The
    // second round, openings 5 to 8, shows that the reset starts a full new cycle and not a
    // shorter one.
    const Expected openings[] = {{2, false, 2}, {3, false, 3}, {4, true, 0}, {5, false, 1},
                                 {6, false, 2}, {7, false, 3}, {8, true, 0}};
    for (const Expected& e : openings) {
        SCOPED_TRACE(e.opening);
        const Seen seen = OpenAndLook();
        EXPECT_FALSE(seen.welcome);
        EXPECT_EQ(seen.rate, e.rate);
        EXPECT_EQ(seen.entrance, !e.rate) << "no entrance animation behind a pop-up";
        EXPECT_EQ(seen.timesOpen, e.timesOpen);
    }
    EXPECT_TRUE(Logged("Poput rate open"));
}

TEST_F(MainMenuTest, AfterRatingNoRequestIsShownAndTheCounterStops) {
    // Four openings bring up the rating request, which has to be on screen before its button can
    // be pressed.
    for (int i = 0; i < 4; ++i) OpenAndLook();
    ASSERT_TRUE(zv::FindObjectOfType<MainMenu>()->RatePopup->activeSelf());
    ButtonNamed("RatePopupButton")->Press();
    Step();
    PassGate();
    EXPECT_EQ(zv::PlayerPrefs::GetInt(MainMenu::PLAYERPREF_RATED), 1);
    EXPECT_EQ(opener->urls,
              std::vector<std::string>{Info()->storePageLink + zv::Application::identifier()});
    EXPECT_FALSE(zv::FindObjectOfType<MainMenu>()->RatePopup->activeSelf());
    // Eight openings are two whole cycles, long enough for the request to have appeared twice if
    // rating did not stop it. The counter also stays at 0.
    for (int i = 0; i < 8; ++i) {
        const Seen seen = OpenAndLook();
        EXPECT_FALSE(seen.rate);
        EXPECT_EQ(seen.timesOpen, 0);
    }
}

TEST_F(MainMenuTest, OpeningClearsTheGamesMenuPageAndTheEntranceHandsOverToTheIdleAnimations) {
    // A page other than zero is stored first, so the later zero must come from the opening. The -1
    // default there also rules out that the key was merely deleted.
    zv::PlayerPrefs::SetInt(MainMenu::SELECTION_MENU_LAST_PAGE, 2);
    // Marking the first time as past keeps the welcome notice away, because the entrance animation
    // does not play behind it.
    zv::PlayerPrefs::SetInt(MainMenu::PLAYERPREF_FIRST_TIME, 1);
    Open();
    EXPECT_EQ(zv::PlayerPrefs::GetInt(MainMenu::SELECTION_MENU_LAST_PAGE, -1), 0);
    auto* canvas = zv::GameObject::Find("Canvas");
    auto* entrance = canvas->GetComponent<zv::Animator>();
    ASSERT_TRUE(entrance->enabled());
    // The title has its own animator, which stays off while the entrance runs and is switched on
    // when the entrance ends, within the three seconds stepped below.
    auto* title = zv::GameObject::Find("Title")->GetComponent<zv::Animator>();
    EXPECT_FALSE(title->enabled());
    StepSeconds(3.f);
    EXPECT_FALSE(entrance->enabled());
    EXPECT_TRUE(title->enabled());
}

TEST_F(MainMenuTest, TheBackgroundsToysStayClearOfTheButtonsOnEveryScreenShape) {
    // The toys' boxes in Backgrounds/MainMenu.svg (1600 x 720 units, y down).
    struct Toy {
        const char* name;
        // y0 is the upper edge and y1 the lower one, since y runs down in the drawing.
        float x0, y0, x1, y1;
    };
    const Toy toys[] = {{"kite", 980.f, 245.f, 1060.f, 477.f},
                        {"ball", 602.f, 552.f, 718.f, 680.f},
                        {"blocks", 848.f, 541.f, 1028.f, 690.f}};
    auto rectOf = [](zv::GameObject* go) {
        return zv::UIRaycast::ScreenRectOf(static_cast<zv::RectTransform*>(go->transform()));
    };
    // The sizes range from 4:3, such as 1024 x 768, to the wide 2400 x 1080, because the cropping
    // of the background and the placing of the buttons both change with the shape.
    for (auto [width, height] : std::vector<std::pair<int, int>>{
             {1280, 720}, {1024, 768}, {2048, 1536}, {2400, 1080}, {800, 600}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        // The size is set before the menu opens, so the layout is built for this screen.
        zv::Screen::SetSize(width, height);
        Open();
        Step();
        const zv::Rect screen =
            zv::Rect::MinMax(0.f, 0.f, static_cast<float>(width), static_cast<float>(height));
        // The background covers the screen, centred.
        const float cover =
            std::max(static_cast<float>(width) / 1600.f, static_cast<float>(height) / 720.f);
        // The art is scaled to cover and runs past the screen on one axis. At 1024 x 768 the
        // factor is max(0.64, 1.067), so it is about 1707 wide and spans x from -341 to 1365,
        // while its height fits exactly.
        const zv::Rect art = zv::Rect::MinMax((static_cast<float>(width) - 1600.f * cover) / 2.f,
                                              (static_cast<float>(height) - 720.f * cover) / 2.f,
                                              (static_cast<float>(width) + 1600.f * cover) / 2.f,
                                              (static_cast<float>(height) + 720.f * cover) / 2.f);
        // Names are kept with the rectangles so that a failure tells which button or label the toy
        // touches.
        std::vector<std::pair<std::string, zv::Rect>> taken;
        for (const char* name : {"MusicButton", "SoundButton", "LanguageButton", "DownloadButton",
                                 "DownloadLabel", "ParentsButton", "PrivacyButton", "RateButton",
                                 "MoreAppsButton", "PlayButton", "Title"}) {
            zv::GameObject* go = zv::GameObject::Find(name);
            ASSERT_NE(go, nullptr) << name;
            taken.emplace_back(name, rectOf(go));
        }
        for (const Toy& toy : toys) {
            SCOPED_TRACE(toy.name);
            const float sx = art.width / 1600.f, sy = art.height / 720.f;
            // Turns the toy's y-down box into a y-up one, so y1 gives the lower edge. At 1280 x
            // 720 the scale is 1 and the art starts at x = -160: the ball spans 442 to 558 across
            // and 40 to 168 up.
            const zv::Rect box = zv::Rect::MinMax(art.x + toy.x0 * sx, art.yMax() - toy.y1 * sy,
                                                  art.x + toy.x1 * sx, art.yMax() - toy.y0 * sy);
            EXPECT_TRUE(box.x >= screen.x && box.xMax() <= screen.xMax() && box.y >= screen.y &&
                        box.yMax() <= screen.yMax())
                << "off the screen";
            for (const auto& [name, rect] : taken) EXPECT_FALSE(box.Overlaps(rect)) << name;
        }
    }
    // The screen size is static, so the usual size is put back.
    zv::Screen::SetSize(1280, 720);
}

TEST_F(MainMenuTest, TheAdvertisedAppChangesWithEachOpeningAndWraps) {
    const std::vector<GameLink>& apps = Info()->advertisedApps;
    ASSERT_EQ(apps.size(), 3u);
    std::vector<int> shown;
    // Four openings for three apps, so the last one has to wrap round to index 0.
    for (int i = 0; i < 4; ++i) {
        Open();
        shown.push_back(zv::FindObjectOfType<DownloadGame>()->selectedIndex());
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
}

// Hand-built, so the list can be any length.
class DownloadGameTest : public ShellTest {
  protected:
    // The apps have no icon, and their package names end in their index, so an opened address
    // shows which one was chosen.
    DownloadGame* Make(std::size_t apps) {
        // The selection is read as soon as this function returns, without a step in between, so
        // button, info and list all have to be filled in while the guard is alive.
        zv::World::BuildGuard guard(world);
        auto* go = zv::GameObject::CreateUI("Download", nullptr);
        auto* download = go->AddComponent<DownloadGame>();
        download->buttonDownload = go->AddComponent<zv::Button>();
        download->_info = LoadAppInfo();
        for (std::size_t i = 0; i < apps; ++i)
            download->games.push_back({nullptr, "com.example.app" + std::to_string(i)});
        return download;
    }
};

TEST_F(DownloadGameTest, AStoredIndexOutsideTheListStartsAgainAtTheFirst) {
    struct Case {
        int stored;
        std::size_t apps;
        int shown;
    };
    // The stored index plus one is shown if it lies in the list, otherwise index 0. So 1 of 3
    // gives 2, 2 of 3 would give 3 and wraps to 0, 4 of 2 gives 0, and -1 gives 0. Values further
    // below zero also start at the first app.
    for (const Case& c :
         {Case{-1, 3, 0}, Case{0, 3, 1}, Case{1, 3, 2}, Case{2, 3, 0}, Case{4, 2, 0}, Case{1, 2, 0},
          Case{-2, 3, 0}, Case{-1000, 3, 0}, Case{5, 1, 0}}) {
        SCOPED_TRACE(std::to_string(c.stored) + " of " + std::to_string(c.apps));
        zv::PlayerPrefs::SetInt(DownloadGame::LASTGAME, c.stored);
        DownloadGame* download = Make(c.apps);
        EXPECT_EQ(download->selectedIndex(), c.shown);
        // The index shown is written back, so the next opening carries on from it even after a
        // stored value that made no sense.
        EXPECT_EQ(zv::PlayerPrefs::GetInt(DownloadGame::LASTGAME), c.shown);
        // Removes this button before the next case builds its own.
        world.Clear();
    }
}

TEST_F(DownloadGameTest, AnEmptyListDoesNothingAndAPressOpensTheAppsPage) {
    // With no apps the stored 7 must stay as it is; the index is neither advanced nor reset.
    zv::PlayerPrefs::SetInt(DownloadGame::LASTGAME, 7);
    Make(0);
    EXPECT_EQ(zv::PlayerPrefs::GetInt(DownloadGame::LASTGAME), 7);
    world.Clear();

    // Without a stored index the first app is chosen, which gives the address ending in app0. This
    // hand-built button has no gate, so the press opens the page at once.
    zv::PlayerPrefs::DeleteKey(DownloadGame::LASTGAME);
    DownloadGame* download = Make(2);
    download->buttonDownload->Press();
    EXPECT_EQ(opener->urls,
              std::vector<std::string>{LoadAppInfo()->storePageLink + "com.example.app0"});
}

TEST_F(MainMenuTest, EveryStoreAndPrivacyButtonWaitsForTheGate) {
    // Skips the welcome notice, leaving the menu without a pop-up over its buttons.
    zv::PlayerPrefs::SetInt(MainMenu::PLAYERPREF_FIRST_TIME, 1);
    Open();
    const std::shared_ptr<const AppInfo> info = Info();
    struct Case {
        const char* button;
        std::string address;
    };
    // The download button is expected to offer the first advertised app, because no earlier
    // opening has stored an index.
    const Case cases[] = {
        {"RateButton", info->storePageLink + zv::Application::identifier()},
        {"MoreAppsButton", info->storeDeveloperLink + "Zorvani%20Kids"},
        {"PrivacyButton", info->PRIVACY_POLICY_LINK},
        {"DownloadButton", info->storePageLink + info->advertisedApps[0].packageNameId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Drops the address of the case before, so the comparison at the end sees this case alone.
        opener->urls.clear();
        ButtonNamed(c.button)->Press();
        Step();
        EXPECT_TRUE(Gate()->gameObject()->activeSelf());
        EXPECT_TRUE(opener->urls.empty());
        // A failed gate closes and forgets the request. The second press and the passed gate must
        // then yield exactly one address, so nothing is carried over from the failed try.
        FailGate();
        EXPECT_FALSE(Gate()->gameObject()->activeSelf());
        EXPECT_TRUE(opener->urls.empty()) << "a failed gate opens nothing";

        ButtonNamed(c.button)->Press();
        Step();
        PassGate();
        EXPECT_EQ(opener->urls, std::vector<std::string>{c.address});
    }
}

TEST_F(MainMenuTest, StoreButtonsOpenTheStoreAppOnAPhoneAndTheStoresWebPagesElsewhere) {
    zv::PlayerPrefs::SetInt(MainMenu::PLAYERPREF_FIRST_TIME, 1);
    struct Case {
        bool mobile;
        const char* button;
        std::string address;
    };
    const std::string app = zv::Application::identifier();
    // The developer name is percent-encoded in both forms, so its space appears as %20. A phone
    // gets market addresses, other platforms the matching web pages.
    const Case cases[] = {
        {false, "RateButton", "https://play.google.com/store/apps/details?id=" + app},
        {false, "MoreAppsButton", "https://play.google.com/store/apps/developer?id=Zorvani%20Kids"},
        {false, "DownloadButton",
         "https://play.google.com/store/apps/details?id=com.zorvani.drawing"},
        {true, "RateButton", "market://details?id=" + app},
        {true, "MoreAppsButton", "market://search?q=pub:Zorvani%20Kids"},
        {true, "DownloadButton", "market://details?id=com.zorvani.drawing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.mobile ? " on a phone" : " on a desktop"));
        // Each opening moves on to the next advertised app; deleting the key makes every case
        // start with the first one again.
        zv::PlayerPrefs::DeleteKey(DownloadGame::LASTGAME);
        Open();
        // The platform is switched after the menu has opened, so the kind of address has to be
        // chosen at the press or later, not while the scene is built.
        zv::Application::SetMobilePlatform(c.mobile);
        opener->urls.clear();
        ButtonNamed(c.button)->Press();
        Step();
        PassGate();
        EXPECT_EQ(opener->urls, std::vector<std::string>{c.address});
        // The flag is static and must be off again before the next case opens the menu.
        zv::Application::SetMobilePlatform(false);
    }
}

// Refuses every address, as a desktop without a handler for it does.
class RefusingUrlOpener : public zv::IUrlOpener {
  public:
    // The address is recorded before the refusal, so a test can tell an attempt that failed from
    // one never made.
    bool Open(std::string_view url) override {
        urls.emplace_back(url);
        return false;
    }
    std::vector<std::string> urls;
};

TEST_F(MainMenuTest, AStorePageThatDoesNotOpenCountsAsNotDoneAndWobblesTheButton) {
    for (int i = 0; i < 4; ++i) OpenAndLook();
    MainMenu& menu = *zv::FindObjectOfType<MainMenu>();
    ASSERT_TRUE(menu.RatePopup->activeSelf());
    auto refusing = std::make_shared<RefusingUrlOpener>();
    zv::Application::SetUrlOpener(refusing);

    zv::Transform* button = ButtonNamed("RatePopupButton")->transform();
    ButtonNamed("RatePopupButton")->Press();
    Step();
    PassGate();
    // The opener was asked once, so the unchanged rating below comes from its refusal and not from
    // the gate.
    EXPECT_EQ(refusing->urls.size(), 1u);
    EXPECT_EQ(zv::PlayerPrefs::GetInt(MainMenu::PLAYERPREF_RATED), 0);
    EXPECT_TRUE(menu.RatePopup->activeSelf()) << "the request stays for another try";
    // The wobble is short: it is looked for 0.05 s after the gate closes, and half a second later
    // the button has to stand upright again.
    StepSeconds(0.05f);
    EXPECT_GT(std::abs(button->localRotation().z), 1e-3f) << "the button wobbles";
    StepSeconds(0.5f);
    EXPECT_NEAR(button->localRotation().z, 0.f, 1e-4f) << "and comes to rest upright";

    // Once the opener works again the same button rates and closes the request.
    zv::Application::SetUrlOpener(opener);
    // The pop-up stayed open after the failure, so its button can be pressed again without
    // reopening the menu.
    ButtonNamed("RatePopupButton")->Press();
    Step();
    PassGate();
    EXPECT_EQ(zv::PlayerPrefs::GetInt(MainMenu::PLAYERPREF_RATED), 1);
    EXPECT_FALSE(menu.RatePopup->activeSelf());

    // The corner buttons wobble too when nothing opened.
    zv::Application::SetUrlOpener(refusing);
    // These buttons belong to the menu itself, so they are reached only after the rating pop-up
    // has closed. Each is a different button, so a wobble still running on one does not disturb
    // the check of the next.
    for (const char* name : {"RateButton", "MoreAppsButton", "PrivacyButton", "DownloadButton"}) {
        SCOPED_TRACE(name);
        ButtonNamed(name)->Press();
        Step();
        PassGate();
        StepSeconds(0.05f);
        EXPECT_GT(std::abs(ButtonNamed(name)->transform()->localRotation().z), 1e-3f);
    }
}

TEST_F(MainMenuTest, PlayGoesToTheGamesMenuAndParentsToTheGate) {
    zv::PlayerPrefs::SetInt(MainMenu::PLAYERPREF_FIRST_TIME, 1);
    Open();
    ButtonNamed("PlayButton")->Press();
    EXPECT_EQ(Controller().sceneToLoad(), "GamesMenu");
    // No step is taken after the first press, so no scene has changed yet and the second press
    // simply replaces the requested scene.
    ButtonNamed("ParentsButton")->Press();
    EXPECT_EQ(Controller().sceneToLoad(), PARENTAL_GATE_SCENE);
}

TEST(PercentEncodeTest, KeepsUnreservedCharactersAndEncodesTheRest) {
    EXPECT_EQ(PercentEncode("Zorvani Kids"), "Zorvani%20Kids");
    // Characters that separate the parts of a URL are encoded too, so a name containing & or #
    // stays a single value within the address.
    EXPECT_EQ(PercentEncode("A&B=c?d#e/f"), "A%26B%3Dc%3Fd%23e%2Ff");
    EXPECT_EQ(PercentEncode("a-b.c_d~e"), "a-b.c_d~e");
    // The encoding works on UTF-8 bytes: ñ is the two bytes C3 B1 and therefore becomes two
    // escapes.
    EXPECT_EQ(PercentEncode("Niño"), "Ni%C3%B1o");
    EXPECT_EQ(PercentEncode("$(rm -rf ~);`x`"), "%24%28rm%20-rf%20~%29%3B%60x%60");
}

TEST(AppInfoTest, AddressesAndIdentifiersAreChecked) {
    EXPECT_TRUE(IsOpenableAddress("market://details?id="));
    EXPECT_TRUE(IsOpenableAddress("https://example.org/privacy"));
    // A scheme with nothing after it is refused, and so are other schemes, plain words and
    // addresses containing a space or a line break.
    for (const char* bad : {"", "https://", "file:///etc/passwd", "--help", "javascript:alert(1)",
                            "https://a b", "https://a\nb", "xdg-open"})
        EXPECT_FALSE(IsOpenableAddress(bad)) << bad;
    EXPECT_TRUE(IsPackageIdentifier("com.zorvani.kids"));
    EXPECT_TRUE(IsPackageIdentifier("a.b_2"));
    // An identifier needs at least two parts joined by dots. No part may be empty or start with a
    // digit, and spaces, semicolons and a leading hyphen are refused.
    for (const char* bad :
         {"", "com", ".com.x", "com..x", "com.x.", "com.2x", "com.x;rm", "com.x y", "-com.x"})
        EXPECT_FALSE(IsPackageIdentifier(bad)) << bad;
}

TEST(AppInfoTest, AMalformedAssetIsRefusedAsAWhole) {
    // Each bad case below copies this object and spoils a single field, so an exception can have
    // only that one cause. The first check shows that the untouched object is accepted, even with
    // an empty list of advertised apps.
    const nlohmann::json good = {
        {"PlaystoreName", "Zorvani Kids"},
        {"PrivacyPolicyLink", "https://example.org/privacy"},
        {"StoreDetailsLink", "market://details?id="},
        {"StoreSearchLink", "market://search?q=pub:"},
        {"StorePageLink", "https://play.google.com/store/apps/details?id="},
        {"StoreDeveloperLink", "https://play.google.com/store/apps/developer?id="},
        {"AdvertisedApps", nlohmann::json::array()}};
    EXPECT_NO_THROW(good.get<AppInfo>());
    nlohmann::json badAddress = good;
    badAddress["PrivacyPolicyLink"] = "file:///home";
    EXPECT_THROW(badAddress.get<AppInfo>(), std::exception);
    nlohmann::json badApp = good;
    // One bad package identifier in the list is enough to refuse the whole asset; the app is not
    // just dropped from the list.
    badApp["AdvertisedApps"] = {{{"icon", "x"}, {"packageNameId", "com.x; rm -rf ~"}}};
    EXPECT_THROW(badApp.get<AppInfo>(), std::exception);
    nlohmann::json noName = good;
    noName["PlaystoreName"] = "";
    EXPECT_THROW(noName.get<AppInfo>(), std::exception);
}

class OpenLinkTest : public ShellTest {
  protected:
    // The privacy sentence is put together from localized texts, so the localization service has
    // to exist before a label is made.
    OpenLinkTest() { zv::Instantiate(LocalizationServiceTemplate()); }
    // The notice's privacy sentence on a 1280 x 720 canvas at scale 1; `text` replaces it when
    // given.
    zv::RichText* Label(const std::string& text = {}) {
        zv::World::BuildGuard guard(world);
        zv::GameObject* canvas = MakeStandardCanvas("Canvas");
        auto* go = zv::GameObject::CreateUI("Terms", canvas->transform());
        auto* rect = static_cast<zv::RectTransform*>(go->transform());
        // With both anchors in the lower left corner, the position (640, 360) is counted from
        // there and lies in the middle of the 1280 x 720 canvas.
        rect->SetAnchors({0.f, 0.f});
        rect->set_sizeDelta({900.f, 80.f});
        rect->set_anchoredPosition({640.f, 360.f});
        auto* label = go->AddComponent<zv::RichText>();
        label->fontSize = 24;
        if (text.empty())
            go->AddComponent<TermsLinkText>();
        else
            label->text = text;
        // Kept in the fixture because the function returns the label, and the tests need both.
        link = go->AddComponent<OpenLink>();
        link->_info = LoadAppInfo();
        return label;
    }
    // The centre of the first link piece, in screen pixels.
    std::optional<zv::Vector2> LinkCentre(zv::RichText* label) {
        const zv::TextLayout& layout = label->currentLayout();
        // Corner 1 is the top-left one. It is converted to screen pixels because TapAt receives
        // its point in that space.
        const zv::Vector3 topLeft = label->canvas()->worldToScreenMatrix().MultiplyPoint(
            label->rectTransform()->GetWorldCorners()[1]);
        for (const zv::TextPiece& piece : layout.pieces) {
            // A negative link index marks ordinary text.
            if (piece.link < 0) continue;
            // The layout is measured from the rectangle's top-left, y down; the canvas is at
            // scale 1.
            return zv::Vector2{topLeft.x + static_cast<float>(piece.x + piece.width / 2),
                               topLeft.y - static_cast<float>(piece.top + piece.height / 2)};
        }
        // No link piece was laid out; the tests assert on the result before they use it.
        return std::nullopt;
    }
    OpenLink* link = nullptr;
};

TEST_F(OpenLinkTest, ATapOnTheLinkOpensTheConfiguredPageAndATapBesideItNothing) {
    // Without a font there is no laid-out text to tap, so the test is skipped and not failed.
    if (!zv::Font::Default()) GTEST_SKIP() << "Andika is not installed";
    zv::RichText* label = Label();
    // One step is taken before the layout is read, so the new label has been through a frame.
    Step();
    const std::optional<zv::Vector2> centre = LinkCentre(label);
    ASSERT_TRUE(centre);
    // This point is near the corner of the screen, far from the label in the middle, and the
    // logged index of -1 confirms that no link was hit.
    link->TapAt({5.f, 5.f});
    EXPECT_TRUE(opener->urls.empty());
    EXPECT_TRUE(Logged("Link index: -1"));
    link->TapAt(*centre);
    EXPECT_TRUE(Logged("Opening link"));
    EXPECT_EQ(opener->urls, std::vector<std::string>{LoadAppInfo()->PRIVACY_POLICY_LINK});
}

TEST_F(OpenLinkTest, ALinkTargetInTheTranslatedTextIsNeverOpened) {
    if (!zv::Font::Default()) GTEST_SKIP() << "Andika is not installed";
    zv::RichText* label =
        Label(R"text(Read <link="https://elsewhere.example/$(touch x)">this page</link> now)text");
    Step();
    const std::optional<zv::Vector2> centre = LinkCentre(label);
    ASSERT_TRUE(centre);
    link->TapAt(*centre);
    // The tap does count as a tap on the link, but the address comes from the app info, so the
    // target written in the text has no influence.
    EXPECT_EQ(opener->urls, std::vector<std::string>{LoadAppInfo()->PRIVACY_POLICY_LINK});
}

TEST_F(OpenLinkTest, TheSentenceMarksTheLinkWordsOfTheCurrentLanguage) {
    zv::RichText* label = Label();
    Step();
    // The words of the lead-in and of the link are joined by no-break spaces.
    auto shown = [label] {
        std::string text = label->text;
        // A no-break space takes two bytes in UTF-8, so two bytes are replaced by one ordinary
        // space. The search starts again from the beginning until none is left.
        for (std::size_t at; (at = text.find("\u00a0")) != std::string::npos;)
            text.replace(at, 2, " ");
        return text;
    };
    const LocalizationManager& l10n = *LocalizationManager::Instance;
    EXPECT_NE(label->text.find("<link=\"privacy\">"), std::string::npos);
    EXPECT_NE(shown().find(l10n.FindTextForId("TermsPoput_LinkText")), std::string::npos);
    // The raw text must not contain the words with ordinary spaces, while the converted text above
    // does. Together the two checks prove that the words are there and are joined by no-break
    // spaces.
    EXPECT_EQ(label->text.find(l10n.FindTextForId("TermsPoput_LinkText")), std::string::npos)
        << "the link words can be broken apart";
    // A copy is needed, because changing the language rewrites the label's text in place.
    const std::string english = label->text;
    LocalizationManager::Instance->ChangeToNextLanguage();
    // No step is taken after the change, so the label has to follow the language at once and not
    // on the next frame.
    EXPECT_NE(label->text, english);
    EXPECT_NE(shown().find(LocalizationManager::Instance->FindTextForId("Terms_See")),
              std::string::npos);
}

}  // namespace
}  // namespace zorvani::testing
