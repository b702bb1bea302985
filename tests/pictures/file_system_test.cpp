/*
 * Checks the file helpers below the picture features: saving, listing, loading as bytes, texture
 * or sprite, and deleting, on real files in a temporary folder. The tests pin how failure looks to
 * callers: a missing or broken file gives an empty result, and reading never creates a folder.
 * Saving does create the folder it needs and replaces a file of the same name.
 */
#include "pictures/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pictures/picture_fixture.h"
#include "platform/render/texture.h"
#include "platform/test_support.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

class FileSystemTest : public ::testing::Test {
  protected:
    zv::test::TempDir data;
};

TEST_F(FileSystemTest, MissingFilesAndFoldersGiveNothingAndCreateNothing) {
    const fs::path folder = data.path() / "Monsters";
    // The stale entry shows that the map is emptied even when the folder is missing, so callers do
    // not keep pictures from an earlier call.
    TextureMap textures{{"stale.png", nullptr}};
    FileSystem::GetAllTextures(folder.string(), textures);
    EXPECT_TRUE(textures.empty());
    EXPECT_FALSE(FileSystem::GetAllFileNamesInDirectory(folder.string()));
    EXPECT_FALSE(FileSystem::LoadFile((folder / "Monster1.png").string()));
    EXPECT_FALSE(FileSystem::LoadTexture((folder / "Monster1.png").string(), true));
    EXPECT_FALSE(FileSystem::LoadSpriteFromTexture((folder / "Monster1.png").string()));
    // Deleting a file that is not there has to pass quietly and must not create the folder.
    FileSystem::DeleteFile((folder / "Monster1.png").string());
    EXPECT_FALSE(fs::exists(folder));
    EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST_F(FileSystemTest, SavedPicturesComeBackAsTexturesAndSprites) {
    const fs::path folder = data.path() / "PuzzlesPictures";
    ASSERT_TRUE(
        FileSystem::SaveFile((folder / "Custom1.png").string(), Png({255, 0, 0, 255}, 4, 2)));
    ASSERT_TRUE(FileSystem::SaveFile((folder / "Custom0.png").string(), Png({0, 0, 255, 255})));
    ASSERT_TRUE(
        FileSystem::SaveFile((folder / "notes.txt").string(), std::vector<std::uint8_t>{'h', 'i'}));
    // Replacing keeps one whole file.
    ASSERT_TRUE(
        FileSystem::SaveFile((folder / "Custom1.png").string(), Png({0, 255, 0, 255}, 4, 2)));

    // Custom1 was written before Custom0, so the expected list shows sorting by name, not by time.
    // These are full paths, while the texture map below is keyed by bare file names.
    const auto names = FileSystem::GetAllFileNamesInDirectory(folder.string());
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{(folder / "Custom0.png").string(),
                                                (folder / "Custom1.png").string(),
                                                (folder / "notes.txt").string()}));

    TextureMap textures;
    FileSystem::GetAllTextures(folder.string(), textures);
    ASSERT_EQ(textures.size(), 2u) << "a file that is no picture is left out";
    EXPECT_EQ(textures["Custom1.png"]->width(), 4);
    EXPECT_EQ(textures["Custom1.png"]->height(), 2);
    EXPECT_EQ(FirstPixel(*FileSystem::LoadFile((folder / "Custom1.png").string())),
              (zv::Color32{0, 255, 0, 255}));
    EXPECT_EQ(FileSystem::LoadTexture((folder / "Custom1.png").string(), false)->GetPixel32(0, 0),
              (zv::Color32{0, 255, 0, 255}));

    std::shared_ptr<zv::Sprite> sprite =
        FileSystem::LoadSpriteFromTexture((folder / "Custom0.png").string());
    ASSERT_TRUE(sprite);
    // The rect covers the whole picture, 3 by 2 being the size Png gives when none is passed. The
    // pivot is the corner, not the centre.
    EXPECT_EQ(sprite->rect, (zv::Rect{0.f, 0.f, 3.f, 2.f}));
    EXPECT_EQ(sprite->pivot, (zv::Vector2{0.f, 0.f}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 100.f);

    FileSystem::DeleteFile((folder / "Custom0.png").string());
    EXPECT_FALSE(FileSystem::LoadFile((folder / "Custom0.png").string()));
}

TEST_F(FileSystemTest, ACorruptPictureGivesNoTexture) {
    // The data starts like a PNG and then breaks off, so a check of the first bytes alone would
    // let it through.
    const fs::path file = data.path() / "broken.png";
    ASSERT_TRUE(FileSystem::SaveFile(file.string(),
                                     std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3}));
    EXPECT_FALSE(FileSystem::LoadTexture(file.string(), false));
    // An empty file can be saved without error, yet loading it must give no texture.
    ASSERT_TRUE(FileSystem::SaveFile(file.string(), std::vector<std::uint8_t>{}));
    EXPECT_FALSE(FileSystem::LoadTexture(file.string(), false));
}

}  // namespace
}  // namespace zorvani::testing
