/*
 * Checks the category scene: its pages, how a choice is stored, and which page shows on reopening.
 * A press on a page writes to PlayerPrefs and to the shared GalleryModule, and the next load takes
 * its starting page from the stored index. The tests follow that value through a second load,
 * through a closed and reopened settings file, and with indexes that fit no page.
 */
#include "drawing_studio/category_select.h"

#include <gtest/gtest.h>

#include "drawing_studio/gallery_manager.h"
#include "drawing_studio/studio_fixture.h"

namespace zorvani::testing {
namespace {

class CategorySelectTest : public StudioTest {
  protected:
    void OpenCategories() {
        world.LoadNow(DRAWING_CATEGORIES_SCENE);
        StepSeconds(0.5f);
    }
    // Looked up on each call, so that after a reload a test does not go on with a pointer from the
    // previous scene.
    static CarrouselGallery* Carrousel() { return zv::FindObjectOfType<CarrouselGallery>(); }
};

TEST_F(CategorySelectTest, EveryCategoryHasAPageWithItsCardAndLocalizedName) {
    OpenCategories();
    CarrouselGallery* carrousel = Carrousel();
    ASSERT_NE(carrousel, nullptr);
    ASSERT_EQ(carrousel->PageCount(), 15);
    for (int k = 0; k < carrousel->PageCount(); ++k) {
        CategoryItem* page = carrousel->PageAt(k);
        EXPECT_NE(page->_galleryImage->overrideSprite, nullptr) << k;
        EXPECT_FALSE(page->_galleryName->text.empty()) << k;
        EXPECT_EQ(page->Index(), k);
    }
    // The current page stands out; the others are dimmed.
    EXPECT_EQ(carrousel->PageAt(0)->_backgroundImage->color, zv::Color::white());
    EXPECT_FLOAT_EQ(carrousel->PageAt(0)->_backgroundImage->transform()->localScale().x, 1.04f);
    EXPECT_EQ(carrousel->PageAt(1)->_backgroundImage->color, zv::Color(0.88f, 0.88f, 0.88f, 1.f));
}

TEST_F(CategorySelectTest, ChoosingTheThirdCategoryStoresItAndReopensOnItsPage) {
    std::string opened;
    OpenCategories();
    // A stub takes the gallery scene's place, so its opening is noted but nothing is built.
    // RegisterDrawingStudioScenes must run before the real scenes are needed again.
    zv::SceneManager::Register(DRAWING_GALLERY_SCENE,
                               [&opened] { opened = DRAWING_GALLERY_SCENE; });
    CategoryItem* third = Carrousel()->PageAt(2);
    third->Btn()->Press();
    Step();
    EXPECT_EQ(zv::PlayerPrefs::GetInt(PaintCons::PAINT_CURRENT_GALLERY_INDEX), 2);
    // The page index and the category's id are stored as separate values, and here they are
    // checked one by one.
    EXPECT_EQ(zv::PlayerPrefs::GetInt(GalleryModule::LASTGALLERY),
              static_cast<int>(third->Data().Id()));
    EXPECT_EQ(GalleryModule::Shared().idSelected, third->Data().Id());
    // The choice is stored within one step, while the change of scene is given 3 s.
    StepSeconds(3.f);
    EXPECT_EQ(opened, DRAWING_GALLERY_SCENE);

    RegisterDrawingStudioScenes();
    OpenCategories();
    EXPECT_EQ(Carrousel()->CurrentIndex, 2);
    CategoryItem* page = Carrousel()->PageAt(2);
    EXPECT_FLOAT_EQ(Carrousel()->transform()->localPosition().x,
                    -(page->SizeX() + CarrouselGallery::PAGE_SPACING * 2.f));
}

TEST_F(CategorySelectTest, TheCategoryAndItsGalleryPageAreRememberedAcrossARestart) {
    const std::filesystem::path store = dir / "settings.db";
    zv::PlayerPrefs::Close();
    ASSERT_TRUE(zv::PlayerPrefs::Open(store));
    OpenCategories();
    Carrousel()->PageAt(4)->Btn()->Press();  // Circus
    Step();
    zv::PlayerPrefs::SetInt(GalleryManager::GALLERY_LAST_PAGE, 0);
    zv::PlayerPrefs::Close();
    // Drops what is held in memory, so the category can come back only from the reopened settings
    // file.
    GalleryModule::Shared() = GalleryModule{};

    ASSERT_TRUE(zv::PlayerPrefs::Open(store));
    OpenCategories();
    EXPECT_EQ(Carrousel()->CurrentIndex, 4);
    world.LoadNow(DRAWING_GALLERY_SCENE);
    StepSeconds(0.5f);
    EXPECT_EQ(GalleryModule::Shared().idSelected, CategoryIds::Circus);
    auto* gallery = zv::FindObjectOfType<CarrouselDraws>();
    ASSERT_NE(gallery, nullptr);
    EXPECT_EQ(gallery->PageCount(), 1);
    EXPECT_EQ(gallery->PageAt(0)->Items[0]->Data()->Id, "Circus1");
}

TEST_F(CategorySelectTest, AnImpossibleStoredPageOpensTheFirst) {
    // With 15 pages the valid indexes are 0 to 14: 15 is just past the end, the others lie far
    // outside.
    for (int stored : {-3, 15, 400}) {
        // Cleared so that each value has to produce its own message.
        logs.clear();
        zv::PlayerPrefs::SetInt(PaintCons::PAINT_CURRENT_GALLERY_INDEX, stored);
        OpenCategories();
        EXPECT_EQ(Carrousel()->CurrentIndex, 0) << stored;
        EXPECT_TRUE(Logged("Categories: stored page")) << stored;
    }
}

}  // namespace
}  // namespace zorvani::testing
