/*
 * Drives the classic picture screen, in which each picture has its own carousel page and a
 * difficulty is chosen beside it. Build stores a previous picture and level, wires up the screen
 * while it is inactive, then activates it and steps one frame. The tests read back the page it
 * opened on, or raise a page's click and follow the choice into the selection data and the scene
 * flow.
 */
#include "puzzles/core/classic_selection.h"

#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "puzzles/core/puzzle_core_fixture.h"

namespace zorvani::testing {
namespace {

class ClassicSelectionTest : public PuzzleCoreTest {
  protected:
    void Build(int pictures, int storedPicture, int storedLevel) {
        data->SetSpriteIndex(storedPicture);
        data->SetLevel(storedLevel);
        flow->_nextScene = "PuzzleJigsaw";
        zv::GameObject* screen = zv::GameObject::CreateUI("Screen", canvas->transform());
        // The screen stays inactive until its fields are set, so that its start-up code finds the
        // carousel, pictures and data in place.
        screen->SetActive(false);
        carrousel = zv::GameObject::CreateUI("Strip", screen->transform())
                        ->AddComponent<CarrouselPuzzleClassic>();
        // A factory in place of a prefab: the carousel calls it for its pages, and 13 pictures
        // give 13 pages.
        carrousel->_carrouselItem = [](zv::Transform* parent) {
            zv::GameObject* page = zv::GameObject::CreateUI("Page", parent);
            page->AddComponent<zv::Image>();
            page->AddComponent<zv::Button>();
            page->AddComponent<GalleryItemPuzzleClassic>()->_drawImage =
                page->GetComponent<zv::Image>();
            return page;
        };
        selection = screen->AddComponent<PuzzleClassicSelection>();
        selection->_carrousel = carrousel;
        selection->_puzzleSprites = Pictures(pictures);
        selection->_puzzleSelectionData = data;
        selection->levelCount = 4;
        screen->SetActive(true);
        Step();
    }
    CarrouselPuzzleClassic* carrousel = nullptr;
    PuzzleClassicSelection* selection = nullptr;
};

TEST_F(ClassicSelectionTest, OpensOnTheLastChosenPicturesPage) {
    Build(13, 5, 2);
    EXPECT_EQ(carrousel->PageCount(), 13);
    EXPECT_EQ(carrousel->CurrentIndex, 5);
    // The strip moves left by one page width for each page skipped, so page 5 sits at minus five
    // widths.
    EXPECT_FLOAT_EQ(carrousel->transform()->localPosition().x, -selection->pageWidth * 5.f);
}

// An odd stored picture or level opens the first page and the first difficulty.
TEST_F(ClassicSelectionTest, StoredIndicesOutsideTheTablesOpenTheFirst) {
    Build(13, 40, 9);
    EXPECT_EQ(carrousel->CurrentIndex, 0);
    // Level 9 is outside the four levels, and the corrected 0 is also written back to the stored
    // data.
    EXPECT_EQ(data->LevelDificulty(), 0);
    EXPECT_EQ(selection->currentPuzzleTypeSelection(), 0);
    EXPECT_TRUE(Logged("Puzzle picture 40"));
}

TEST_F(ClassicSelectionTest, AChoiceStoresPictureAndLevelAndOpensTheNextSceneASecondLater) {
    Build(3, 0, 1);
    selection->OnSelectLevel(2);
    carrousel->Items[1]->Btn()->onClick.Raise();
    EXPECT_EQ(data->CurrentSprite(), selection->_puzzleSprites[1]);
    EXPECT_EQ(data->SpriteIndex(), 1);
    EXPECT_EQ(data->LevelDificulty(), 2);
    // This click comes while the scene change is already pending. It must not replace the stored
    // picture.
    carrousel->Items[2]->Btn()->onClick.Raise();
    EXPECT_EQ(data->SpriteIndex(), 1) << "the first choice wins";
    StepSeconds(0.9f);
    EXPECT_EQ(flow->sceneToLoad(), "");
    // 0.9 s and 0.2 s are 54 and 12 frames, so the checks fall on either side of the one-second
    // delay.
    StepSeconds(0.2f);
    EXPECT_EQ(flow->sceneToLoad(), "PuzzleJigsaw");
}

}  // namespace
}  // namespace zorvani::testing
