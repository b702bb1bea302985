/*
 * Drives the complete games menu scene with pointer events and follows the scene changes it
 * starts. A test registers the scenes of the games it wants, opens the menu, and then reads the
 * carousel or taps and drags in screen pixels. Which games are registered decides the pages, so
 * RegisterGames has to come before Open. The last page is remembered in the player preferences,
 * which is why one test travels to a game, back to the menu and through the main menu.
 */
#include "app_shell/scenes/games_menu_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app_shell/scenes/app_shell_scenes.h"
#include "games_menu_fixture.h"
#include "platform/core/input_event.h"
#include "platform/core/world.h"
#include "platform/ui/ui_raycast.h"

namespace zorvani::testing {
namespace {

// Listed in the order of the menu's data file, so the game on a given page and slot is at index
// page * 3 + slot.
const std::vector<std::string> ALL_GAMES = {
    "DrawingCategories", "MagicPaintSelection",   "PixelsMenu",
    "PuzzleModes",       "MonsterMakerSelection", "FruitCatch",
    "Xilofon",           "ConstruirSelection",    "FormasSelection"};

class GamesMenuSceneTest : public GamesMenuTest {
  protected:
    GamesMenuSceneTest() {
        // The asset folder has to be in place before the scene loads, because the menu reads its
        // list and pictures from there.
        UseAssetFolder();
        RegisterGamesMenuScene();
        // Stands in for the main menu, which forgets the page every time it opens.
        RegisterScene(MAIN_MENU_SCENE, {.next = GAMES_MENU_SCENE},
                      [] { zv::PlayerPrefs::SetInt(SelectionMenu::SELECTION_MENU_LAST_PAGE, 0); });
    }

    void RegisterGames(const std::vector<std::string>& scenes) {
        // The games need no content; their back scene lets a test return from one to the menu.
        for (const std::string& scene : scenes) RegisterScene(scene, {.back = GAMES_MENU_SCENE});
    }
    void Open() {
        // The overlay is created before the menu is loaded, and the extra second gives the opening
        // time to finish before anything is measured.
        CreateOverlay();
        world.LoadNow(GAMES_MENU_SCENE);
        StepSeconds(1.f);
    }
    // Steps until the named scene has loaded (at most three seconds).
    bool WaitFor(const std::string& scene) {
        // 180 steps are three seconds. Only the latest load is compared, so waiting for the scene
        // that was loaded last succeeds at once. After a match it steps 0.6 s more, so the caller
        // acts on a scene that has had time to settle.
        for (int i = 0; i < 180; ++i) {
            if (!loads.empty() && loads.back() == scene) {
                StepSeconds(0.6f);
                return true;
            }
            Step();
        }
        return false;
    }

    // Looked up on each call because a scene change replaces the carousel; a reference kept from
    // before the change must not be used. The result is dereferenced unchecked, so the menu has to
    // be open.
    static CarrouselGames& Carrousel() { return *zv::FindObjectOfType<CarrouselGames>(); }

    // Pointer input in screen pixels with the origin at the bottom-left.
    static void Mouse(zv::InputEvent::Type type, zv::Vector2 p) {
        zv::InputEvent e;
        e.type = type;
        // Input events count y downwards from the top: on a 720 pixel high screen, a point at y =
        // 700 is sent as 20.
        e.position = {p.x, static_cast<float>(zv::Screen::height) - p.y};
        zv::Input::Feed(e);
    }
    // Press and release are fed in separate steps, so the UI sees the button held for a frame
    // before it is let go.
    void Tap(zv::Vector2 p) {
        Mouse(zv::InputEvent::Type::MouseDown, p);
        Step();
        Mouse(zv::InputEvent::Type::MouseUp, p);
        Step();
    }
    // The movement is spread evenly over the frames: from x = 1000 to 760 in 12 frames is 20
    // pixels each. The last move lands exactly on the end point, so the release adds no jump.
    void Drag(zv::Vector2 from, zv::Vector2 to, int frames) {
        Mouse(zv::InputEvent::Type::MouseDown, from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Mouse(zv::InputEvent::Type::MouseMove,
                  zv::Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
            Step();
        }
        Mouse(zv::InputEvent::Type::MouseUp, to);
        Step();
    }
    // Gives the rectangle in screen pixels, the same space that Tap and Drag take, so its centre
    // can be tapped directly.
    static zv::Rect OnScreen(const zv::Component& c) {
        return zv::UIRaycast::ScreenRectOf(static_cast<zv::RectTransform*>(c.transform()));
    }
    static zv::Vector2 Centre(const zv::Component& c) { return OnScreen(c).center(); }
};

TEST_F(GamesMenuSceneTest, EveryRegisteredGameGetsACardWithItsTitleThreePerPage) {
    RegisterGames(ALL_GAMES);
    Open();
    CarrouselGames& carrousel = Carrousel();
    ASSERT_EQ(carrousel.PageCount(), 3);
    EXPECT_EQ(carrousel.CurrentIndex, 0);
    EXPECT_FALSE(carrousel.previous->gameObject()->activeSelf());
    EXPECT_TRUE(carrousel.next->gameObject()->activeSelf());
    // One dot is made for each page, not for each game.
    EXPECT_EQ(carrousel._pointSelector->points().size(), 3u);
    EXPECT_TRUE(Logged("Background position changed: (-640.0, 0.0, 0.0)"));

    const char* titles[] = {
        "Game_Title_Dibujar",       "Game_Title_PinturaMagica", "Game_Title_Pixels",
        "Game_Title_PuzzleClassic", "Game_Title_Decorar",       "Game_Title_FruitsCatch",
        "Game_Title_Piano",         "Game_Title_Dress",         "Game_Title_Formas"};
    for (int page = 0; page < 3; ++page) {
        const CarrouselGamesItem& item = *carrousel.Items[static_cast<std::size_t>(page)];
        ASSERT_EQ(item.Items.size(), 3u);
        for (int slot = 0; slot < 3; ++slot) {
            const SelectGameButton& button = *item.Items[static_cast<std::size_t>(slot)];
            // Page 1, slot 2 is game 5, which is FruitCatch with the title Game_Title_FruitsCatch.
            const std::size_t game = static_cast<std::size_t>(page * 3 + slot);
            EXPECT_TRUE(button.gameObject()->activeSelf());
            EXPECT_EQ(button.sceneName(), ALL_GAMES[game]);
            EXPECT_EQ(button._localizer->id(), titles[game]);
            EXPECT_NE(button._btnImage->sprite, nullptr);
        }
    }
}

TEST_F(GamesMenuSceneTest, GamesWithoutASceneAreLeftOut) {
    RegisterGames({"ConstruirSelection", "FormasSelection"});
    Open();
    CarrouselGames& carrousel = Carrousel();
    // With a single page there is nowhere to turn, so both arrows are hidden.
    ASSERT_EQ(carrousel.PageCount(), 1);
    EXPECT_EQ(carrousel.Items[0]->Items.size(), 2u);
    EXPECT_EQ(carrousel.Items[0]->Items[0]->sceneName(), "ConstruirSelection");
    EXPECT_FALSE(carrousel.previous->gameObject()->activeSelf());
    EXPECT_FALSE(carrousel.next->gameObject()->activeSelf());
    EXPECT_TRUE(Logged("no scene PuzzleModes for Games/Menu/Puzzles, entry left out"));
}

TEST_F(GamesMenuSceneTest, ALastPageWithFewerGamesCentresItsCardsAtTheSameSize) {
    // Four games fill the first page with three and leave FormasSelection alone on the second.
    RegisterGames({"MagicPaintSelection", "PuzzleModes", "ConstruirSelection", "FormasSelection"});
    Open();
    CarrouselGames& carrousel = Carrousel();
    ASSERT_EQ(carrousel.PageCount(), 2);
    const CarrouselGamesItem& last = *carrousel.Items[1];
    ASSERT_EQ(last.Items.size(), 1u);
    carrousel.next->onClick.Raise();
    Settle(carrousel);
    const zv::Rect lone = OnScreen(*last.Items[0]);
    // The reference card is on the first page and out of view by now; only its width is used, and
    // that does not depend on where the strip stands.
    const zv::Rect full = OnScreen(*carrousel.Items[0]->Items[1]);
    EXPECT_NEAR(lone.center().x, zv::Screen::width / 2.f, 1.f)
        << "the lone card sits in the middle";
    EXPECT_NEAR(lone.width, full.width, 0.5f);
}

TEST_F(GamesMenuSceneTest, WithoutAnyGameTheMenuIsEmptyButStillGoesBack) {
    Open();
    EXPECT_EQ(Carrousel().PageCount(), 0);
    EXPECT_TRUE(Logged("Games menu: no game with a scene to show"));
    // The back button belongs to the scene and not to the carousel, so it must work with zero
    // pages.
    Tap(Centre(*zv::GameObject::Find("Back")->GetComponent<zv::Button>()));
    EXPECT_TRUE(WaitFor(MAIN_MENU_SCENE));
}

TEST_F(GamesMenuSceneTest, SwipeToTheSecondPagePlayAndComeBackToIt) {
    RegisterGames(ALL_GAMES);
    Open();
    // Dragging to the left brings in the page on the right. The carousel has to come to rest
    // before the card is tapped, since its centre is measured only once.
    Drag({1000.f, 360.f}, {760.f, 360.f}, 12);
    Settle(Carrousel());
    ASSERT_EQ(Carrousel().CurrentIndex, 1);

    SelectGameButton& puzzles = *Carrousel().Items[1]->Items[0];
    Tap(Centre(puzzles));
    // The page is stored on the tap itself, before the game's scene has loaded.
    EXPECT_EQ(SelectionMenu::LastPage(), 1);
    ASSERT_TRUE(WaitFor("PuzzleModes"));

    Controller().ChangeBack();
    ASSERT_TRUE(WaitFor(GAMES_MENU_SCENE));
    EXPECT_EQ(Carrousel().CurrentIndex, 1);
    // The menu reopens directly on the second page: strip and background both have to stand at
    // -1920, not only the index.
    EXPECT_FLOAT_EQ(X(Carrousel().transform()), PageX(1));
    EXPECT_FLOAT_EQ(X(Carrousel()._backgroundTransform.get()), PageX(1));

    // Through the main menu and back: the first page again.
    Tap(Centre(*zv::GameObject::Find("Back")->GetComponent<zv::Button>()));
    ASSERT_TRUE(WaitFor(MAIN_MENU_SCENE));
    Controller().ChangeNext();
    ASSERT_TRUE(WaitFor(GAMES_MENU_SCENE));
    EXPECT_EQ(Carrousel().CurrentIndex, 0);
}

TEST_F(GamesMenuSceneTest, TheCardsTransparentCornersDoNotStartAGame) {
    RegisterGames(ALL_GAMES);
    Open();
    SelectGameButton& drawing = *Carrousel().Items[0]->Items[0];
    const zv::Rect card = OnScreen(drawing);
    // Clears the record of earlier loads, so the check for no load below concerns the two corner
    // taps alone.
    loads.clear();
    // Inside the card's rectangle even while a press shrinks it, outside its rounded corners.
    Tap({card.xMin() + 12.f, card.yMax() - 12.f});
    // The first tap is 12 pixels in from the top-left corner and this one 12 pixels in from the
    // bottom-right, because y grows upwards here.
    Tap({card.xMax() - 12.f, card.yMin() + 12.f});
    EXPECT_TRUE(Controller().sceneToLoad().empty());
    StepSeconds(1.f);
    EXPECT_TRUE(loads.empty());

    // The same card does start its game from the centre, so the silence before came from the
    // corners and not from a dead button.
    Tap(Centre(drawing));
    EXPECT_EQ(Controller().sceneToLoad(), "DrawingCategories");
}

}  // namespace
}  // namespace zorvani::testing
