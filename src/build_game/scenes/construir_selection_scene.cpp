/*
 * Builds the level picker: one button for each entry in ConstruirFigures, laid out in a row on the
 * shared level-selection screen. Each button takes its normal and pressed pictures from its
 * level's layout data. The button's animator and its ButtonSelectionVestir work as a pair, with
 * the click clip calling back into the component.
 */
#include <memory>
#include <string>

#include "app_shell/scenes/level_grid.h"
#include "build_game/button_selection_vestir.h"
#include "build_game/scenes/build_game_scenes.h"
#include "build_game/scenes/construir_clips.h"
#include "build_game/scenes/construir_layout.h"
#include "common_ui/ui_builders.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/services/json_resources.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

void LevelButton(zv::Transform* parent, int32_t level, const ui::Place& place, float delay) {
    std::shared_ptr<const ConstruirLayout> layout =
        zv::Resources::Load<ConstruirLayout>(ConstruirLayoutPath(level));
    std::string name = "Level" + std::to_string(level);
    // A level without layout data is logged and skipped; the other buttons keep the places the row
    // gave them.
    if (!layout) {
        zv::Log("Build level " + std::to_string(level) + " has no button");
        return;
    }
    zv::Button* button = ui::ImageButton(name, parent, layout->button, place);
    // The click clip is the feedback: no tint, no press shrink, no greying once pressed.
    button->transition = zv::Selectable::Transition::None;
    button->scaleOnPress = false;
    zv::GameObject* go = button->gameObject();
    // The animator must share an object with ButtonSelectionVestir, because the clip's events look
    // for the component there.
    go->AddComponent<zv::Animator>()->set_controller(LevelButtonAnimatorController());
    auto* select = go->AddComponent<ButtonSelectionVestir>();
    select->_levelImage = go->GetComponent<zv::Image>();
    select->_normalSprite = ui::LoadSprite(layout->button);
    select->_pressSprite = ui::LoadSprite(layout->buttonPressed);
    select->_indexLevel = level;
    ui::PopIn(go->transform(), delay);
    // The bobbing begins 0.8 s after the pop-in does: with a delay of 0.2 it starts at 1.0. The
    // cast relies on a UI button's transform being a RectTransform.
    ui::Bob(static_cast<zv::RectTransform*>(go->transform()), 10.f, 2.4f, delay + 0.8f);
}

}  // namespace

void BuildConstruirSelectionScene() {
    zv::Transform* safe =
        ui::LevelSelectionScreen("Games/Construir/Board", LocalizationSpritesIds::Game_Title_Dress)
            .safe;
    ui::LevelButtonRow(static_cast<int32_t>(ConstruirFigures().size()),
                       [safe](int32_t level, const ui::Place& place, float delay) {
                           LevelButton(safe, level, place, delay);
                       });
}

}  // namespace zorvani
