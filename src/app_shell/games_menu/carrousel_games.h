// The games menu's carousel: pages of game buttons 1280 units apart, and a background layer
// that scrolls with them. Leaves out filling the pages: SelectionMenu does that from data.
#pragma once

#include <memory>
#include <vector>

#include "app_shell/games_menu/game_scriptable.h"
#include "app_shell/games_menu/select_game_button.h"
#include "common_ui/carrousel.h"

namespace zorvani {

// One page of the menu.
class CarrouselGamesItem : public CarrouselItem {
  public:
    // Scene data: the page's buttons in order.
    std::vector<zv::Ref<SelectGameButton>> Items;
    std::vector<std::shared_ptr<const GameScriptable>> gamesData;
    int IndexPage = 0;

    // Buttons with an entry get it and show; the rest hide.
    void UpdateDataInButtons();
    // Remembers this page for the way back from the game.
    void OnChangeScene();
};

class CarrouselGames : public CarrouselPaged<CarrouselGamesItem> {
  public:
    static constexpr float PAGE_WIDTH = 1280.f;
    // Where the first page's centre sits inside the strip.
    static constexpr float FIRST_PAGE_X = 640.f;

    // Scene data: the layer that scrolls with the pages.
    zv::Ref<zv::Transform> _backgroundTransform;

    // Places the strip and the background on the page at once.
    void SetPositionByIndex(int index) override;
    // The slide, carrying the background along at the strip's x.
    zv::Routine StartMove(zv::Vector3 newPos) override;
};

}  // namespace zorvani
