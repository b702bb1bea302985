/*
 * Builds the mode menu by laying out the framed selection screen, giving the flow object the menu
 * component, and filling that component with scene names and card buttons. Nothing here handles a
 * press; the menu holds what it needs for that.
 */
#include <string>

#include "app_shell/scenes/level_grid.h"
#include "common_ui/ui_builders.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "tile_painting/pixel_selection_menu.h"
#include "tile_painting/scenes/tile_modes.h"
#include "tile_painting/scenes/tile_painting_scenes.h"

namespace zorvani {

void BuildPixelsMenuScene() {
    GameFrame frame = ui::LevelSelectionScreen("Games/TilePainting/Background",
                                               LocalizationSpritesIds::Game_Title_Pixels);
    zv::Transform* safe = frame.safe;
    auto* menu = frame.flow->AddComponent<PixelSelectionMenu>();
    menu->modeScenes = {PIXELS_SMALL_SCENE, PIXELS_BIG_SCENE};
    // Cards join modeButtons in the order the row makes them, and the 2 matches the number of
    // names in modeScenes.
    ui::LevelButtonRow(2, [safe, menu](int32_t level, const ui::Place& place, float delay) {
        std::string name = "Mode" + std::to_string(level);
        zv::Button* card = ui::ImageButton(name, safe, "Games/TilePainting/" + name, place);
        menu->modeButtons.emplace_back(card);
        ui::PopIn(card->transform(), delay);
        // The bob waits 0.8 longer than the pop-in: a card with delay 0.2 starts bobbing at 1.0.
        ui::Bob(static_cast<zv::RectTransform*>(card->transform()), 10.f, 2.4f, delay + 0.8f);
    });
}

}  // namespace zorvani
