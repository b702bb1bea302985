// The games menu's manager, which fills the pages from the entry groups and opens on the
// remembered page, and the two fixed layouts of game buttons without paging.
// Leaves out page turning (CarrouselGames) and the scene's objects (its builder).
#pragma once

#include <memory>
#include <vector>

#include "app_shell/games_menu/carrousel_games.h"
#include "app_shell/games_menu/game_scriptable.h"
#include "app_shell/games_menu/select_game_button.h"
#include "common_ui/carrousel_manager.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

class SelectionMenu : public CarrouselManager<CarrouselGames> {
  public:
    // Settings-store key of the page whose button was pressed last; the main menu sets it to 0.
    static constexpr const char* SELECTION_MENU_LAST_PAGE = "SelectionMenuLastPage";

    // Scene data. When false the manager does nothing at all.
    bool IsActivated = true;
    // The page objects placed in the scene and the entries of each page, both in page order.
    std::vector<zv::Ref<CarrouselGamesItem>> carrouselPages;
    std::vector<GameDataGroup> gameDataGroups;

    // The stored page, 0 when absent.
    static int LastPage();

  protected:
    void Awake() override;
    void Start() override;

  private:
    void FillPages(CarrouselGames& carrousel);
    // The remembered page when it is one of the pages, else the first.
    static int StartPage(int pageCount);
};

// A single fixed page of game buttons.
class OnePage : public zv::Behaviour {
  public:
    // Scene data.
    std::vector<zv::Ref<SelectGameButton>> btns;
    std::vector<std::shared_ptr<const GameScriptable>> datas;

  protected:
    void Start() override;
};

// A fixed group of game buttons.
class SingleSelectionMenu : public zv::Behaviour {
  public:
    // Scene data.
    std::vector<zv::Ref<SelectGameButton>> selectGameButtonGroup;
    std::vector<std::shared_ptr<const GameScriptable>> gameDataGroup;

  protected:
    void Start() override;
};

}  // namespace zorvani
