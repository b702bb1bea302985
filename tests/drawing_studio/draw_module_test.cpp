/*
 * Checks the lookup of stamps and the saved files of a drawing. Stamp sets are found by theme, and
 * an index outside the loaded set gives null. In the file test a module derives two paths from the
 * drawing's category and id, and a component pointing at that module loads the saved picture or
 * deletes both files.
 */
#include "drawing_studio/draw_module.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "drawing_studio/drawing_fixture.h"
#include "pictures/file_system.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/test_support.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

TEST(DrawModuleTest, StampSetsArePickedByThemeAndIndexedSafely) {
    EXPECT_EQ(DrawModule::StampSetPath(StampType::Sea), "Stamps/Sea_Stamps");
    EXPECT_EQ(DrawModule::StampSetPath(StampType::Drawing), "Stamps/Drawing_Stamps");
    DrawModule module;
    EXPECT_EQ(module.GetStampSprite(0), nullptr);  // no set loaded
    auto set = std::make_shared<StampsSprites>();
    set->_sprites.push_back(zv::Sprite::Create(zv::test::SolidTexture(4, 4)));
    module.Stamps = set;
    EXPECT_NE(module.GetStampSprite(0), nullptr);
    // The set holds one sprite, so 1 and -1 are the nearest indexes outside it on either side.
    EXPECT_EQ(module.GetStampSprite(1), nullptr);
    EXPECT_EQ(module.GetStampSprite(-1), nullptr);
}

class DrawModuleFilesTest : public DrawingTest {
  protected:
    DrawModuleFilesTest() {
        zv::Application::Configure({(dir / "data").string(), (dir / "cache").string()});
    }
    // The application's folders are reset here, before the member dir is destroyed.
    ~DrawModuleFilesTest() override { zv::Application::Configure({}); }
    zv::test::TempDir dir;
};

TEST_F(DrawModuleFilesTest, TheSavedPictureIsLoadedAndDeletingRemovesBothFiles) {
    DrawModule module;
    module.Draw = std::make_shared<DrawData>();
    module.Draw->Id = "cat";
    module.Draw->Category = CategoryIds::Animals;
    EXPECT_EQ(module.FilePath(), (dir / "data" / "Animals" / "cat.png").string());
    EXPECT_EQ(module.FilePathMini(), (dir / "data" / "Animals" / "cat_mini.png").string());
    DrawModuleInstance* instance = nullptr;
    {
        zv::World::BuildGuard guard(world);
        instance = zv::GameObject::Create("Module")->AddComponent<DrawModuleInstance>();
        // A plain pointer to a local variable: the component may use it only while this test is
        // running.
        instance->_drawModule = &module;
    }
    EXPECT_EQ(instance->GetSaveSprite(), nullptr);  // never saved
    auto picture = zv::test::SolidTexture(20, 10, {10, 200, 30, 255});
    std::vector<uint8_t> png = picture->EncodeToPNG();
    ASSERT_TRUE(FileSystem::SaveFile(module.FilePath(), png));
    // The small file gets the same bytes as the large one, since only its presence is checked.
    ASSERT_TRUE(FileSystem::SaveFile(module.FilePathMini(), png));
    auto sprite = instance->GetSaveSprite();
    ASSERT_NE(sprite, nullptr);
    // Loading also leaves the texture in the drawing, which is why deletion has to clear it there
    // as well as on disk.
    EXPECT_EQ(module.Draw->SavedTexture->width(), 20);
    instance->DeleteDraw();
    EXPECT_EQ(module.Draw->SavedSprite, nullptr);
    EXPECT_EQ(module.Draw->SavedTexture, nullptr);
    EXPECT_FALSE(fs::exists(module.FilePath()));
    EXPECT_FALSE(fs::exists(module.FilePathMini()));
    instance->DeleteDraw();  // nothing left: nothing happens
}

}  // namespace
}  // namespace zorvani::testing
