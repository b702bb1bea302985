/*
 * Checks what a MagicPaintManager does at scene start with the picture id and the visit count kept
 * in PlayerPrefs. Each test writes its temporary assets and preferences first, then calls
 * BuildScene and steps the world, so the input is in place before the manager first runs. The
 * results are read back from the two scene images, the tutorial object and the stored counter.
 * Tests with several cases clear the world after each one, because every case builds a whole scene
 * again.
 */
#include "magic_paint/magic_paint_manager.h"

#include <gtest/gtest.h>

#include "magic_paint/magic_paint_const.h"
#include "magic_paint_fixture.h"
#include "picture_assets.h"
#include "platform/test_support.h"

namespace zorvani::testing {
namespace {

class MagicPaintManagerTest : public MagicPaintTest {
  protected:
    // The scene's coloured and outline images with textures of their own, and the manager.
    void BuildScene(int limit = 2) {
        // The guard lives until the end of the method, so the components are added and their
        // fields filled within its scope.
        zv::World::BuildGuard guard(world);
        zv::Canvas* canvas = MakeCanvas();
        colored = MakeRect("Colored", canvas->transform(), {640, 360}, {16, 8})
                      ->gameObject()
                      ->AddComponent<zv::RawImage>();
        outline = MakeRect("Outline", canvas->transform(), {640, 360}, {16, 8})
                      ->gameObject()
                      ->AddComponent<zv::RawImage>();
        colored->texture = sceneColored;
        outline->texture = sceneOutline;
        tutorial = zv::GameObject::CreateUI("Tutorial", canvas->transform());
        tutorial->SetActive(false);
        manager = zv::GameObject::Create("Manager")->AddComponent<MagicPaintManager>();
        manager->_coloredImage = colored;
        manager->_transparentImage = outline;
        manager->tutorialObject = tutorial;
        manager->limitTutorial = limit;
    }
    static int Red(const zv::RawImage* image) {
        return image->texture ? image->texture->GetPixel32(0, 0).r : -1;
    }

    // Sets the resource root to its own temporary folder for the whole test. Declared first, so it
    // is destroyed after the members below.
    PictureAssets assets;
    // These are 4 x 4 while PictureAssets writes 16 x 8 pictures, so the width alone tells a
    // replaced texture from the scene's own.
    std::shared_ptr<zv::Texture2D> sceneColored = zv::test::SolidTexture(4, 4, {200, 0, 0, 255});
    std::shared_ptr<zv::Texture2D> sceneOutline = zv::test::SolidTexture(4, 4, {201, 0, 0, 255});
    // Set again by each BuildScene and pointing at objects of the world, so after world.Clear()
    // they must not be read until the next one.
    zv::RawImage* colored = nullptr;
    zv::RawImage* outline = nullptr;
    zv::GameObject* tutorial = nullptr;
    MagicPaintManager* manager = nullptr;
};

TEST_F(MagicPaintManagerTest, TheChosenPictureFillsTheColouredAndOutlineImages) {
    // Two pictures exist, so 7 can only come from the stored choice and not from being the sole
    // one there.
    assets.Picture(3);
    assets.Picture(7);
    zv::PlayerPrefs::SetInt(MagicPaintConst::MAGICPAINT_SELECTED_DRAW_ID, 7);
    BuildScene();
    Step();
    EXPECT_EQ(manager->selectedDrawId(), 7);
    ASSERT_TRUE(manager->drawSpritesData());
    EXPECT_EQ(manager->drawSpritesData()->ID(), 7);
    ASSERT_TRUE(colored->texture);
    EXPECT_EQ(colored->texture, manager->drawSpritesData()->ColoredSprite()->texture);
    EXPECT_EQ(outline->texture, manager->drawSpritesData()->TransparentSprite()->texture);
    EXPECT_EQ(colored->texture->width(), 16);
}

TEST_F(MagicPaintManagerTest, APictureThatCannotLoadLeavesTheScenesImagesAndSaysSo) {
    // Picture 0 is complete, so falling back to it would show up as loaded data. It also supplies
    // Pics/C0, which leaves id 5 with a coloured layer but no outline.
    assets.Picture(0);
    // 5 names a sprite that is not there; 9 has no file; 11 is not JSON.
    assets.Write(DrawSpritesPath(5),
                 R"({"id": 5, "colored": "Pics/C0", "transparent": "Pics/Missing"})");
    assets.Write(DrawSpritesPath(11), "{not json");
    for (int id : {5, 9, 11, -4}) {
        SCOPED_TRACE(id);
        zv::test::LogCapture log;
        zv::PlayerPrefs::SetInt(MagicPaintConst::MAGICPAINT_SELECTED_DRAW_ID, id);
        BuildScene();
        Step();
        EXPECT_FALSE(manager->drawSpritesData());
        EXPECT_TRUE(log.Contains("Magic paint: no picture " + std::to_string(id) +
                                 ", the scene keeps its own images"));
        EXPECT_EQ(colored->texture, sceneColored);
        EXPECT_EQ(outline->texture, sceneOutline);
        world.Clear();
    }
}

TEST_F(MagicPaintManagerTest, TheTutorialShowsOnTheFirstVisitsOnly) {
    assets.Picture(0);
    struct Case {
        int stored;
        int limit;
        bool shown;
        int after;
    };
    // A stored value of -1 stands for no key at all, which counts as 0 visits. With limit 2, a
    // count of 1 still shows the tutorial and becomes 2; a count of 2 hides it and stays 2, so the
    // counter stops at the limit.
    const Case cases[] = {{-1, 2, true, 1}, {0, 2, true, 1},  {1, 2, true, 2},
                          {2, 2, false, 2}, {5, 2, false, 5}, {0, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0)
            zv::PlayerPrefs::SetInt(MagicPaintManager::MAGIC_PAINT_TUTORIAL, c.stored);
        else
            zv::PlayerPrefs::DeleteKey(MagicPaintManager::MAGIC_PAINT_TUTORIAL);
        BuildScene(c.limit);
        Step();
        EXPECT_EQ(tutorial->activeSelf(), c.shown);
        EXPECT_EQ(zv::PlayerPrefs::GetInt(MagicPaintManager::MAGIC_PAINT_TUTORIAL, 0), c.after);
        world.Clear();
    }
}

}  // namespace
}  // namespace zorvani::testing
