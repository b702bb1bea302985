// The games menu under test: a flow world with pointer input, menus built by hand from entry
// groups, and an asset folder holding the built art plus the menu's data (real or the test's).
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app_shell/games_menu/carrousel_games.h"
#include "app_shell/games_menu/game_scriptable.h"
#include "app_shell/games_menu/select_game_button.h"
#include "app_shell/games_menu/selection_menu.h"
#include "common_ui/carrousel_slide.h"
#include "common_ui/point_selector.h"
#include "localization/localize_widgets.h"
#include "platform/core/input.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/services/settings.h"
#include "platform/test_support.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow/flow_fixture.h"

namespace zorvani::testing {

// Width of one carousel page in canvas units; it equals the screen width that the fixture sets.
inline constexpr float PAGE = 1280.f;

// The strip position (and background position) that shows page `index`.
inline float PageX(int index) {
    // Page 0 gives -640, page 1 gives -1920 and page 2 gives -3200.
    return -(static_cast<float>(index) * PAGE + PAGE / 2.f);
}

// A hand-built menu: its carousel, pages, their buttons and the other screen parts.
struct MenuParts {
    // These pointers only refer to objects in the world and own nothing, so they must not be used
    // after the world has been cleared.
    SelectionMenu* menu = nullptr;
    CarrouselGames* carrousel = nullptr;
    zv::Transform* background = nullptr;
    CarrouselSlide* slide = nullptr;
    PointSelector* dots = nullptr;
    zv::Button* previous = nullptr;
    zv::Button* next = nullptr;
    std::vector<CarrouselGamesItem*> pages;
};

class GamesMenuTest : public FlowTest {
  protected:
    GamesMenuTest() {
        // The screen is as wide as one page, so positions worked out from PAGE fit the canvas.
        // Screen size and platform are static settings, so they are set anew for each test.
        zv::Screen::SetSize(1280, 720);
        zv::Application::SetMobilePlatform(false);
        zv::InstallInput(world);
        zv::InstallUI(world);
    }
    // Input state is static; resetting it keeps a pointer that was left pressed from reaching the
    // next test.
    ~GamesMenuTest() override { zv::Input::Reset(); }

    // The sprite is made in memory from a 4 x 4 texture, so an entry needs no asset folder. Each
    // call makes a new sprite, which lets tests tell the pictures of two entries apart.
    static std::shared_ptr<const GameScriptable> Entry(
        std::string scene, LocalizationSpritesIds id = LocalizationSpritesIds::Game_Title_Piano) {
        auto entry = std::make_shared<GameScriptable>();
        entry->MainScene = std::move(scene);
        entry->SpriteButton = zv::Sprite::Create(std::make_shared<zv::Texture2D>(4, 4));
        entry->TitleImageId = id;
        return entry;
    }

    // Groups of `sizes[i]` entries named "Game<page>_<slot>".
    static std::vector<GameDataGroup> Groups(const std::vector<int>& sizes) {
        // For sizes {2, 1} this gives Game0_0 and Game0_1 on the first page and Game1_0 on the
        // second. A size of zero gives a group without entries, not a missing group.
        std::vector<GameDataGroup> groups;
        for (std::size_t page = 0; page < sizes.size(); ++page) {
            GameDataGroup group;
            for (int slot = 0; slot < sizes[page]; ++slot)
                group.gameDataList.push_back(
                    Entry("Game" + std::to_string(page) + "_" + std::to_string(slot)));
            groups.push_back(std::move(group));
        }
        return groups;
    }

    // A game button as the scene builds it: inactive, with a title widget on a child.
    static SelectGameButton* MakeButton(zv::Transform* page, int slot) {
        zv::GameObject* go = zv::GameObject::CreateUI("GameButton" + std::to_string(slot), page);
        // ShownButtons counts active objects, so a button left inactive here counts as shown only
        // after the menu has activated it.
        go->SetActive(false);
        auto* image = go->AddComponent<zv::Image>();
        auto* button = go->AddComponent<zv::Button>();
        zv::GameObject* title = zv::GameObject::CreateUI("Title", go->transform());
        title->AddComponent<zv::Image>();
        auto* select = go->AddComponent<SelectGameButton>();
        select->_btnImage = image;
        select->_btn = button;
        // The localizer sits on the child, next to the child's own image, so the title picture and
        // the card picture on the button are set independently.
        select->_localizer = title->AddComponent<LocalizeImage>();
        // The click is wired by hand; without this subscription a press would not reach
        // ChangeSceneTo.
        button->onClick.Subscribe(select, [select] { select->ChangeSceneTo(); });
        return select;
    }

    // A menu with `pageCount` pages of `buttonsPerPage` buttons showing `groups`.
    MenuParts BuildMenu(std::vector<GameDataGroup> groups, int pageCount, int buttonsPerPage,
                        bool activated = true) {
        // The guard lasts until the function returns, so every field is wired and the groups are
        // handed over before it ends.
        zv::World::BuildGuard guard(world);
        MenuParts parts;
        zv::GameObject* canvas = zv::GameObject::CreateUI("Canvas", nullptr);
        canvas->AddComponent<zv::Canvas>();
        canvas->AddComponent<zv::CanvasScaler>();
        parts.background =
            zv::GameObject::CreateUI("BackgroundStrip", canvas->transform())->transform();

        zv::GameObject* area = zv::GameObject::CreateUI("SwipeArea", canvas->transform());
        static_cast<zv::RectTransform*>(area->transform())->Stretch();
        // Alpha is zero: the area has an image but shows nothing over the background.
        area->AddComponent<zv::Image>()->color = zv::Color(1.f, 1.f, 1.f, 0.f);
        parts.slide = area->AddComponent<CarrouselSlide>();
        parts.slide->threshHold = 160.f;

        zv::GameObject* strip = zv::GameObject::CreateUI("Carrousel", area->transform());
        static_cast<zv::RectTransform*>(strip->transform())->set_sizeDelta({PAGE, 720.f});
        parts.carrousel = strip->AddComponent<CarrouselGames>();
        // The carousel moves the background as well as itself, so it needs this reference along
        // with the two arrow buttons.
        parts.carrousel->_backgroundTransform = parts.background;
        parts.previous =
            zv::GameObject::CreateUI("Previous", canvas->transform())->AddComponent<zv::Button>();
        parts.next =
            zv::GameObject::CreateUI("Next", canvas->transform())->AddComponent<zv::Button>();
        parts.carrousel->previous = parts.previous;
        parts.carrousel->next = parts.next;

        zv::GameObject* dots = zv::GameObject::CreateUI("Dots", canvas->transform());
        parts.dots = dots->AddComponent<PointSelector>();
        // The selector gets a function instead of a prepared object. Each call makes one dot under
        // the given parent, with separate child images for its on and off states.
        parts.dots->_pointTemplate = [](zv::Transform* parent) {
            zv::GameObject* go = zv::GameObject::CreateUI("Dot", parent);
            auto* dot = go->AddComponent<PointSlider>();
            dot->_onImage =
                zv::GameObject::CreateUI("On", go->transform())->AddComponent<zv::Image>();
            dot->_offImage =
                zv::GameObject::CreateUI("Off", go->transform())->AddComponent<zv::Image>();
            return go;
        };

        zv::GameObject* manager = zv::GameObject::Create("SelectionMenu");
        parts.menu = manager->AddComponent<SelectionMenu>();
        parts.menu->IsActivated = activated;
        for (int i = 0; i < pageCount; ++i) {
            zv::GameObject* go =
                zv::GameObject::CreateUI("Page" + std::to_string(i), strip->transform());
            auto* rect = static_cast<zv::RectTransform*>(go->transform());
            rect->set_sizeDelta({PAGE, 720.f});
            // Page i is centred at 640 + 1280 * i within the strip. For page 1 that is 1920, which
            // a strip position of PageX(1) = -1920 cancels, so the page comes to the middle.
            rect->set_anchoredPosition({PAGE / 2.f + PAGE * static_cast<float>(i), 0.f});
            auto* page = go->AddComponent<CarrouselGamesItem>();
            for (int slot = 0; slot < buttonsPerPage; ++slot)
                page->Items.emplace_back(MakeButton(go->transform(), slot));
            parts.pages.push_back(page);
            // Pages are added from left to right, so an index in this list matches both the
            // position of the page and the index of its group.
            parts.menu->carrouselPages.emplace_back(page);
        }
        parts.menu->gameDataGroups = std::move(groups);
        return parts;
    }

    // Steps until the carousel rests with no queued turn (at most `seconds`).
    void Settle(const CarrouselGames& carrousel, float seconds = 5.f) {
        // One step counts as a sixtieth of a second, so the default of 5 seconds allows 300 steps.
        // A turn that is still queued shows as CurrentIndex differing from StackMove, even between
        // two movements. Running out of steps is not reported, so callers check the index
        // themselves.
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (!carrousel.isMoving && carrousel.CurrentIndex == carrousel.StackMove) return;
            Step();
        }
    }

    static float X(const zv::Transform* t) { return t->localPosition().x; }

    // Counts by activeSelf, so a button on a page whose own object is inactive is still counted.
    static int ShownButtons(const CarrouselGamesItem& page) {
        int shown = 0;
        for (const auto& button : page.Items) shown += button->gameObject()->activeSelf() ? 1 : 0;
        return shown;
    }

    // An asset folder with the built art and the menu's data from the source tree; the test may
    // replace any data file with WriteData.
    void UseAssetFolder() {
        namespace fs = std::filesystem;
        // The art folders are linked because tests only read them, while the menu's data files are
        // copied. A test can therefore overwrite or delete an entry without touching the source
        // tree.
        const fs::path built = ZV_TEST_ASSET_DIR;
        for (const char* folder : {"Menu", "UI", "Backgrounds", "Localization", "Audio"})
            fs::create_directory_symlink(built / folder, assets / folder);
        fs::create_directories(assets / "Games/Menu");
        for (const auto& file :
             fs::directory_iterator(fs::path(ZV_TEST_SOURCE_DIR) / "../assets/data/Games/Menu"))
            fs::copy_file(file.path(), assets / "Games/Menu" / file.path().filename());
        zv::Resources::SetRoot(assets.path());
    }
    void WriteData(const std::string& path, const std::string& json) {
        // Paths are given without an extension, as in calls to Resources, and missing folders are
        // created on the way.
        std::filesystem::path file = assets / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream is destroyed at the end of this statement, so the file is complete
        // before the next load reads it. Existing content is replaced.
        std::ofstream(file) << json;
    }

    zv::test::TempDir assets;
};

}  // namespace zorvani::testing
