/*
 * Runs the family pictures tab of the real selection scene from picking a photo to opening a
 * puzzle with it. The fixture points the application at temporary folders and replaces the gallery
 * with one that returns a fixed photo. Tests may seed saved pictures first, then open the screen,
 * act through its buttons or the panel, and check both the panel and the files on disk. The
 * saved-picture counter in PlayerPrefs ties these together, as it gives the number in the next
 * file's name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "custom_pictures/gallery_picker.h"
#include "custom_pictures/image_cropper.h"
#include "custom_pictures/select_custom_picture_button.h"
#include "pictures/photo_loader.h"
#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/services/resources.h"
#include "platform/services/settings.h"
#include "platform/test_support.h"
#include "platform/ui/button.h"
#include "platform/ui_fixture.h"
#include "puzzles/core/mode_select.h"
#include "puzzles/core/puzzle_selected_data.h"
#include "puzzles/core/scenes/puzzle_core_scenes.h"
#include "puzzles/core/select_custom_picture.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

// The picture screen with the generated assets, a fresh data folder and a gallery that hands
// in a photo of the test's own.
class FamilyPicturesTest : public zv::test::UITest {
  protected:
    // Saved pictures go under the persistent path and the gallery's photo under the cache path.
    // Both are temporary folders of this fixture, so pictures saved by one test are not listed in
    // another.
    FamilyPicturesTest() {
        zv::InstallTweens(world);
        zv::InstallAnimators(world);
        zv::InstallAudio(world, true);
        zv::PlayerPrefs::OpenInMemory();
        zv::ApplicationConfig config;
        config.persistentDataPath = data.path().string();
        config.temporaryCachePath = cache.path().string();
        zv::Application::Configure(config);
    }
    // The picker and the application paths are global and would outlast the fixture. They are
    // reset here, before the temporary folders they refer to are destroyed as members.
    ~FamilyPicturesTest() override {
        GalleryPicker::Set(nullptr);
        zv::PlayerPrefs::Close();
        zv::Application::Configure({});
    }
    void SetUp() override {
        const fs::path root = ZV_TEST_ASSET_DIR;
        if (!fs::is_regular_file(root / "Games/Puzzles/Modes.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        RegisterPuzzleCoreScenes();
        // The puzzle the picture screen opens, as a stand-in: the games live above this library.
        zv::SceneManager::Register("PuzzleJigsaw", [] {});
        // A plain grey photo: 900 x 600 pixels of 3 bytes each, 1,620,000 bytes in all. It is
        // written outside the saved pictures' folder, so the screen does not list it by itself.
        std::string error;
        zv::DecodedImage photo;
        photo.width = 900;
        photo.height = 600;
        photo.format = zv::TextureFormat::RGB24;
        photo.pixels.assign(std::size_t{900} * 600 * 3, 180);
        ASSERT_TRUE(zv::WriteFileAtomic(cache.path() / "photo.jpg", EncodeJpeg(photo, 90, error)));
        GalleryPicker::Set(
            std::make_shared<FixedGalleryPicker>((cache.path() / "photo.jpg").string()));
    }
    // The shared selection is overwritten in place, so pointers to it stay valid while its
    // contents go back to the defaults. The test of choosing a picture relies on this, as it
    // expects no current sprite at first.
    void TearDown() override {
        UITest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
        *PuzzleSelectedData::Shared() = PuzzleSelectedData();
    }

    // Loads the scene afresh each time, so a panel pointer from an earlier call must not be used
    // afterwards. Gives null if the panel is not found, which callers check.
    SelectCustomPicture* Open() {
        world.LoadNow(PUZZLE_SELECTION_SCENE);
        StepSeconds(1.f);
        Click("TabFamily");
        StepSeconds(1.5f);
        zv::GameObject* go = zv::GameObject::Find("CustomPictureSelection");
        return go ? go->GetComponent<SelectCustomPicture>() : nullptr;
    }
    // Raises the click event directly, so neither the button's place on screen nor anything lying
    // over it matters. A failed assertion leaves only this helper; the calling test goes on.
    void Click(const std::string& name) {
        zv::GameObject* go = zv::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<zv::Button>()->onClick.Raise();
        Step();
    }
    // The cropper gets three frames to open after the photo is picked. The final wait gives the
    // new button time to be added and grow to full size.
    void PickAndCrop() {
        Click("SearchPicture");
        Step(3);
        ASSERT_TRUE(ImageCropper::IsOpen());
        Click("CropConfirm");
        StepSeconds(1.5f);
    }
    fs::path Folder() const { return data.path() / "PuzzlesPictures"; }
    // Writes Custom0.png up to Custom(count-1).png and sets the counter to count, the next free
    // number: after 6 pictures the next one is Custom6.png. Call it before Open, so that the
    // screen finds the files when it loads. The 8 x 8 size tells these pictures from the picked
    // photo.
    void SeedPictures(int count) {
        auto texture = std::make_shared<zv::Texture2D>(8, 8);
        texture->Fill({200, 40, 40, 255});
        fs::create_directories(Folder());
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(zv::WriteFileAtomic(Folder() / ("Custom" + std::to_string(i) + ".png"),
                                            texture->EncodeToPNG()));
        zv::PlayerPrefs::SetInt("LastIndexPictureSaved", count);
    }

    zv::test::TempDir data;
    zv::test::TempDir cache;
};

TEST_F(FamilyPicturesTest, APickedPhotoIsKeptShownAndListedAgainNextTime) {
    SelectCustomPicture* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->TotalButtons(), 0);
    PickAndCrop();
    EXPECT_TRUE(fs::is_regular_file(Folder() / "Custom0.png"));
    EXPECT_EQ(panel->pictureIds(), std::vector<std::string>{"Custom0.png"});
    // The counter holds the next number to use, not the last one used: 1 once Custom0.png is
    // saved.
    EXPECT_EQ(zv::PlayerPrefs::GetInt("LastIndexPictureSaved"), 1);
    zv::GameObject* button = zv::GameObject::Find("Custom0.png");
    ASSERT_NE(button, nullptr);
    EXPECT_NEAR(button->transform()->localScale().x, 1.f, 0.01f);

    panel = Open();  // the screen again, as after a restart
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->pictureIds(), std::vector<std::string>{"Custom0.png"});
}

TEST_F(FamilyPicturesTest, TheSeventhPictureOpensTheSecondPage) {
    SeedPictures(6);
    SelectCustomPicture* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Six pictures still fit on one page, so there is no next button.
    EXPECT_EQ(panel->pageMovement()->totalPages(), 1);
    EXPECT_FALSE(zv::GameObject::Find("CustomNext"));
    PickAndCrop();
    EXPECT_TRUE(fs::is_regular_file(Folder() / "Custom6.png"));
    EXPECT_EQ(panel->pageMovement()->totalPages(), 2);
    // Pages count from 0, so 1 is the second page: the screen has moved to where the new picture
    // is.
    EXPECT_EQ(panel->pageMovement()->currentPage(), 1);
    EXPECT_TRUE(zv::GameObject::Find("CustomPrevious"));
}

TEST_F(FamilyPicturesTest, ChoosingAPictureHandsItToThePuzzleAfterTheBounce) {
    SeedPictures(2);
    SelectCustomPicture* panel = Open();
    ASSERT_NE(panel, nullptr);
    zv::GameObject* button = zv::GameObject::Find("Custom1.png");
    ASSERT_NE(button, nullptr);
    button->GetComponent<zv::Button>()->onClick.Raise();
    StepSeconds(0.45f);  // still bouncing
    // Choosing happens in two stages. The picture is handed over between 0.45 and 0.65 s after the
    // click, and the next scene is asked for only later, by 1.0 s.
    EXPECT_EQ(PuzzleSelectedData::Shared()->CurrentSprite(), nullptr);
    StepSeconds(0.2f);
    std::shared_ptr<PuzzleSelectedData> chosen = PuzzleSelectedData::Shared();
    ASSERT_NE(chosen->CurrentSprite(), nullptr);
    // The width of a seeded picture, so the sprite was made from the chosen file.
    EXPECT_EQ(chosen->CurrentSprite()->texture->width(), 8);
    EXPECT_EQ(chosen->CurrentSprite()->pivot, (zv::Vector2{0.f, 0.f}));
    EXPECT_FALSE(chosen->SpritesExtra().empty());  // the default pictures give the extras
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "");
    StepSeconds(0.35f);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), chosen->GetNextScene());
}

TEST_F(FamilyPicturesTest, DeletingRemovesTheFileAndTheButtonEvenWhenTheFileIsGone) {
    SeedPictures(3);
    SelectCustomPicture* panel = Open();
    ASSERT_NE(panel, nullptr);
    // The picture stays on screen for the puzzle even after its button has gone.
    zv::GameObject* second = zv::GameObject::Find("Custom1.png");
    ASSERT_NE(second, nullptr);
    // A second owner of the texture, held while the button is deleted.
    std::shared_ptr<zv::Texture2D> shown =
        second->GetComponent<SelectCustomPictureButton>()->texture();
    panel->DeletePicture("Custom1.png");
    // Removed behind the panel's back, so that DeletePicture finds no file; the button has to go
    // all the same.
    fs::remove(Folder() / "Custom2.png");
    panel->DeletePicture("Custom2.png");
    StepSeconds(1.f);
    EXPECT_FALSE(fs::exists(Folder() / "Custom1.png"));
    EXPECT_EQ(panel->pictureIds(), std::vector<std::string>{"Custom0.png"});
    EXPECT_EQ(zv::GameObject::Find("Custom1.png"), nullptr);
    EXPECT_EQ(zv::GameObject::Find("Custom2.png"), nullptr);
    // The test is now the only owner: the deleted button has let go of the texture, yet its pixels
    // live on for whoever still holds it.
    EXPECT_EQ(shown.use_count(), 1);
    EXPECT_EQ(shown->width(), 8);

    PickAndCrop();  // numbers are never used twice
    // Only Custom0.png is left, but the counter still stands at 3. Numbering by the files present
    // would have given Custom1.png again.
    EXPECT_TRUE(fs::is_regular_file(Folder() / "Custom3.png"));
}

TEST_F(FamilyPicturesTest, APictureThatCannotBeWrittenAddsNothingAndKeepsTheOthers) {
    SeedPictures(1);
    const std::vector<uint8_t> before = *zv::ReadFile(Folder() / "Custom0.png");
    // The counter is 1, so the new picture would be saved as Custom1.png. A folder of that name
    // makes the write fail.
    fs::create_directories(Folder() / "Custom1.png");  // in the way of the new file
    SelectCustomPicture* panel = Open();
    ASSERT_NE(panel, nullptr);
    PickAndCrop();
    EXPECT_EQ(panel->pictureIds(), std::vector<std::string>{"Custom0.png"});
    EXPECT_EQ(*zv::ReadFile(Folder() / "Custom0.png"), before);
    // The counter moves on only after a successful save, so the number 1 is still free to use.
    EXPECT_EQ(zv::PlayerPrefs::GetInt("LastIndexPictureSaved"), 1);
}

}  // namespace
}  // namespace zorvani::testing
