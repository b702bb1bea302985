/*
 * Checks the gallery of saved monsters and the viewer that shows, shares and deletes one of them.
 * SaveMonsters fills the folder with numbered files before Open loads a scene, since the gallery
 * reads them when it starts. A tap hands the chosen file name over through files, and the viewer
 * takes its picture from there, so viewer tests set that name before opening the scene. Scene
 * changes are read from loads, and shares from a recording sheet that stands in for the system's.
 */
#include "monster_maker/monster_gallery.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app_shell/parental/parental_responses.h"
#include "monster_maker_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

class MonsterGalleryTest : public MonsterMakerTest {
  protected:
    void SetUp() override { UseAssets(); }

    // Looked up on each call because opening a scene makes new objects; null when the current
    // scene has none.
    MonsterCarrousel* Carrousel() const { return zv::FindObjectOfType<MonsterCarrousel>(); }
    MonsterMakerSelection* Gallery() const { return zv::FindObjectOfType<MonsterMakerSelection>(); }
    // The new-monster button has an empty file name and appears as "", while "?" marks an entry
    // that holds no button.
    static std::vector<std::string> NamesOn(const PageMonsterSelection* page) {
        std::vector<std::string> names;
        for (const auto& b : page->_monstersBtns) names.push_back(b ? b->_filename : "?");
        return names;
    }
};

TEST_F(MonsterGalleryTest, ElevenMonstersInPagesOfSixMakeTwoPages) {
    SaveMonsters(11);
    Open(MONSTER_SELECTION_SCENE);
    MonsterCarrousel* carrousel = Carrousel();
    ASSERT_NE(carrousel, nullptr);
    // The new-monster button takes a slot too: 1 + 11 = 12 entries fill two pages of six.
    ASSERT_EQ(carrousel->PageCount(), 2);
    EXPECT_EQ(NamesOn(carrousel->PageAt(0)),
              (std::vector<std::string>{"", "Monster0.png", "Monster1.png", "Monster2.png",
                                        "Monster3.png", "Monster4.png"}))
        << "the new-monster button first";
    EXPECT_EQ(carrousel->PageAt(1)->_monstersBtns.size(), 6u);
    // Monsters are ordered by number: sorted as text, Monster10 would come right after Monster1
    // and not last.
    EXPECT_EQ(NamesOn(carrousel->PageAt(1)).back(), "Monster10.png");
    EXPECT_TRUE(carrousel->next->gameObject()->activeSelf());
    EXPECT_FALSE(carrousel->previous->gameObject()->activeSelf());
    // Page 0 is centred.
    EXPECT_FLOAT_EQ(carrousel->transform()->localPosition().x,
                    -carrousel->PageAt(0)->GetRectTransformX());
}

TEST_F(MonsterGalleryTest, AnEmptyGalleryShowsOnlyTheNewMonsterButton) {
    Open(MONSTER_SELECTION_SCENE);
    MonsterCarrousel* carrousel = Carrousel();
    ASSERT_NE(carrousel, nullptr);
    ASSERT_EQ(carrousel->PageCount(), 1);
    EXPECT_EQ(NamesOn(carrousel->PageAt(0)), std::vector<std::string>{""});
    EXPECT_FALSE(carrousel->next->gameObject()->activeSelf());
    zv::GameObject::Find("NewMonsterButton")->GetComponent<zv::Button>()->onClick.Raise();
    Step();
    EXPECT_EQ(loads.back(), MONSTER_GAME_SCENE);
}

TEST_F(MonsterGalleryTest, ButtonsPopInAfterTwoThirdsOfASecond) {
    SaveMonsters(2);
    // Loaded directly instead of through Open, so the times below count from the load itself.
    world.LoadNow(MONSTER_SELECTION_SCENE);
    StepSeconds(0.6f);
    for (auto* button : zv::FindObjectsOfType<ButtonSelectMonster>())
        EXPECT_EQ(button->transform()->localScale().x, 0.f);
    // Now 1.35 seconds after the load, when the buttons have reached full size.
    StepSeconds(0.75f);
    for (auto* button : zv::FindObjectsOfType<ButtonSelectMonster>())
        EXPECT_NEAR(button->transform()->localScale().x, 1.f, 1e-3f);
}

TEST_F(MonsterGalleryTest, PagesLoadTheirSmallPicturesAsTheyComeIntoView) {
    SaveMonsters(30);
    // Overwrites a saved picture with text that is not a PNG, so the file is still listed but
    // cannot be read.
    std::ofstream(Folder() / "Monster3.png") << "broken";
    Open(MONSTER_SELECTION_SCENE);
    MonsterCarrousel* carrousel = Carrousel();
    ASSERT_EQ(carrousel->PageCount(), 5) << "the new button, then 29 readable monsters";
    MonsterMakerSelection* gallery = Gallery();
    // The page in view and the one after it are loaded; later pages wait.
    EXPECT_TRUE(carrousel->PageAt(0)->loaded);
    EXPECT_TRUE(carrousel->PageAt(1)->loaded);
    EXPECT_FALSE(carrousel->PageAt(2)->loaded);
    // Two pages of six slots, less the new-monster button, which has no picture: 12 - 1 = 11.
    EXPECT_EQ(gallery->_texturesDictionary.size(), 11u);
    EXPECT_TRUE(Logged("Monster3.png skipped")) << "an unreadable monster is skipped";
    EXPECT_EQ(gallery->monsters().size(), 29u);
    // The entries run "", 0, 1, 2, 4, so the skipped monster leaves no empty slot.
    EXPECT_EQ(NamesOn(carrousel->PageAt(0))[4], "Monster4.png") << "no gap where it was";
    for (const auto& [name, texture] : gallery->_texturesDictionary) {
        if (!texture) continue;
        // The gallery keeps reduced pictures, not the full-size ones, which limits the memory a
        // long gallery needs.
        EXPECT_LE(texture->width(), MonsterMakerSelection::THUMBNAIL_SIDE);
    }
    // Moves on to page 1, so its neighbour, page 2, is loaded in advance and page 3 is not.
    carrousel->ChangePage(true);
    StepSeconds(0.6f);
    EXPECT_TRUE(carrousel->PageAt(2)->loaded);
    EXPECT_FALSE(carrousel->PageAt(3)->loaded);
}

TEST_F(MonsterGalleryTest, TappingAMonsterOpensTheViewerOnIt) {
    SaveMonsters(3);
    // The buttons have finished popping in by then.
    Open(MONSTER_SELECTION_SCENE, 1.5f);
    for (auto* button : zv::FindObjectsOfType<ButtonSelectMonster>())
        if (button->_filename == "Monster2.png") button->_btn->onClick.Raise();
    Step();
    // The name is stored before the viewer's scene starts, which then shows that file.
    EXPECT_EQ(files.GetFileNameSelected(), "Monster2.png");
    EXPECT_EQ(loads.back(), MONSTER_DISPLAY_SCENE);
    Step();
    auto* viewer = zv::FindObjectOfType<MonsterMakerDisplay>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->HasPicture());
    EXPECT_TRUE(viewer->_image->sprite);
}

TEST_F(MonsterGalleryTest, TheViewerSharesBehindTheGateAndDeletesBackToTheGallery) {
    SaveMonsters(2);
    files.SetFilenameSelected("Monster1.png");
    Open(MONSTER_DISPLAY_SCENE, 0.5f);
    auto* viewer = zv::FindObjectOfType<MonsterMakerDisplay>();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(viewer->HasPicture());
    // The click only brings up the parental gate; the share waits until it is passed.
    zv::GameObject::Find("ShareButton")->GetComponent<zv::Button>()->onClick.Raise();
    Step(3);
    EXPECT_TRUE(sheet->shares.empty()) << "nothing is shared before the gate is passed";
    auto* gate = zv::FindObjectOfType<ParentalGuardedAction>();
    ASSERT_NE(gate, nullptr);
    // Reports the gate as solved without answering its questions, which releases the waiting
    // share.
    gate->OnAllCorrect();
    Step(3);
    ASSERT_EQ(sheet->shares.size(), 1u);
    zv::GameObject::Find("DeleteButton")->GetComponent<zv::Button>()->onClick.Raise();
    Step();
    // Only the selected monster's file goes; its neighbour stays.
    EXPECT_FALSE(fs::exists(Folder() / "Monster1.png"));
    EXPECT_TRUE(fs::exists(Folder() / "Monster0.png"));
    EXPECT_EQ(loads.back(), MONSTER_SELECTION_SCENE);
}

TEST_F(MonsterGalleryTest, AMonsterWhosePictureCannotBeWrittenForSharingSharesNothing) {
    SaveMonsters(1);
    files.SetFilenameSelected("Monster0.png");
    // An older share file of the same name must not go out in its place.
    fs::create_directories(cache.path() / "ImageShare.png" / "in-the-way");
    // A folder that is not empty now has the share file's name, so the picture can neither be
    // written there nor simply replace it.
    Open(MONSTER_DISPLAY_SCENE, 0.5f);
    auto* viewer = zv::FindObjectOfType<MonsterMakerDisplay>();
    ASSERT_TRUE(viewer && viewer->HasPicture());
    viewer->Share();
    Step(3);
    EXPECT_TRUE(sheet->shares.empty());
    EXPECT_TRUE(Logged("nothing was shared"));
}

TEST_F(MonsterGalleryTest, AMissingOrHostileSelectionShowsNothingAndSharesNothing) {
    SaveMonsters(1);
    // Only Monster0.png exists. The names cover a missing file, a path that leaves the folder, no
    // name at all, and one that begins like a monster's file but climbs out further on.
    for (const std::string name : {"Monster7.png", "../x.png", "", "Monster1.png/../../y"}) {
        SCOPED_TRACE(name);
        files.SetFilenameSelected(name);
        Open(MONSTER_DISPLAY_SCENE, 0.2f);
        auto* viewer = zv::FindObjectOfType<MonsterMakerDisplay>();
        ASSERT_NE(viewer, nullptr);
        EXPECT_FALSE(viewer->HasPicture());
        // The viewer does not even build the picture or the share button, so there is nothing to
        // tap.
        EXPECT_EQ(zv::GameObject::Find("MonsterPicture"), nullptr);
        EXPECT_EQ(zv::GameObject::Find("ShareButton"), nullptr);
        // Called directly as well, because the refusal must not depend on the button being absent.
        EXPECT_FALSE(viewer->Share());
        Step(3);
        EXPECT_TRUE(sheet->shares.empty());
        // Deleting what is not there still goes back to the gallery.
        zv::GameObject::Find("DeleteButton")->GetComponent<zv::Button>()->onClick.Raise();
        Step();
        EXPECT_EQ(loads.back(), MONSTER_SELECTION_SCENE);
    }
    // After four deletions of names that match no saved monster, the one that was saved is still
    // there.
    EXPECT_TRUE(fs::exists(Folder() / "Monster0.png"));
}

}  // namespace
}  // namespace zorvani::testing
