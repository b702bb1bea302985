/*
 * Checks how monster pictures are numbered, named, written, listed, scaled and loaded, on real
 * files in a fresh data folder and without opening a scene. Two records have to agree: a counter
 * in the settings and the files in the folder, and a new number must be free in both. Names are
 * checked before they become paths, for loading and deleting alike. Refused and unreadable files
 * give an empty result and a log line, so several tests read the log as well as the return value.
 */
#include "monster_maker/monster_saving.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "monster_maker/monster_gallery.h"
#include "monster_maker_fixture.h"
#include "platform/services/files.h"
#include "platform/services/settings.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

using MonsterSavingTest = MonsterMakerTest;

// What the maker does with a capture: the next free index, written, then the index moves on.
int SaveNew(const MonsterFileSystem& files, MonsterIndexPicture& index,
            const zv::Texture2D& picture) {
    // The index moves on after the write, to n + 1: saving number 1 leaves 2 stored. The write is
    // checked with EXPECT because gtest's fatal assertions cannot be used in a function that
    // returns a value.
    const int n = index.NextFreeIndex(files);
    EXPECT_TRUE(files.SavePicture(picture, n));
    index.IncreaseLastIndex(n);
    return n;
}

TEST_F(MonsterSavingTest, AFreshInstallSavesMonster0ThenMonster1AndADeleteNeverReusesAnIndex) {
    EXPECT_EQ(SaveNew(files, index, *Picture(20, 12)), 0);
    EXPECT_EQ(SaveNew(files, index, *Picture(20, 12)), 1);
    EXPECT_TRUE(fs::is_regular_file(Folder() / "Monster0.png"));
    EXPECT_TRUE(fs::is_regular_file(Folder() / "Monster1.png"));
    files.DeletePicture("Monster0.png");
    EXPECT_FALSE(fs::exists(Folder() / "Monster0.png"));
    // Deleting does not turn the counter back, so number 0 stays retired although its file is
    // gone.
    EXPECT_EQ(index.LastIndexSaved(), 2);
    EXPECT_EQ(SaveNew(files, index, *Picture(20, 12)), 2);
}

TEST_F(MonsterSavingTest, ALostSettingsStoreNeverWritesOverAnOlderMonster) {
    SaveNew(files, index, *Picture(20, 12, {255, 0, 0, 255}));
    SaveNew(files, index, *Picture(20, 12, {255, 0, 0, 255}));
    // Empties the settings while the pictures stay on disk. The counter reads 0 again, so the next
    // number, 2, can only come from looking at the files.
    zv::PlayerPrefs::Close();
    zv::PlayerPrefs::OpenInMemory();
    ASSERT_EQ(index.LastIndexSaved(), 0);
    EXPECT_EQ(SaveNew(files, index, *Picture(20, 12, {0, 0, 255, 255})), 2);
    std::shared_ptr<zv::Texture2D> first = files.LoadByName("Monster0.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetPixel32(3, 3).r, 255) << "the first monster is still the red one";
}

TEST_F(MonsterSavingTest, OnlyMonsterDigitsPngNamesReachThePath) {
    // Monster0 and Monster1 must exist, because the loop expects valid names to load as well as to
    // parse.
    SaveMonsters(2);
    // A file beside the folder that a crafted name would reach.
    std::ofstream(data.path() / "x.png") << "keep me";
    const struct {
        std::string name;
        std::optional<int> number;
    } cases[] = {
        {"Monster0.png", 0},
        {"Monster1.png", 1},
        {"../x.png", std::nullopt},
        {"Monster1.png/../../y", std::nullopt},
        {"Monster1.png/../../x.png", std::nullopt},
        {"", std::nullopt},
        {std::string(10000, 'M'), std::nullopt},
        {"Monster" + std::string(9990, '1') + ".png", std::nullopt},
        {"Monster-1.png", std::nullopt},
        {"Monster.png", std::nullopt},
        {"monster1.png", std::nullopt},
        {"Monster1.PNG", std::nullopt},
        {"Monster99999999999.png", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.substr(0, 40));
        EXPECT_EQ(MonsterPictureNumber(c.name), c.number);
        // Cleared for each name, so a refusal logged for an earlier case cannot satisfy this one.
        logs.clear();
        std::shared_ptr<zv::Texture2D> shown = files.LoadByName(c.name);
        EXPECT_EQ(static_cast<bool>(shown), c.number.has_value());
        if (!c.number) {
            EXPECT_TRUE(Logged("is not a monster's name"));
            // Names of some 10000 characters are among the cases, so the log has to shorten what
            // it quotes.
            for (const std::string& line : logs) EXPECT_LT(line.size(), 200u);
            files.DeletePicture(c.name);
            EXPECT_TRUE(Logged("refusing to delete"));
        }
    }
    EXPECT_TRUE(fs::is_regular_file(data.path() / "x.png"));
    EXPECT_TRUE(fs::is_regular_file(Folder() / "Monster0.png"));
}

TEST_F(MonsterSavingTest, TheGalleryListsMonstersInNumberOrderAndLeavesOtherFilesAlone) {
    // Saved out of order, with 10 and 2 among them: sorting by text would put Monster10.png before
    // Monster2.png.
    for (int n : {10, 2, 0, 33, 1}) ASSERT_TRUE(files.SavePicture(*Picture(8, 8), n));
    std::ofstream(Folder() / "Monster3.png.tmp") << "x";
    std::ofstream(Folder() / "notes.txt") << "x";
    fs::create_directory(Folder() / "Monster4.png.d");
    EXPECT_EQ(files.ListMonsters(),
              (std::vector<std::string>{"Monster0.png", "Monster1.png", "Monster2.png",
                                        "Monster10.png", "Monster33.png"}));
    EXPECT_TRUE(Logged("\"notes.txt\" is not one of the monsters"));
}

TEST_F(MonsterSavingTest, UnreadableMonstersAreSkippedWithALine) {
    SaveMonsters(2);
    std::ofstream(Folder() / "Monster5.png") << "not a picture at all";
    const auto all = files.LoadAll();
    // The broken file is dropped from the list; it does not leave an empty entry behind.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].first, "Monster1.png");
    EXPECT_FALSE(files.LoadThumbnail("Monster5.png", 100));
    EXPECT_TRUE(Logged("Monster5.png skipped"));
}

TEST_F(MonsterSavingTest, WideCapturesAreKeptAtSeventyPercentAndNarrowerOnesAsTheyAre) {
    // The cut starts at a width of 1280, and 1279 is left alone. Fractions are dropped: 768 * 0.7
    // = 537.6 is kept as 537.
    const struct {
        int width, height, keptWidth, keptHeight;
    } cases[] = {{1600, 960, 1120, 672},
                 {1280, 768, 896, 537},
                 {1279, 767, 1279, 767},
                 {760, 456, 760, 456}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        auto texture = Picture(c.width, c.height);
        ScaleCaptureForSaving(*texture);
        EXPECT_EQ(texture->width(), c.keptWidth);
        EXPECT_EQ(texture->height(), c.keptHeight);
    }
}

TEST_F(MonsterSavingTest, ThumbnailsFitTheirSideWithoutKeepingTheFullPicture) {
    ASSERT_TRUE(files.SavePicture(*Picture(1120, 672), 0));
    auto thumbnail = files.LoadThumbnail("Monster0.png", MonsterMakerSelection::THUMBNAIL_SIDE);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->width(), MonsterMakerSelection::THUMBNAIL_SIDE);
    // The shape is kept: 1120 by 672 is 5 to 3, so a height of 216 goes with a width of 360.
    EXPECT_EQ(thumbnail->height(), 216);
    EXPECT_FALSE(thumbnail->isReadable()) << "drawn only: no pixel copy kept in memory";
}

}  // namespace
}  // namespace zorvani::testing
