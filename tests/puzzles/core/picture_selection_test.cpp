/*
 * Covers the default picture screen and the tab panels. Pictures are spread over carousel pages of
 * six buttons; clicking one plays a bounce, then stores the picture, draws extra pictures for the
 * mode and leads to the mode's scene. Build wires the screen up while it is inactive and activates
 * it at the end. The tests check the paging, the rules of the extra draw and the frame timing of
 * the growth, the bounce and the scene change.
 */
#include "puzzles/core/picture_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "puzzles/core/puzzle_core_fixture.h"

namespace zorvani::testing {
namespace {

class PictureSelectionTest : public PuzzleCoreTest {
  protected:
    void Build(int pictures) {
        // The mode is set before the screen exists, because the scene that follows a choice comes
        // from it.
        data->SetGameMode(Mode("Slide", "PuzzleSlide", true));
        zv::GameObject* screen = zv::GameObject::CreateUI("Screen", canvas->transform());
        screen->SetActive(false);
        zv::GameObject* strip = zv::GameObject::CreateUI("Strip", screen->transform());
        carrousel = strip->AddComponent<CarrouselPuzzleDefaultPictures>();
        carrousel->_carrouselItem = [](zv::Transform* parent) {
            zv::GameObject* page = zv::GameObject::CreateUI("Page", parent);
            auto* item = page->AddComponent<GalleryItemPuzzleSelection>();
            // Each page offers six slots that start hidden. The screen shows just those that
            // receive a picture, which is what FilledPerPage counts.
            for (int b = 0; b < 6; ++b) {
                zv::GameObject* go =
                    zv::GameObject::CreateUI("Picture" + std::to_string(b), page->transform());
                go->SetActive(false);
                auto* button = go->AddComponent<zv::Button>();
                auto* select = go->AddComponent<ButtonSelectDefaultImage>();
                select->_btn = button;
                select->_drawImage = go->AddComponent<zv::Image>();
                item->_buttons.emplace_back(select);
            }
            return page;
        };
        selection = screen->AddComponent<PuzzleDefaultPictureSelection>();
        selection->_carrousel = carrousel;
        selection->_puzzleSprites = Pictures(pictures);
        selection->_puzzleSelectionData = data;
        screen->SetActive(true);
        Step();
    }
    std::vector<int> FilledPerPage() const {
        std::vector<int> out;
        for (const auto& page : carrousel->Items) {
            int n = 0;
            for (const auto& b : page->_buttons) n += b->gameObject()->activeSelf() ? 1 : 0;
            out.push_back(n);
        }
        return out;
    }
    // A sprite that is not in the list gives the list's size, since find then returns the end.
    // Callers can detect a foreign sprite by an index that is too high.
    int IndexOf(const PuzzleSprite& sprite) const {
        const auto& list = selection->_puzzleSprites;
        return static_cast<int>(std::find(list.begin(), list.end(), sprite) - list.begin());
    }

    CarrouselPuzzleDefaultPictures* carrousel = nullptr;
    PuzzleDefaultPictureSelection* selection = nullptr;
};

TEST_F(PictureSelectionTest, ThirteenPicturesFillThreePagesOfSixSixAndOne) {
    Build(13);
    EXPECT_EQ(FilledPerPage(), (std::vector<int>{6, 6, 1}));
    // Ids run on across pages: page 2, slot 0 is 2 * 6 + 0 = 12.
    EXPECT_EQ(carrousel->Items[2]->_buttons[0]->id(), 12);
    EXPECT_EQ(carrousel->CurrentIndex, 0);
}

TEST_F(PictureSelectionTest, ExtraPicturesAreOthersWithoutRepeatsAtMostFour) {
    struct Case {
        int pictures;
        int chosen;
        std::size_t extras;
    };
    // The expected count is the smaller of 4 and the pictures left without the chosen one: 1 gives
    // 0, 4 gives 3, 5 and 13 give 4.
    for (Case c : {Case{1, 0, 0}, Case{4, 2, 3}, Case{5, 4, 4}, Case{13, 7, 4}}) {
        SCOPED_TRACE(c.pictures);
        Build(c.pictures);
        // The draw is random, so it is repeated to give a rare repeat or a chosen picture the
        // chance to appear.
        for (int run = 0; run < 20; ++run) {
            selection->GenerateListExtraPictures(c.chosen);
            const std::vector<PuzzleSprite>& extras = data->SpritesExtra();
            ASSERT_EQ(extras.size(), c.extras);
            std::set<int> seen;
            for (const PuzzleSprite& s : extras) {
                int index = IndexOf(s);
                EXPECT_NE(index, c.chosen);
                // Fails for a sprite from outside the list, for which IndexOf returns the picture
                // count.
                EXPECT_LT(index, c.pictures);
                EXPECT_TRUE(seen.insert(index).second) << "repeated " << index;
            }
        }
        // Build is called once per case in the same test, so the old screen has to go first.
        // Clearing also destroys the canvas and the scene flow, which are made anew here;
        // carrousel and selection point to dead objects until the next Build sets them.
        world.Clear();
        canvas = MakeCanvas();
        flow = zv::GameObject::Create("SceneManager")->AddComponent<SceneManagerController>();
    }
}

TEST_F(PictureSelectionTest, TheExtraPicturesVaryBetweenDraws) {
    Build(13);
    std::set<std::vector<int>> orders;
    for (int run = 0; run < 10; ++run) {
        selection->GenerateListExtraPictures(0);
        std::vector<int> order;
        for (const PuzzleSprite& s : data->SpritesExtra()) order.push_back(IndexOf(s));
        orders.insert(order);
    }
    // Twelve candidates in four ordered places give 12 * 11 * 10 * 9 = 11880 sequences, so ten
    // draws should hardly ever coincide. The bound leaves room for chance.
    EXPECT_GT(orders.size(), 5u);
}

// The family's photo is not a default picture: the draw leaves out default picture 0.
TEST_F(PictureSelectionTest, TheCustomHandOffLeavesOutPictureZeroAndSetsTheModesScene) {
    Build(6);
    auto photo = zv::Sprite::Create(zv::test::SolidTexture(8, 8));
    data->SetNewSprite(photo);
    selection->GenerateListExtraPictures(0);
    EXPECT_EQ(data->CurrentSprite(), photo);
    for (const PuzzleSprite& s : data->SpritesExtra()) EXPECT_NE(IndexOf(s), 0);
    // Six pictures without number 0 leave five, enough for the full four.
    EXPECT_EQ(data->SpritesExtra().size(), 4u);
    // By now the flow's next scene is the one from the Slide mode set in Build, so changing at
    // once leads there.
    flow->ChangeNext();
    EXPECT_EQ(flow->sceneToLoad(), "PuzzleSlide");
}

TEST_F(PictureSelectionTest, AClickBouncesThenChoosesAndTheSceneChangesASecondLater) {
    Build(13);
    // Page 1, slot 2 holds picture 1 * 6 + 2 = 8, the index expected further down.
    ButtonSelectDefaultImage* button = carrousel->Items[1]->_buttons[2].get();
    StepSeconds(1.2f);  // the buttons have grown in
    button->_btn->onClick.Raise();
    button->_btn->onClick.Raise();  // a second tap during the bounce is the same choice
    StepSeconds(0.45f);
    EXPECT_EQ(data->CurrentSprite(), nullptr) << "the bounce comes first";
    // The choice falls between 0.45 s and 0.55 s after the click, when the bounce ends.
    StepSeconds(0.1f);
    EXPECT_EQ(data->CurrentSprite(), selection->_puzzleSprites[8]);
    EXPECT_EQ(data->SpriteIndex(), 8);
    EXPECT_TRUE(Logged("Button 8 Clicked"));
    // Counts the log lines to show that the second tap during the bounce did not start a second
    // choice.
    EXPECT_EQ(
        std::count_if(logs.begin(), logs.end(),
                      [](const std::string& l) { return l.find("Clicked") != std::string::npos; }),
        1);
    // The one-second delay runs from the choice and not from the click. The checks fall about 1.45
    // s and 1.65 s after the click, on either side of its end.
    StepSeconds(0.9f);
    EXPECT_EQ(flow->sceneToLoad(), "");
    StepSeconds(0.2f);
    EXPECT_EQ(flow->sceneToLoad(), "PuzzleSlide");
}

// Hiding and showing the tab again replays the buttons' growth, and a later tap still
// chooses once.
TEST_F(PictureSelectionTest, ShowingThePicturesAgainReplaysTheirGrowthAndAClickChoosesOnce) {
    Build(6);
    StepSeconds(1.2f);
    ButtonSelectDefaultImage* button = carrousel->Items[0]->_buttons[1].get();
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.f);
    zv::GameObject* screen = selection->gameObject();
    screen->SetActive(false);
    screen->SetActive(true);
    // Checked without a step in between: showing the screen must reset the scale at once, or the
    // buttons would flash at full size.
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.f);
    StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.f) << "half a second later";
    // 0.4 + 0.8 = 1.2 s since the screen was shown, the same wait that brought the buttons to full
    // size the first time.
    StepSeconds(0.8f);
    EXPECT_NEAR(button->transform()->localScale().x, 1.f, 1e-4f);
    int chosen = 0;
    // Subscribed just before the click, so the counter covers this one tap. The 0.6 s step after
    // it outlasts the bounce.
    ButtonSelectDefaultImage::SelectDefaultPictureEvent.Subscribe([&chosen](int) { ++chosen; });
    button->_btn->onClick.Raise();
    StepSeconds(0.6f);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(data->SpriteIndex(), 1);
}

// Adds nothing to the base; it gives the panel test a suite name of its own.
class TogglePanelTest : public PuzzleCoreTest {};

TEST_F(TogglePanelTest, ShowsThePanelOfTheTabPressedAndStartsOnTheFirst) {
    zv::GameObject* go = zv::GameObject::CreateUI("Tabs", canvas->transform());
    // Inactive until both lists are filled, because activation is what shows the first panel and
    // hides the other.
    go->SetActive(false);
    auto* toggle = go->AddComponent<TogglePanel>();
    std::vector<zv::GameObject*> panels;
    for (int i = 0; i < 2; ++i) {
        panels.push_back(
            zv::GameObject::CreateUI("Panel" + std::to_string(i), canvas->transform()));
        // Tabs and panels are matched by position, so both lists have to grow in the same order.
        // The panels hang from the canvas and not from this object, so its inactive state does not
        // affect them.
        toggle->_panelsGroup.emplace_back(panels.back());
        zv::GameObject* tab =
            zv::GameObject::CreateUI("Tab" + std::to_string(i), canvas->transform());
        toggle->_buttonsGroup.emplace_back(tab->AddComponent<zv::Button>());
    }
    go->SetActive(true);
    EXPECT_TRUE(panels[0]->activeSelf());
    EXPECT_FALSE(panels[1]->activeSelf());
    toggle->_buttonsGroup[1]->onClick.Raise();
    EXPECT_FALSE(panels[0]->activeSelf());
    EXPECT_TRUE(panels[1]->activeSelf());
    EXPECT_EQ(toggle->indexCurrentPanelSelected(), 1);
}

}  // namespace
}  // namespace zorvani::testing
