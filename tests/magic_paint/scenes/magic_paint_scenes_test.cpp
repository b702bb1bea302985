/*
 * Runs the real scratch and selection scenes headless on the generated assets, driving them with
 * simulated touches and button clicks. SetUp points the resources at that tree and registers the
 * scenes; each test then stores its preferences, loads a scene and steps time forward until the
 * screen takes input. Results are read from the scene objects, the preferences, the active scene's
 * name and the recorded audio events. Two of the tests check that a screen left alone stops asking
 * for frames.
 */
#include "magic_paint/scenes/magic_paint_scenes.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app_shell/analytics/time_controller.h"
#include "app_shell/scenes/parents_scenes.h"
#include "audio/channel.h"
#include "magic_paint/draw_sprites.h"
#include "magic_paint/erase_mask.h"
#include "magic_paint/magic_paint_const.h"
#include "magic_paint/magic_paint_fixture.h"
#include "magic_paint/magic_paint_manager.h"
#include "magic_paint/mini_draw.h"
#include "magic_paint/selection_manager.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/services/json_resources.h"
#include "platform/ui/ui_raycast.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani::testing {
namespace {

namespace fs = std::filesystem;

// With the generated asset tree: the real scenes and pictures.
class MagicPaintScenesTest : public MagicPaintTest {
  protected:
    // The picture list stands for the whole generated tree. GTEST_SKIP returns from SetUp at once,
    // so the test body does not run and recorder stays null, but TearDown still does.
    void SetUp() override {
        const fs::path root = ZV_TEST_ASSET_DIR;
        if (!fs::is_regular_file(root / "Games/MagicPaint/Pictures.json"))
            GTEST_SKIP() << "no generated assets in " << root;
        zv::Resources::Clear();
        zv::Resources::SetRoot(root);
        RegisterMagicPaintScenes();
        // An empty scene is enough here: a change to this name then has a registered target.
        zv::SceneManager::Register("GamesMenu", [] {});
        recorder = zv::AudioRecorder::Current();
    }
    // The registry and the resource root are static state that would carry over into the next
    // test, so both are cleared once the base class has finished its own teardown.
    void TearDown() override {
        MagicPaintTest::TearDown();
        zv::SceneManager::ClearRegistry();
        zv::Resources::Clear();
    }
    // The cast is unchecked, so the component must sit on a UI object whose transform is a
    // RectTransform.
    static zv::Vector2 Centre(const zv::Component& c) {
        return zv::UIRaycast::ScreenRectOf(static_cast<zv::RectTransform*>(c.transform())).center();
    }
    // Counts both kinds of play event and matches any part of the clip's name, so callers need not
    // know its folder.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : recorder->Events())
            if ((e.kind == zv::AudioEventKind::Play || e.kind == zv::AudioEventKind::PlayOneShot) &&
                e.clip.find(clip) != std::string::npos)
                ++n;
        return n;
    }
    zv::AudioRecorder* recorder = nullptr;
};

TEST_F(MagicPaintScenesTest, EveryOfferedPictureHasBothLayersAtTheCoversSize) {
    auto list = zv::Resources::Load<MiniDrawList>(MAGIC_PAINT_PICTURES_PATH);
    ASSERT_TRUE(list);
    EXPECT_GE(list->pictures.size(), 12u);
    // The cover's pixel size is the reference: both layers of each picture must match it in width
    // and height.
    auto cover = zv::Resources::Load<zv::Texture2D>("Games/MagicPaint/Cover");
    ASSERT_TRUE(cover);
    for (const auto& mini : list->pictures) {
        SCOPED_TRACE(mini->ID());
        EXPECT_TRUE(mini->Sprite());
        std::shared_ptr<const DrawSprites> picture = LoadDrawSprites(mini->ID());
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->ID(), mini->ID());
        for (const auto& sprite : {picture->ColoredSprite(), picture->TransparentSprite()}) {
            EXPECT_EQ(sprite->texture->width(), cover->width());
            EXPECT_EQ(sprite->texture->height(), cover->height());
        }
    }
}

TEST_F(MagicPaintScenesTest, TheChosenPictureComesOutUnderTheFingerWithItsSounds) {
    zv::PlayerPrefs::SetInt(MagicPaintConst::MAGICPAINT_SELECTED_DRAW_ID, 4);
    world.LoadNow(MAGIC_PAINT_SCENE);
    // The screen fades in before it takes a finger.
    StepSeconds(1.5f);
    MagicPaintManager* manager = MagicPaintManager::Instance.get();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->drawSpritesData());
    // This loads picture 4 a second time, so the check relies on both loads giving the same
    // texture object.
    EXPECT_EQ(manager->_coloredImage->texture, LoadDrawSprites(4)->ColoredSprite()->texture);
    EXPECT_TRUE(manager->tutorialObject->activeSelf()) << "the first visit shows the hand";

    TimeController* timer = zv::FindObjectOfType<TimeController>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GameName, MAGIC_PAINT_GAME_NAME);
    EXPECT_TRUE(PlayTimeNameId(timer->GameName).has_value());

    EraseMask* cover = zv::FindObjectOfType<EraseMask>();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(cover->MyTex());
    // The stroke starts 200 pixels left of the centre and moves right in eight moves of 50, ending
    // 200 pixels right of it. A step after each move gives the mask one new point per frame.
    const zv::Vector2 from = Centre(*cover) - zv::Vector2{200.f, 0.f};
    Press(from);
    for (int i = 1; i <= 8; ++i) {
        MouseMove(from + zv::Vector2{50.f * static_cast<float>(i), 20.f});
        Step();
    }
    Release(from + zv::Vector2{400.f, 20.f});
    // About a brush-wide band across half the picture.
    EXPECT_GT(cover->colorA(), 0.04f * cover->maxColorA());
    // The twinkle sounds once for the whole stroke, while the number of scratch sounds may grow
    // with its length.
    EXPECT_EQ(Plays("magic_twinkle"), 1);
    EXPECT_GE(Plays("magic_scratch"), 1);

    zv::GameObject::Find("BackButton")->GetComponent<zv::Button>()->onClick.Raise();
    StepSeconds(2.f);
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), MAGIC_PAINT_SELECTION_SCENE);
}

TEST_F(MagicPaintScenesTest, TheScratchIsSilentWhileTheSoundSwitchIsOff) {
    // Stored before the load, so the switch is already off when the scene's objects start.
    zv::PlayerPrefs::SetInt(ChannelSettingKey(ChannelType::Sound), 0);
    world.LoadNow(MAGIC_PAINT_SCENE);
    StepSeconds(1.5f);
    EraseMask* cover = zv::FindObjectOfType<EraseMask>();
    ASSERT_NE(cover, nullptr);
    Press(Centre(*cover));
    MouseMove(Centre(*cover) + zv::Vector2{120.f, 0.f});
    Step();
    Release(Centre(*cover) + zv::Vector2{120.f, 0.f});
    // Proves that the stroke did reach the cover; otherwise the two zero counts below could just
    // mean a missed touch.
    EXPECT_GT(cover->colorA(), 0.f);
    EXPECT_EQ(Plays("magic_twinkle"), 0);
    EXPECT_EQ(Plays("magic_scratch"), 0);
}

TEST_F(MagicPaintScenesTest, AStillScratchScreenSleeps) {
    // The tutorial shows only while the counter is below its limit, so a high count is stored to
    // keep it out of this scene.
    zv::PlayerPrefs::SetInt(MagicPaintManager::MAGIC_PAINT_TUTORIAL, 10);
    world.LoadNow(MAGIC_PAINT_SCENE);
    StepSeconds(3.f);
    // A wait above zero means that the world does not ask for another frame straight away.
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.f);
    EraseMask* cover = zv::FindObjectOfType<EraseMask>();
    ASSERT_NE(cover, nullptr);
    // A touch without any movement, after which the screen has to come to rest a second time.
    Press(Centre(*cover));
    Release(Centre(*cover));
    StepSeconds(3.f);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.f) << "the sparkles must settle";
}

TEST_F(MagicPaintScenesTest, AStillSelectionSleeps) {
    world.LoadNow(MAGIC_PAINT_SELECTION_SCENE);
    StepSeconds(3.f);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.f);
}

TEST_F(MagicPaintScenesTest, PickingAPictureOnTheSecondPageOpensItAndComesBackThere) {
    world.LoadNow(MAGIC_PAINT_SELECTION_SCENE);
    StepSeconds(1.f);
    CarrouselImplementation* carrousel = zv::FindObjectOfType<CarrouselImplementation>();
    ASSERT_NE(carrousel, nullptr);
    ASSERT_GE(carrousel->PageCount(), 2);
    EXPECT_FALSE(carrousel->previous->gameObject()->activeSelf());
    carrousel->next->onClick.Raise();
    StepSeconds(1.f);
    ASSERT_EQ(carrousel->CurrentIndex, 1);
    ButtonSelectionDraw* slot = carrousel->PageAt(1)->Items[2].get();
    // The id is copied now because the slot belongs to the selection scene, which is gone when the
    // id is compared again below.
    const int id = slot->data()->ID();
    // Taps at the slot's place on the screen instead of raising its click event, so the slot must
    // really be reachable there.
    Tap(Centre(*slot));
    EXPECT_EQ(zv::PlayerPrefs::GetInt(MagicPaintConst::MAGICPAINT_SELECTED_DRAW_ID, -1), id);
    EXPECT_EQ(zv::PlayerPrefs::GetInt(SelectionManager::MAGICLASTPAGE, -1), 1);
    // Long enough for both the delay after a choice and the scene change itself.
    StepSeconds(2.5f);
    ASSERT_EQ(zv::SceneManager::ActiveSceneName(), MAGIC_PAINT_SCENE);
    EXPECT_EQ(MagicPaintManager::Instance->selectedDrawId(), id);

    SceneManagerController::Instance->ChangeBack();
    StepSeconds(2.f);
    ASSERT_EQ(zv::SceneManager::ActiveSceneName(), MAGIC_PAINT_SELECTION_SCENE);
    StepSeconds(0.5f);
    // Looked up again because the scene was loaded anew; the earlier pointer belonged to the one
    // that was left. Index 1 comes from the page stored with the choice.
    EXPECT_EQ(zv::FindObjectOfType<CarrouselImplementation>()->CurrentIndex, 1);
}

}  // namespace
}  // namespace zorvani::testing
