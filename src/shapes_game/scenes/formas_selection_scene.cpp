/*
 * Builds the level selection screen, with one animated button per level that has layout data.
 * BuildFormasSelectionScene sizes the two lists of FormasSelection, then LevelButtonRow calls back
 * for each place, and the callback stores the button and the scene name under the same index.
 * LevelButton reads the layout just for its button sprite.
 */
#include <memory>
#include <string>

#include "app_shell/scenes/level_grid.h"
#include "common_ui/ui_builders.h"
#include "platform/core/log.h"
#include "platform/services/json_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow/scene_manager_controller.h"
#include "shapes_game/formas_selection.h"
#include "shapes_game/scenes/formas_layout.h"
#include "shapes_game/scenes/shapes_game_scenes.h"

namespace zorvani {
namespace {

SelectionLevelBtn* LevelButton(zv::Transform* parent, int32_t level, const ui::Place& place,
                               float delay) {
    std::shared_ptr<const FormasLayout> layout =
        zv::Resources::Load<FormasLayout>(FormasLayoutPath(level));
    if (!layout) {
        zv::Log("Shapes level " + std::to_string(level) + " has no button");
        // The null is stored in btns, so a level without layout data keeps its index there and the
        // other levels do not shift.
        return nullptr;
    }
    zv::Button* button =
        ui::ImageButton("Level" + std::to_string(level), parent, layout->button, place);
    auto* select = button->gameObject()->AddComponent<SelectionLevelBtn>();
    button->onClick.Subscribe(select, [select] { select->ChangeLevel(); });
    ui::PopIn(button->transform(), delay);
    // The bobbing starts 0.8 after the pop-in's delay: a delay of 0.2 gives 1.0.
    ui::Bob(static_cast<zv::RectTransform*>(button->transform()), 10.f, 2.4f, delay + 0.8f);
    return select;
}

}  // namespace

void BuildFormasSelectionScene() {
    GameFrame frame = ui::LevelSelectionScreen("Games/Construir/Board",
                                               LocalizationSpritesIds::Game_Title_Formas);
    zv::Transform* safe = frame.safe;
    auto* selection = frame.flow->AddComponent<FormasSelection>();
    // Both lists get their full length first, because the callback below assigns by index and does
    // not append.
    selection->btns.assign(FORMAS_LEVELS, {});
    selection->scenes.assign(FORMAS_LEVELS, {});
    ui::LevelButtonRow(FORMAS_LEVELS,
                       [safe, selection](int32_t level, const ui::Place& place, float delay) {
                           // Levels count from 1 and the lists from 0, so level 1 goes to index 0.
                           auto i = static_cast<std::size_t>(level - 1);
                           selection->btns[i] = LevelButton(safe, level, place, delay);
                           selection->scenes[i] = FormasLevelScene(level);
                       });
}

}  // namespace zorvani
