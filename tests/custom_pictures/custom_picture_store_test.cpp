/*
 * Checks how a player's own pictures are named, numbered, saved, listed and deleted, then how
 * their buttons are paged and animated. The files on disk and an index in the settings together
 * decide the next number: the index gives the place to start and the files rule out numbers in
 * use. The same name rule decides what is listed and what may be deleted, so foreign files in the
 * folder are left alone. Paging is checked as plain arithmetic, and the buttons by stepping time.
 */
#include "custom_pictures/custom_picture_store.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app_shell/shell_fixture.h"
#include "common_ui/ui_builders.h"
#include "custom_pictures/page_movement.h"
#include "custom_pictures/select_custom_picture_button.h"
#include "pictures/picture_fixture.h"
#include "platform/services/files.h"
#include "platform/services/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

class CustomPictureStoreTest : public ShellTest {
  protected:
    // Settings are kept in memory, so a test starts without a stored index and leaves nothing
    // behind.
    CustomPictureStoreTest() { zv::PlayerPrefs::OpenInMemory(); }

    std::shared_ptr<zv::Texture2D> Picture(zv::Color32 colour) {
        auto texture = std::make_shared<zv::Texture2D>(8, 8);
        texture->Fill(colour);
        texture->Apply();
        return texture;
    }
    // What the panel does with a new crop: the next free index, saved, then the index moves on.
    int SaveNew(const zv::Texture2D& picture) {
        const int n = index.NextFreeIndex(files);
        EXPECT_TRUE(files.Saver.SavePicture(picture, n));
        // The index must move on after the save, or the next search would start from the number
        // just used.
        index.IncreaseLastIndex(n);
        return n;
    }
    fs::path Folder() const { return files.DirectoryPath(); }

    CustomPictureFileSystem files;
    IndexCustomPicture index;
};

// The name must match completely, including case. Anything with a path in it has no number, and
// neither does one whose digits overflow an int, such as 99999999999.
TEST_F(CustomPictureStoreTest, NamesAreCustomAndDigitsOnly) {
    const struct {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {"Custom0.png", 0},
        {"Custom12.png", 12},
        {"Custom.png", std::nullopt},
        {"Custom1.PNG", std::nullopt},
        {"Custom-1.png", std::nullopt},
        {"custom1.png", std::nullopt},
        {"../Custom1.png", std::nullopt},
        {"Custom1.png/../../x", std::nullopt},
        {"Custom99999999999.png", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(CustomPictureNumber(c.name), c.number) << c.name;
}

TEST_F(CustomPictureStoreTest, IndicesOnlyGrowAndNeverReuseAFile) {
    const auto red = Picture({255, 0, 0, 255});
    EXPECT_EQ(SaveNew(*red), 0);
    EXPECT_EQ(SaveNew(*red), 1);
    EXPECT_EQ(SaveNew(*red), 2);
    files.Deleter.DeletePicture("Custom1.png");
    // Number 1 is free again, but the stored index is 3, so the search starts there and the gap
    // stays open.
    EXPECT_EQ(SaveNew(*red), 3);
    EXPECT_EQ(index.LastIndexSaved(), 4);

    // The settings store lost (or never written): the files still decide, and the first free
    // number is one no picture has.
    zv::PlayerPrefs::DeleteAll();
    // With the index gone the search starts at 0. Files 0, 2 and 3 exist, so 1 is the first free
    // number.
    EXPECT_EQ(index.NextFreeIndex(files), 1);
    files.Deleter.DeletePicture("Custom0.png");
    zv::PlayerPrefs::SetInt(IndexCustomPicture::PLAYERPREF_LAST_INDEX_PICTURE_SAVED, 2);
    // Numbers 0 and 1 are free by now as well, but the search does not look below the stored 2.
    EXPECT_EQ(index.NextFreeIndex(files), 4);  // 2 and 3 are there
    zv::PlayerPrefs::SetInt(IndexCustomPicture::PLAYERPREF_LAST_INDEX_PICTURE_SAVED, -7);
    // A negative stored value is read as 0.
    EXPECT_EQ(index.LastIndexSaved(), 0);
}

TEST_F(CustomPictureStoreTest, TheListingShowsOnlyOurPicturesInNumberOrderAndDeletesNothingElse) {
    const auto blue = Picture({0, 0, 255, 255});
    // Saved out of order, and with a 10, because sorting by text would put Custom10.png before
    // Custom2.png.
    for (int n : {10, 2, 0}) ASSERT_TRUE(files.Saver.SavePicture(*blue, n));
    std::string error;
    const std::vector<uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xd9};
    ASSERT_TRUE(zv::WriteFileAtomic(Folder() / "Custom5.png", jpeg));  // not a PNG inside
    ASSERT_TRUE(zv::WriteFileAtomic(Folder() / "Custom6.png", std::string_view("text")));
    ASSERT_TRUE(zv::WriteFileAtomic(Folder() / "notes.txt", std::string_view("keep me")));
    // A folder whose name fits the pattern must not be listed as a picture.
    fs::create_directories(Folder() / "Custom7.png");

    const CustomPictureList pictures = files.Loader.LoadAll();
    std::vector<std::string> names;
    for (const auto& [name, texture] : pictures) {
        names.push_back(name);
        EXPECT_EQ(texture->width(), 8);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Custom0.png", "Custom2.png", "Custom10.png"}));
    EXPECT_TRUE(Logged("\"notes.txt\" is not one of the pictures"));
    EXPECT_TRUE(Logged("\"Custom6.png\" does not open as a picture"));

    // The first two names are refused because they do not fit the pattern. The check on
    // Custom5.png shows that a file with a valid name but unusable contents is left out of the
    // list without being removed.
    files.Deleter.DeletePicture("../notes.txt");
    files.Deleter.DeletePicture("notes.txt");
    files.Deleter.DeletePicture("Custom3.png");  // already gone: nothing happens
    EXPECT_TRUE(fs::exists(Folder() / "notes.txt"));
    EXPECT_TRUE(fs::exists(Folder() / "Custom5.png"));
    EXPECT_TRUE(Logged("refusing to delete \"../notes.txt\""));
    EXPECT_TRUE(files.Loader.LoadAll().size() == 3u);
}

TEST_F(CustomPictureStoreTest, AFolderThatCannotBeWrittenKeepsEveryOlderPicture) {
    const auto green = Picture({0, 255, 0, 255});
    ASSERT_TRUE(files.Saver.SavePicture(*green, 0));
    // The bytes are copied before the failing save, so the comparison covers the full contents and
    // not just that the file exists.
    const std::vector<uint8_t> before = *zv::ReadFile(Folder() / "Custom0.png");
    // A folder in the way of the file: the write fails and says so, the old file stays whole.
    fs::create_directories(Folder() / "Custom1.png");
    EXPECT_FALSE(files.Saver.SavePicture(*green, 1));
    EXPECT_EQ(*zv::ReadFile(Folder() / "Custom0.png"), before);
}

TEST(PageMovementTest, PagesOfSixAndTheRowFollowsTheNewest) {
    // No row object is passed, so page numbers and positionX can be checked without a scene.
    PageMovement pages(nullptr, {._spacePage = 900.f, ._maxPerPage = 6});
    const struct {
        int buttons, pages;
    } counts[] = {{0, 1}, {1, 1}, {6, 1}, {7, 2}, {12, 2}, {13, 3}};
    for (const auto& c : counts) {
        pages.ReCalculateTotalPages(c.buttons);
        EXPECT_EQ(pages.totalPages(), c.pages) << c.buttons;
    }
    pages.ReCalculateTotalPages(7);  // the 7th picture added while page 0 shows
    pages.OnAddPicture();
    EXPECT_EQ(pages.currentPage(), 1);
    // Page 1 is one page width to the left: 1 * 900 = 900, negated.
    EXPECT_FLOAT_EQ(pages.positionX(), -900.f);
    pages.MoveRight();  // already on the last page
    EXPECT_EQ(pages.currentPage(), 1);
    pages.ReCalculateTotalPages(6);  // its only picture deleted: back one page
    // The total has dropped to 1, so page 1 no longer exists and the row steps back to page 0.
    pages.OnDeletePicture();
    EXPECT_EQ(pages.currentPage(), 0);
    pages.MoveLeft();
    EXPECT_EQ(pages.currentPage(), 0);
    // With a single page both limits hold at once, so there is nowhere to go in either direction.
    EXPECT_TRUE(pages.IsCurrentPageZeroOrExceedLimitLeft());
    EXPECT_TRUE(pages.IsCurrentPageExceedLimitRight());
}

class PictureButtonTest : public ShellTest {
  protected:
    SelectCustomPictureButton* MakeButton() {
        zv::GameObject* canvas = zv::GameObject::CreateUI("Row", nullptr);
        zv::Button* select = ui::ImageButton("Picture", canvas->transform(), {},
                                             ui::Place::Centre({}, {200.f, 200.f}));
        zv::Button* del = ui::ImageButton("Delete", select->gameObject()->transform(), {},
                                          ui::Place::Centre({80.f, 80.f}, {90.f, 90.f}));
        zv::GameObject* go = select->gameObject();
        // The object is switched off while the component is added, so it comes alive with its
        // image and both buttons already assigned. The delete button is a child and therefore
        // scales with the picture.
        go->SetActive(false);
        auto* button = go->AddComponent<SelectCustomPictureButton>();
        button->_image = go->GetComponent<zv::Image>();
        button->_selectBtn = select;
        button->_deleteBtn = del;
        go->SetActive(true);
        return button;
    }
};

TEST_F(PictureButtonTest, ItPopsInThenItsDeleteButtonAndBouncesBeforeItActs) {
    SelectCustomPictureButton* button = MakeButton();
    zv::Transform* del = button->_deleteBtn->gameObject()->transform();
    button->Display(true);
    Step();
    EXPECT_FLOAT_EQ(button->gameObject()->transform()->localScale().x, 0.f);
    StepSeconds(0.5f + 0.55f + 0.05f);
    EXPECT_NEAR(button->gameObject()->transform()->localScale().x, 1.f, 0.01f);
    // At about 1.1 s the picture has reached full size while the delete button is still almost
    // invisible, so the two appear one after the other.
    EXPECT_LT(del->localScale().x, 0.05f);
    StepSeconds(0.2f + 0.5f + 0.05f);
    EXPECT_FLOAT_EQ(del->localScale().x, 1.f);

    int selected = 0;
    button->SetSelectButtonCallback([&] { ++selected; });
    // Raising the event directly skips hit testing. The callback waits for the bounce: it has not
    // run after 0.3 s and has after 0.55 s.
    button->_selectBtn->onClick.Raise();
    StepSeconds(0.3f);
    EXPECT_EQ(selected, 0);  // still bouncing
    StepSeconds(0.25f);
    EXPECT_EQ(selected, 1);
}

TEST_F(PictureButtonTest, DisposingShrinksItAwayAndLeavesTheSharedPictureAlive) {
    SelectCustomPictureButton* button = MakeButton();
    auto picture = std::make_shared<zv::Texture2D>(4, 4);
    button->SetTexture(picture);
    button->Display(false);
    int deletes = 0;
    button->SetDeleteButtonCallback([&] { ++deletes; });
    zv::Task<> gone = button->DisposeMe();
    button->_deleteBtn->onClick.Raise();  // a press while it goes does nothing
    EXPECT_EQ(deletes, 0);
    StepSeconds(0.5f);
    EXPECT_FALSE(gone.isDone());
    StepSeconds(0.3f);
    EXPECT_TRUE(gone.isDone());
    // One more frame runs before the lookup, giving the destruction time to take effect.
    Step();
    EXPECT_EQ(zv::GameObject::Find("Picture"), nullptr);
    // The button held a share of the texture through SetTexture. A count of 1 shows that it gave
    // up its share and did not keep the texture alive.
    EXPECT_EQ(picture.use_count(), 1);  // only the test's share is left
}

}  // namespace
}  // namespace zorvani::testing
