/*
 * Opens the drawing gallery scene on galleries written as JSON into a folder of the test's own,
 * and checks the pages, slots and scene changes that follow. SetUp writes the galleries before any
 * scene loads; OpenGallery then stores a category in the preferences, loads the scene and lets it
 * run, and the tests read the carousel it built. Preferences and the shared modules carry the
 * state into the scene, so a test sets them first and loads afterwards.
 */
#include "drawing_studio/gallery_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "drawing_studio/category_select.h"
#include "drawing_studio/studio_fixture.h"
#include "pictures/file_system.h"
#include "pictures/picture_fixture.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

// Galleries of chosen sizes in an asset folder of their own.
class GalleryTest : public StudioStateTest {
  protected:
    // The sizes are chosen around the six slots of a page: 13 spills one drawing onto a third
    // page, 12 fills two exactly, 0 gives none. Decoring names the theme Room, so its stamp file
    // has to exist too.
    void SetUp() override {
        zv::InstallAnimators(world);
        OpenStudio(dir / "assets");
        WriteGallery("Animals", 13);
        WriteGallery("Circus", 12);
        WriteGallery("Sports", 0);
        WriteGallery("Decoring", 1, "Room");
        Write("Games/Drawing/Stamps/Room_Stamps",
              nlohmann::json{{"_sprites", nlohmann::json::array()}});
        // The module is shared by all tests in the process, so a drawing chosen by an earlier test
        // would still be in it.
        DrawModule::Shared() = DrawModule{};
    }
    // The path is relative to the asset root and has no extension. The temporary stream closes at
    // the end of its statement, so the file is complete on return.
    void Write(const std::string& path, const nlohmann::json& j) {
        const fs::path file = dir / "assets" / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << j.dump();
    }
    void WriteGallery(const std::string& category, int count,
                      const std::string& theme = "Drawing") {
        // Starts as an explicit array because a default json value is null: a count of 0 has to be
        // written as [], not null.
        nlohmann::json draws = nlohmann::json::array();
        // Ids count from 1, so slot k of page p holds number 6p + k + 1.
        for (int i = 1; i <= count; ++i)
            draws.push_back({{"Id", category + std::to_string(i)},
                             {"Category", category},
                             {"TypeStamps", theme},
                             {"Sprite", "Pages/" + category + std::to_string(i)}});
        Write("Games/Drawing/Galleries/" + category + "Gallery",
              {{"id", category}, {"Draws", draws}});
    }
    // The scene reads the stored category while it opens, so the preference is written before the
    // load.
    void OpenGallery(CategoryIds category) {
        zv::PlayerPrefs::SetInt(GalleryModule::LASTGALLERY, static_cast<int>(category));
        world.LoadNow(DRAWING_GALLERY_SCENE);
        StepSeconds(0.6f);
    }
    static CarrouselDraws* Carrousel() { return zv::FindObjectOfType<CarrouselDraws>(); }
    // Gives one flag per slot, in slot order. An unset slot counts as not shown and is not
    // dereferenced.
    static std::vector<bool> Shown(const CarrouselDrawGalleryItem& page) {
        std::vector<bool> shown;
        for (const auto& slot : page.Items)
            shown.push_back(slot && slot->gameObject()->activeSelf());
        return shown;
    }
};

TEST_F(GalleryTest, DrawingsFillPagesOfSixAndTheLastPageHidesItsEmptySlots) {
    struct Case {
        CategoryIds category;
        int pages;
        int lastPageSlots;
    };
    // 13 drawings need three pages with one slot used on the last. 12 need two, both full, which
    // would catch an extra blank page.
    for (const Case& c : {Case{CategoryIds::Animals, 3, 1}, Case{CategoryIds::Circus, 2, 6}}) {
        OpenGallery(c.category);
        CarrouselDraws* carrousel = Carrousel();
        ASSERT_NE(carrousel, nullptr);
        ASSERT_EQ(carrousel->PageCount(), c.pages) << CategoryName(c.category);
        EXPECT_EQ(GalleryManager::Instance->TotalItems(), c.pages);
        for (int p = 0; p < c.pages; ++p) {
            std::vector<bool> shown = Shown(*carrousel->PageAt(p));
            const int expected = p + 1 < c.pages ? 6 : c.lastPageSlots;
            for (int k = 0; k < 6; ++k) EXPECT_EQ(shown[k], k < expected) << p << " " << k;
        }
        // Checks where numbering stands on a chosen page. Animals takes page 2 % 3 = 2, whose
        // first drawing is Animals13; Circus takes 2 % 2 = 0 and expects Circus1.
        EXPECT_EQ(carrousel->PageAt(2 % c.pages)->Items[0]->Data()->Id,
                  std::string(CategoryName(c.category)) + std::to_string((2 % c.pages) * 6 + 1));
    }
}

TEST_F(GalleryTest, AnEmptyCategoryShowsAnEmptyScreenWithItsWayBack) {
    OpenGallery(CategoryIds::Sports);
    EXPECT_EQ(Carrousel()->PageCount(), 0);
    EXPECT_TRUE(Logged("has no drawings"));
    EXPECT_NE(zv::GameObject::Find("BackButton"), nullptr);
    // With no pages there is no index to move to. Nothing is expected afterwards: the calls and
    // the second of frames only have to run through.
    Carrousel()->ChangePage(true);
    Carrousel()->SliderMove(false);
    StepSeconds(1.f);
}

TEST_F(GalleryTest, ACategoryWithoutGallerySaysSoAndShowsNothing) {
    // SetUp writes no gallery for Toys, so there is nothing to load for it.
    OpenGallery(CategoryIds::Toys);
    EXPECT_TRUE(Logged("Gallery null Toys"));
    EXPECT_EQ(Carrousel()->PageCount(), 0);
}

TEST_F(GalleryTest, ABrokenGalleryIsLeftOutWithADiagnostic) {
    const fs::path folder = dir / "assets" / "Games/Drawing/Galleries";
    // Four ways to be refused: text cut off inside the array, an id that differs from the category
    // asked for, a drawing filed under another category than its gallery, and a TypeStamps value
    // that is not accepted.
    const std::pair<const char*, const char*> broken[] = {
        {"Toys", "{\"id\": \"Toys\", \"Draws\": ["},
        {"Monsters", "{\"id\": \"Dragons\", \"Draws\": []}"},
        {"Fruits",
         "{\"id\": \"Fruits\", \"Draws\": [{\"Id\": \"a\", \"Category\": \"Toys\", "
         "\"Sprite\": \"x\"}]}"},
        {"Numbers",
         "{\"id\": \"Numbers\", \"Draws\": [{\"Id\": \"a\", \"Category\": "
         "\"Numbers\", \"TypeStamps\": \"Space\", \"Sprite\": \"x\"}]}"},
    };
    for (const auto& [category, text] : broken) {
        std::ofstream(folder / (std::string(category) + "Gallery.json")) << text;
        logs.clear();
        // The names in the table must be real categories, since the optional is dereferenced
        // unchecked.
        OpenGallery(*CategoryFromName(category));
        EXPECT_TRUE(Logged(std::string("Gallery null ") + category)) << category;
        EXPECT_EQ(Carrousel()->PageCount(), 0) << category;
    }
}

TEST_F(GalleryTest, ASavedDrawingShowsItsSmallPictureInItsSlot) {
    // Animals8 is the eighth drawing: index 7 is page 7 / 6 = 1, slot 7 % 6 = 1. The 12 pixel
    // width identifies the saved picture later on.
    ASSERT_TRUE(FileSystem::SaveFile((dir / "data" / "Animals" / "Animals8_mini.png").string(),
                                     Png({9, 9, 9, 255}, 12, 7)));
    OpenGallery(CategoryIds::Animals);
    DrawItemGallery* slot = Carrousel()->PageAt(1)->Items[1].get();
    ASSERT_EQ(slot->Data()->Id, "Animals8");
    ASSERT_NE(slot->Data()->SavedMinSprite, nullptr);
    EXPECT_EQ(slot->_drawImage->overrideSprite, slot->Data()->SavedMinSprite);
    EXPECT_EQ(slot->_drawImage->overrideSprite->texture->width(), 12);
    // The neighbour, Animals7, has no saved file, so it must not pick up a small picture.
    EXPECT_EQ(Carrousel()->PageAt(1)->Items[0]->Data()->SavedMinSprite, nullptr);
}

// The slot's image owns what it shows: reloading the small pictures (one was deleted meanwhile)
// leaves the picture on screen whole until the slot is given the new one.
TEST_F(GalleryTest, ReloadingTheSmallPicturesNeverFreesOneStillOnScreen) {
    const fs::path mini = dir / "data" / "Animals" / "Animals1_mini.png";
    ASSERT_TRUE(FileSystem::SaveFile(mini.string(), Png({9, 9, 9, 255}, 12, 7)));
    OpenGallery(CategoryIds::Animals);
    DrawItemGallery* slot = Carrousel()->PageAt(0)->Items[0].get();
    std::shared_ptr<const zv::Sprite> shown = slot->_drawImage->overrideSprite;
    ASSERT_NE(shown, nullptr);
    std::weak_ptr<zv::Texture2D> texture = shown->texture;
    // Drops the test's own share of the sprite; otherwise the test itself would keep the texture
    // alive and the checks below would prove nothing.
    shown.reset();
    fs::remove(mini);
    // The file is gone, so the drawing's data lets go of its small picture and the slot's image is
    // left holding it.
    GalleryModule::Shared().LoadSaveDraws();
    EXPECT_EQ(slot->Data()->SavedMinSprite, nullptr);
    ASSERT_FALSE(texture.expired());
    EXPECT_EQ(texture.lock()->width(), 12);
    // Giving the slot its data again puts the plain page picture back and releases the last hold
    // on the old texture.
    slot->SetData(slot->Data());
    EXPECT_EQ(slot->_drawImage->overrideSprite, slot->Data()->Sprite);
    EXPECT_TRUE(texture.expired());
}

TEST_F(GalleryTest, TheStoredPageReopensAndAnImpossibleOneOpensTheFirst) {
    struct Case {
        int stored;
        int opened;
        bool diagnostic;
    };
    // Animals has pages 0 to 2, so 2 is the last valid value and 3 the first one past the end. A
    // rejected value opens page 0 and logs it.
    for (const Case& c : {Case{2, 2, false}, Case{1, 1, false}, Case{3, 0, true}, Case{-1, 0, true},
                          Case{1000, 0, true}}) {
        logs.clear();
        zv::PlayerPrefs::SetInt(GalleryManager::GALLERY_LAST_PAGE, c.stored);
        OpenGallery(CategoryIds::Animals);
        EXPECT_EQ(Carrousel()->CurrentIndex, c.opened) << c.stored;
        EXPECT_EQ(Logged("stored page"), c.diagnostic) << c.stored;
        // The carousel moves left by half a spacing plus one for each page: page 0 sits at -0.5
        // spacings, page 2 at -2.5.
        EXPECT_FLOAT_EQ(Carrousel()->transform()->localPosition().x,
                        -CarrouselDraws::PAGE_SPACING * (static_cast<float>(c.opened) + 0.5f));
    }
}

TEST_F(GalleryTest, AnUnknownStoredCategoryOpensAnimals) {
    zv::PlayerPrefs::SetInt(GalleryModule::LASTGALLERY, 99);
    world.LoadNow(DRAWING_GALLERY_SCENE);
    StepSeconds(0.6f);
    EXPECT_TRUE(Logged("stored category 99 is unknown"));
    EXPECT_EQ(GalleryModule::Shared().idSelected, CategoryIds::Animals);
    EXPECT_EQ(Carrousel()->PageCount(), 3);
}

TEST_F(GalleryTest, ChoosingADrawingRemembersItsPageAndOpensItsScreenASecondLater) {
    std::string opened;
    // The registered function only notes the name, so the moment of the scene change can be seen
    // without building the real screen.
    zv::SceneManager::Register(DRAW_PAINT_SCENE, [&opened] { opened = DRAW_PAINT_SCENE; });
    OpenGallery(CategoryIds::Animals);
    Carrousel()->ChangePage(true);
    StepSeconds(1.f);
    ASSERT_EQ(Carrousel()->CurrentIndex, 1);
    DrawItemGallery* slot = Carrousel()->PageAt(1)->Items[2].get();
    slot->Btn->Press();
    Step();
    EXPECT_EQ(zv::PlayerPrefs::GetInt(GalleryManager::GALLERY_LAST_PAGE), 1);
    EXPECT_EQ(DrawModule::Shared().Draw, slot->Data());
    EXPECT_EQ(slot->transform()->GetSiblingIndex(), slot->transform()->parent()->childCount() - 1);
    // Together with the single step above this stays just short of the one second delay, so the
    // scene must not have changed yet.
    StepSeconds(0.9f);
    EXPECT_TRUE(opened.empty());
    StepSeconds(2.f);  // the move on, then the scene flow's fade
    EXPECT_EQ(opened, DRAW_PAINT_SCENE);
}

TEST_F(GalleryTest, ChoosingADecoratingSceneLoadsItsStampsBeforeTheSceneChanges) {
    std::string opened;
    zv::SceneManager::Register(DRAW_DECOR_SCENE, [&opened] { opened = DRAW_DECOR_SCENE; });
    OpenGallery(CategoryIds::Decoring);
    Carrousel()->PageAt(0)->Items[0]->Btn->Press();
    Step();
    EXPECT_NE(DrawModule::Shared().Stamps, nullptr);
    // Compares identity, not content: loading the path again has to hand back the very object the
    // module holds. The file name comes from the drawing's theme, Room.
    EXPECT_EQ(DrawModule::Shared().Stamps,
              zv::Resources::Load<StampsSprites>("Games/Drawing/Stamps/Room_Stamps"));
    StepSeconds(3.f);
    EXPECT_EQ(opened, DRAW_DECOR_SCENE);
}

}  // namespace
}  // namespace zorvani::testing
