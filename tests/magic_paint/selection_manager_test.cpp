/*
 * Checks how a SelectionManager spreads pictures over carrousel pages, which page it opens on and
 * what a choice does. Pictures makes the entries together with their asset files, and BuildScreen
 * puts a small carrousel, the dots and a SceneManagerController around the manager without any
 * scene file. The first Step after that lets the components start, so pages and slots are read
 * only afterwards. A choice passes from a slot's button to the preferences, and after a delay to
 * the controller, which changes the scene.
 */
#include "magic_paint/selection_manager.h"

#include <gtest/gtest.h>

#include "app_shell/scenes/app_services.h"
#include "common_ui/carrousel_slide.h"
#include "common_ui/point_selector.h"
#include "magic_paint/magic_paint_const.h"
#include "magic_paint_fixture.h"
#include "picture_assets.h"
#include "platform/core/scene.h"
#include "platform/test_support.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani::testing {
namespace {

class SelectionManagerTest : public MagicPaintTest {
  protected:
    // Empty scenes suffice, since the tests look only at the name of the active scene.
    void SetUp() override {
        zv::SceneManager::Register("MagicPaint", [] {});
        zv::SceneManager::Register("Selection", [] {});
    }
    void TearDown() override {
        MagicPaintTest::TearDown();
        zv::SceneManager::ClearRegistry();
    }

    // `count` pictures whose ids are 100 + their place; each has its asset file.
    std::vector<std::shared_ptr<const MiniDraw>> Pictures(int count) {
        std::vector<std::shared_ptr<const MiniDraw>> minis;
        for (int k = 0; k < count; ++k) {
            // The data file is needed because the manager turns down a choice whose id has none.
            assets.Picture(100 + k);
            auto mini = std::make_shared<MiniDraw>();
            mini->SetData(100 + k, zv::Sprite::Create(zv::test::SolidTexture(8, 8), 100.f));
            minis.push_back(std::move(mini));
        }
        return minis;
    }

    // The app services (the fade the scene change waits for), and pages of six 100-pixel slots,
    // 1088 pixels apart, in a strip at the screen's centre.
    void BuildScreen(std::vector<std::shared_ptr<const MiniDraw>> minis) {
        zv::World::BuildGuard guard(world);
        CreateMissingAppServices();
        zv::Canvas* canvas = MakeCanvas();
        zv::RectTransform* strip = MakeRect("Carrousel", canvas->transform(), {640, 360}, {0, 400});
        carrousel = strip->gameObject()->AddComponent<CarrouselImplementation>();
        // A factory instead of a finished page: the number of pages follows from the number of
        // pictures, so the carrousel calls this as often as it needs one. It captures nothing and
        // may therefore be called after BuildScreen has returned.
        carrousel->_carrouselItem = [](zv::Transform* parent) {
            zv::RectTransform* page = MakeRect("Page", parent, {0, 200}, {1088, 400});
            auto* item = page->gameObject()->AddComponent<ItemCarrouselImplementation>();
            // The slots are 120 pixels apart and 100 wide, which leaves 20 pixels between
            // neighbours. Their order in Items decides which picture each one gets.
            for (int k = 0; k < 6; ++k) {
                zv::Image* image =
                    MakeImage("Slot" + std::to_string(k), page,
                              {300.f + 120.f * static_cast<float>(k), 200.f}, {100, 100});
                auto* button = image->gameObject()->AddComponent<zv::Button>();
                auto* slot = image->gameObject()->AddComponent<ButtonSelectionDraw>();
                slot->_drawImage = image;
                slot->Btn = button;
                item->Items.emplace_back(slot);
            }
            return page->gameObject();
        };
        auto* dots =
            zv::GameObject::CreateUI("Dots", canvas->transform())->AddComponent<PointSelector>();
        dots->_pointTemplate = [](zv::Transform* parent) {
            zv::GameObject* go = zv::GameObject::CreateUI("Dot", parent);
            go->AddComponent<PointSlider>();
            return go;
        };
        zv::GameObject* flow = zv::GameObject::Create("SceneManager");
        auto* controller = flow->AddComponent<SceneManagerController>();
        // The scene that a choice leads to; SetUp has registered it.
        controller->_nextScene = "MagicPaint";
        manager = flow->AddComponent<SelectionManager>();
        // The entries are handed over directly instead of through LoadPlayableMiniDraws, so a test
        // can also pass one that the loader would have left out.
        manager->_miniDraws = std::move(minis);
    }

    // The page must exist, so callers step the world after BuildScreen before asking for it.
    std::vector<ButtonSelectionDraw*> Slots(int page) const {
        std::vector<ButtonSelectionDraw*> slots;
        for (const auto& s : carrousel->PageAt(page)->Items) slots.push_back(s.get());
        return slots;
    }
    // Slots without a picture stay on the page but are inactive, so the active ones are counted,
    // each adding 1.
    static int Shown(const std::vector<ButtonSelectionDraw*>& slots) {
        int n = 0;
        for (ButtonSelectionDraw* s : slots) n += s->gameObject()->activeSelf();
        return n;
    }

    PictureAssets assets;
    CarrouselImplementation* carrousel = nullptr;
    SelectionManager* manager = nullptr;
};

TEST_F(SelectionManagerTest, FourteenPicturesMakeThreePagesOfSixSixAndTwo) {
    BuildScreen(Pictures(14));
    Step();
    EXPECT_EQ(manager->totalDraws(), 14);
    // 14 pictures over 6 slots fill two pages and leave 2 for a third.
    EXPECT_EQ(manager->totalItems(), 3);
    ASSERT_EQ(carrousel->PageCount(), 3);
    EXPECT_EQ(Shown(Slots(0)), 6);
    EXPECT_EQ(Shown(Slots(1)), 6);
    EXPECT_EQ(Shown(Slots(2)), 2);
    // Page 2, slot 1 is place 2 * 6 + 1 = 13, hence id 113. In the same way page 1, slot 0 on the
    // next line is place 6.
    EXPECT_EQ(Slots(2)[1]->data()->ID(), 113);
    EXPECT_EQ(Slots(1)[0]->_drawImage->sprite, manager->_miniDraws[6]->Sprite());
    EXPECT_EQ(zv::FindObjectOfType<PointSelector>()->points().size(), 3u);
}

TEST_F(SelectionManagerTest, TheScreenOpensOnTheRememberedPageWhenItIsOneOfThePages) {
    struct Case {
        const char* what;
        int pictures;
        std::optional<int> stored;
        int page;
    };
    // A stored page outside the current ones falls back to the first, not to the nearest. Twelve
    // pictures make only pages 0 and 1, so a stored 2 opens page 0. The value 1 << 30 is so large
    // that multiplying it by six slots would overflow a 32-bit int.
    const Case cases[] = {{"never chosen", 14, std::nullopt, 0},
                          {"third page", 14, 2, 2},
                          {"fewer pages now", 12, 2, 0},
                          {"below the first", 14, -3, 0},
                          {"far past the end", 14, 1 << 30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.stored)
            zv::PlayerPrefs::SetInt(SelectionManager::MAGICLASTPAGE, *c.stored);
        else
            zv::PlayerPrefs::DeleteKey(SelectionManager::MAGICLASTPAGE);
        BuildScreen(Pictures(c.pictures));
        Step();
        EXPECT_EQ(carrousel->CurrentIndex, c.page);
        // The strip moves left until the middle of the page is at its origin: page 0 sits at minus
        // half a page width, page 2 at minus two and a half.
        EXPECT_NEAR(carrousel->transform()->localPosition().x,
                    -CarrouselImplementation::PAGE_WIDTH * (static_cast<float>(c.page) + 0.5f),
                    0.01f);
        world.Clear();
    }
}

TEST_F(SelectionManagerTest, AChoiceStoresThePicturesIdAndPageAndMovesOnASecondLater) {
    zv::PlayerPrefs::SetInt(SelectionManager::MAGICLASTPAGE, 1);
    BuildScreen(Pictures(14));
    Step();
    // Slot 4 of page 1 is place 6 + 4 = 10, hence id 110.
    ButtonSelectionDraw* slot = Slots(1)[4];
    slot->Btn->onClick.Raise();
    // Both preferences are written at the click itself, before any time passes.
    EXPECT_EQ(zv::PlayerPrefs::GetInt(MagicPaintConst::MAGICPAINT_SELECTED_DRAW_ID, -1), 110);
    EXPECT_EQ(zv::PlayerPrefs::GetInt(SelectionManager::MAGICLASTPAGE, -1), 1);
    SceneManagerController* flow = SceneManagerController::Instance.get();
    // At 0.8 seconds no scene is asked for yet; at 1.1 seconds it is. The further two seconds
    // leave time for the fade and the change.
    StepSeconds(0.8f);
    EXPECT_EQ(flow->sceneToLoad(), "");
    StepSeconds(0.3f);
    EXPECT_EQ(flow->sceneToLoad(), "MagicPaint");
    StepSeconds(2.f);
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), "MagicPaint");
}

TEST_F(SelectionManagerTest, APictureWithoutAnAssetIsNeverChosen) {
    zv::test::LogCapture log;
    std::vector<std::shared_ptr<const MiniDraw>> minis = Pictures(3);
    auto orphan = std::make_shared<MiniDraw>();
    // Id 42 gets neither a sprite nor a data file, unlike the three entries made by Pictures.
    orphan->SetData(42, nullptr);
    minis.push_back(orphan);
    // An earlier valid choice, which the refused one must leave in place.
    zv::PlayerPrefs::SetInt(MagicPaintConst::MAGICPAINT_SELECTED_DRAW_ID, 101);
    BuildScreen(minis);
    Step();
    // Called directly, so the refusal is tested in the manager itself and does not depend on what
    // the slot's button does.
    manager->OnSelectDraw(42);
    EXPECT_TRUE(log.Contains("picture 42 has no asset"));
    EXPECT_EQ(zv::PlayerPrefs::GetInt(MagicPaintConst::MAGICPAINT_SELECTED_DRAW_ID, -1), 101);
    // Longer than the one-second delay after a choice, so a change that had been started by
    // mistake would show by now.
    StepSeconds(1.5f);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "");
}

}  // namespace
}  // namespace zorvani::testing
