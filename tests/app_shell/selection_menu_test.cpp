/*
 * Drives the game selection menu: opening on a stored page, filling pages with buttons, turning
 * pages and starting a game. Most tests build the parts with BuildMenu, change them if needed, and
 * then Step once, because the menu reads the stored page and fills its buttons on that first
 * frame. From there, button presses and swipes go through the carousel, whose position,
 * background, dots and page buttons are checked together. The last test covers two fixed layouts
 * that show entries without a carousel.
 */
#include "app_shell/games_menu/selection_menu.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app_shell/ads_service.h"
#include "games_menu_fixture.h"
#include "platform/core/world.h"

namespace zorvani::testing {
namespace {

using Key = std::optional<int>;

// ---- Opening on the remembered page ----

struct StartCase {
    std::string name;
    Key stored;
    int pages;
    int expected;
};
// GoogleTest finds this overload by argument type and prints the case name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class SelectionMenuStartTest : public GamesMenuTest,
                               public ::testing::WithParamInterface<StartCase> {};

TEST_P(SelectionMenuStartTest, OpensOnTheStoredPageOnlyWhenItIsOneOfThePages) {
    const StartCase& c = GetParam();
    // Must be stored before the first Step, when the menu picks its page.
    if (c.stored) zv::PlayerPrefs::SetInt(SelectionMenu::SELECTION_MENU_LAST_PAGE, *c.stored);
    MenuParts parts =
        BuildMenu(Groups(std::vector<int>(static_cast<std::size_t>(c.pages), 3)), c.pages, 3);
    Step();

    // The stored value itself is left as it was, even when it is out of range: with 3 stored for 3
    // pages, LastPage still gives 3 while the carousel opens on 0.
    EXPECT_EQ(SelectionMenu::LastPage(), c.stored.value_or(0));
    EXPECT_EQ(parts.carrousel->CurrentIndex, c.expected);
    // At rest the requested page and the current page agree; they part only while moves are
    // waiting.
    EXPECT_EQ(parts.carrousel->StackMove, c.expected);
    EXPECT_FLOAT_EQ(X(parts.carrousel->transform()), PageX(c.expected));
    EXPECT_FLOAT_EQ(X(parts.background), PageX(c.expected));
    EXPECT_TRUE(parts.pages[static_cast<std::size_t>(c.expected)]->isCurrentSelected());
    ASSERT_EQ(parts.dots->points().size(), static_cast<std::size_t>(c.pages));
    EXPECT_TRUE(parts.dots->points()[static_cast<std::size_t>(c.expected)]->isOn());
    char line[96];
    // The number is formatted with one decimal to match the logged text exactly.
    std::snprintf(line, sizeof line, "Background position changed: (%.1f, 0.0, 0.0)",
                  PageX(c.expected));
    EXPECT_TRUE(Logged(line)) << line;
}

INSTANTIATE_TEST_SUITE_P(Pages, SelectionMenuStartTest,
                         ::testing::Values(StartCase{"AbsentOpensTheFirstPage", std::nullopt, 3, 0},
                                           StartCase{"StoredPageOpensIt", 1, 3, 1},
                                           StartCase{"LastPageOpensIt", 2, 3, 2},
                                           StartCase{"OnePastTheLastOpensTheFirst", 3, 3, 0},
                                           StartCase{"FarBeyondOpensTheFirst", 70, 3, 0},
                                           StartCase{"NegativeOpensTheFirst", -1, 3, 0},
                                           StartCase{"VeryNegativeOpensTheFirst", -2147483647, 3,
                                                     0}),
                         [](const auto& info) { return info.param.name; });

// ---- Filling the pages ----

TEST_F(GamesMenuTest, PageWithFourEntriesAndSixButtonsShowsFour) {
    MenuParts parts = BuildMenu(Groups({4}), 1, 6);
    Step();
    const CarrouselGamesItem& page = *parts.pages[0];
    EXPECT_EQ(ShownButtons(page), 4);
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(page.Items[i]->gameObject()->activeSelf(), i < 4) << i;
    // Scene names made by Groups carry the group index and then the entry index, both from 0.
    EXPECT_EQ(page.Items[3]->sceneName(), "Game0_3");
    // A button without an entry is hidden and gets no scene either.
    EXPECT_TRUE(page.Items[4]->sceneName().empty());
}

TEST_F(GamesMenuTest, ButtonsWakeWithTheirEntrysTitleAndPicture) {
    std::vector<GameDataGroup> groups(2);
    groups[0].gameDataList = {Entry("Build", LocalizationSpritesIds::Game_Title_Dress),
                              Entry("Shapes", LocalizationSpritesIds::Game_Title_Formas)};
    groups[1].gameDataList = {Entry("Draw", LocalizationSpritesIds::Game_Title_Dibujar)};
    MenuParts parts = BuildMenu(groups, 2, 3);
    Step();

    // Created inactive, so the title widget takes the entry's id when the menu first shows it.
    EXPECT_EQ(parts.pages[0]->Items[0]->_localizer->id(), "Game_Title_Dress");
    EXPECT_EQ(parts.pages[0]->Items[1]->_localizer->id(), "Game_Title_Formas");
    EXPECT_EQ(parts.pages[1]->Items[0]->_localizer->id(), "Game_Title_Dibujar");
    EXPECT_EQ(parts.pages[0]->Items[1]->_btnImage->sprite, groups[0].gameDataList[1]->SpriteButton);
    EXPECT_FLOAT_EQ(parts.pages[0]->Items[0]->_btnImage->alphaHitTestMinimumThreshold, 0.5f);
    EXPECT_EQ(parts.pages[0]->IndexPage, 0);
    EXPECT_EQ(parts.pages[1]->IndexPage, 1);
}

TEST_F(GamesMenuTest, AButtonThatKeepsItsPictureOnlyTakesTheTitleAndScene) {
    MenuParts parts = BuildMenu(Groups({1}), 1, 1);
    SelectGameButton* button = parts.pages[0]->Items[0].get();
    // Both changes must come before the Step, as that is when the entry is applied to the button.
    button->_canSetSprite = false;
    auto own = zv::Sprite::Create(std::make_shared<zv::Texture2D>(2, 2));
    button->_btnImage->sprite = own;
    Step();
    EXPECT_EQ(button->_btnImage->sprite, own);
    EXPECT_EQ(button->sceneName(), "Game0_0");
}

TEST_F(GamesMenuTest, GroupsBeyondThePagesAreLeftOut) {
    MenuParts parts = BuildMenu(Groups({3, 3, 3}), 2, 3);
    Step();
    EXPECT_EQ(parts.carrousel->PageCount(), 2);
    // Three groups for two pages: the third, index 2, is reported and skipped, and the first two
    // still open.
    EXPECT_TRUE(Logged("no page object for group 2"));
}

TEST_F(GamesMenuTest, PagesBeyondTheGroupsStayOutOfTheCarousel) {
    MenuParts parts = BuildMenu(Groups({3}), 3, 3);
    Step();
    // Only pages that received a group are counted, and the dots follow that count rather than the
    // number of page objects.
    EXPECT_EQ(parts.carrousel->PageCount(), 1);
    EXPECT_EQ(ShownButtons(*parts.pages[1]), 0);
    EXPECT_EQ(parts.dots->points().size(), 1u);
}

TEST_F(GamesMenuTest, ADeactivatedMenuDoesNothingAtAll) {
    MenuParts parts = BuildMenu(Groups({3, 3}), 2, 3, false);
    // One page is put into the list by hand. If the menu ran, it would rebuild the list for its
    // two groups; a count of 1 afterwards shows that it never touched it.
    parts.carrousel->Items.emplace_back(parts.pages[1]);
    Step();
    EXPECT_FALSE(parts.menu->_carrousel);
    ASSERT_EQ(parts.carrousel->PageCount(), 1);
    EXPECT_EQ(ShownButtons(*parts.pages[0]), 0);
    EXPECT_TRUE(parts.dots->points().empty());
}

// ---- Turning pages ----

TEST_F(GamesMenuTest, OneGroupShowsOnePageWithoutPageButtonsAndSwipesBounce) {
    MenuParts parts = BuildMenu(Groups({2}), 1, 3);
    Step();
    EXPECT_FALSE(parts.previous->gameObject()->activeSelf());
    EXPECT_FALSE(parts.next->gameObject()->activeSelf());

    parts.slide->RequestMoveToEvent.Raise(true);
    EXPECT_TRUE(parts.carrousel->isMoving);
    Step(15);
    // Caught in mid-swing: a refused swipe still moves the carousel visibly to the left before it
    // comes back to the same page.
    EXPECT_LT(X(parts.carrousel->transform()), PageX(0) - 300.f);
    Settle(*parts.carrousel);
    EXPECT_EQ(parts.carrousel->CurrentIndex, 0);
    EXPECT_FLOAT_EQ(X(parts.carrousel->transform()), PageX(0));
}

TEST_F(GamesMenuTest, NextOnTheLastPageSwingsHalfAPageLeftAndBackWithTheBackgroundStill) {
    zv::PlayerPrefs::SetInt(SelectionMenu::SELECTION_MENU_LAST_PAGE, 2);
    MenuParts parts = BuildMenu(Groups({3, 3, 3}), 3, 3);
    Step();
    parts.carrousel->ChangePage(true);
    float farthest = X(parts.carrousel->transform());
    while (parts.carrousel->isMoving) {
        // Sampled on every frame, so the minimum is the turning point of the swing, expected
        // exactly 640 units left of the last page. The background must not take part, unlike in a
        // real page turn.
        farthest = std::min(farthest, X(parts.carrousel->transform()));
        EXPECT_FLOAT_EQ(X(parts.background), PageX(2));
        Step();
    }
    EXPECT_FLOAT_EQ(farthest, PageX(2) - 640.f);
    EXPECT_FLOAT_EQ(X(parts.carrousel->transform()), PageX(2));
    EXPECT_EQ(parts.carrousel->CurrentIndex, 2);
}

TEST_F(GamesMenuTest, TwoQuickNextsEndOnPageTwoWithTheBackgroundAlongside) {
    MenuParts parts = BuildMenu(Groups({3, 3, 3}), 3, 3);
    Step();
    parts.next->Press();
    Step(4);
    parts.next->Press();
    // The second press lands while the first slide is running. It is kept as a waiting move: the
    // current page is already 1, the requested one is 2, and the second slide follows by itself.
    EXPECT_EQ(parts.carrousel->CurrentIndex, 1);
    EXPECT_EQ(parts.carrousel->StackMove, 2);
    // 120 frames cover both slides, and the background has to match the carousel on each of them,
    // not just at the ends.
    for (int frame = 0; frame < 120; ++frame) {
        EXPECT_FLOAT_EQ(X(parts.background), X(parts.carrousel->transform())) << frame;
        EXPECT_FLOAT_EQ(parts.background->localPosition().y, 0.f);
        Step();
    }
    EXPECT_EQ(parts.carrousel->CurrentIndex, 2);
    EXPECT_FLOAT_EQ(X(parts.carrousel->transform()), PageX(2));
    EXPECT_FLOAT_EQ(X(parts.background), PageX(2));
    // The last page has nothing after it, so its next button is hidden.
    EXPECT_FALSE(parts.next->gameObject()->activeSelf());
}

TEST_F(GamesMenuTest, SwipesDuringASlideAreDropped) {
    MenuParts parts = BuildMenu(Groups({3, 3, 3}), 3, 3);
    Step();
    parts.slide->RequestMoveToEvent.Raise(true);
    Step(3);
    parts.slide->RequestMoveToEvent.Raise(true);
    Settle(*parts.carrousel);
    // The extra frames give a wrongly kept swipe time to show. Swipes differ here from the page
    // buttons, whose presses during a slide are kept.
    Step(30);
    EXPECT_EQ(parts.carrousel->CurrentIndex, 1);
}

// ---- Pressing a game ----

TEST_F(GamesMenuTest, PressingAGameRemembersItsPageAndStartsItsSceneWithAFade) {
    RegisterScene("Menu", {}, [this] { BuildMenu(Groups({3, 2}), 2, 3); });
    RegisterScene("Game1_1");
    CreateOverlay();
    world.LoadNow("Menu");
    StepSeconds(1.f);
    // The menu is built inside the scene's builder, so its parts are not at hand and the carousel
    // has to be looked up.
    auto* carrousel = zv::FindObjectOfType<CarrouselGames>();
    carrousel->ChangePage(true);
    StepSeconds(1.f);

    carrousel->Items[1]->Items[1]->Btn()->Press();
    EXPECT_EQ(SelectionMenu::LastPage(), 1);
    // The page is stored and the scene chosen at the press itself; the load is checked only after
    // a second, once the fade has had its time.
    EXPECT_EQ(Controller().sceneToLoad(), "Game1_1");
    StepSeconds(1.f);
    EXPECT_EQ(loads.back(), "Game1_1");
}

TEST_F(GamesMenuTest, WithoutAFlowControllerAPressOnlyRemembersThePage) {
    zv::PlayerPrefs::SetInt(SelectionMenu::SELECTION_MENU_LAST_PAGE, 1);
    MenuParts parts = BuildMenu(Groups({3, 3}), 2, 3);
    Step();
    ASSERT_FALSE(SceneManagerController::Instance);
    // The menu is showing page 1, but the button belongs to page 0. The expected 0 shows that the
    // button's own page is stored, not the one on display.
    parts.pages[0]->Items[2]->Btn()->Press();
    EXPECT_EQ(SelectionMenu::LastPage(), 0);
    StepSeconds(1.f);
    EXPECT_TRUE(loads.empty());
}

TEST_F(GamesMenuTest, HidingTheBannerAsksTheAdsServiceWhenThereIsOne) {
    MenuParts parts = BuildMenu(Groups({1}), 1, 1);
    Step();
    SelectGameButton* button = parts.pages[0]->Items[0].get();
    button->HideBannerOnTheNextGame();
    EXPECT_FALSE(Logged("hide banner"));
    // The service is created after the button has already been used, so the button must look for
    // it on each call rather than once at its start.
    zv::GameObject::Create("Ads")->AddComponent<AdsService>();
    button->HideBannerOnTheNextGame();
    EXPECT_TRUE(Logged("hide banner"));
}

// ---- The fixed layouts ----

TEST_F(GamesMenuTest, FixedLayoutsShowEachEntryOnItsButtonAndIgnoreEntriesWithoutOne) {
    std::vector<SelectGameButton*> onePageButtons;
    std::vector<SelectGameButton*> groupButtons;
    {
        // Both layouts get their buttons and entries inside the guard's scope, before the Step
        // that shows them.
        zv::World::BuildGuard guard(world);
        zv::GameObject* root = zv::GameObject::CreateUI("Root", nullptr);
        auto* one = root->AddComponent<OnePage>();
        auto* single = root->AddComponent<SingleSelectionMenu>();
        for (int i = 0; i < 3; ++i) {
            onePageButtons.push_back(MakeButton(root->transform(), i));
            groupButtons.push_back(MakeButton(root->transform(), 10 + i));
            one->btns.emplace_back(onePageButtons.back());
            single->selectGameButtonGroup.emplace_back(groupButtons.back());
        }
        one->datas = {Entry("A", LocalizationSpritesIds::Game_Title_Neon), Entry("B")};
        // Four entries for three buttons: "F" has no button and is dropped, so the last button
        // holds "E". The other layout has the opposite case, two entries for three buttons, and
        // hides the third.
        single->gameDataGroup = {Entry("C"), Entry("D"), Entry("E"),
                                 Entry("F", LocalizationSpritesIds::Game_Title_Sapo)};
    }
    Step();
    EXPECT_TRUE(onePageButtons[0]->gameObject()->activeSelf());
    EXPECT_EQ(onePageButtons[0]->_localizer->id(), "Game_Title_Neon");
    EXPECT_EQ(onePageButtons[1]->sceneName(), "B");
    EXPECT_FALSE(onePageButtons[2]->gameObject()->activeSelf());
    for (SelectGameButton* button : groupButtons) EXPECT_TRUE(button->gameObject()->activeSelf());
    EXPECT_EQ(groupButtons[2]->sceneName(), "E");
}

}  // namespace
}  // namespace zorvani::testing
