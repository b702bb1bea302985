/*
 * Gives each level button the scene name at its own index and, on a click, hands that name to the
 * scene-flow controller.
 */
#include "shapes_game/formas_selection.h"

#include <algorithm>

#include "platform/core/log.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

void SelectionLevelBtn::ChangeLevel() {
    SceneManagerController* flow = SceneManagerController::Instance.get();
    if (!flow) {
        zv::Log("No scene flow to start " + levelName);
        return;
    }
    flow->ChangeScene(levelName);
}

void FormasSelection::Start() {
    if (btns.size() != scenes.size()) zv::Log("Level buttons and scene names differ in number");
    // Only complete pairs are used: with 4 buttons and 3 names, the fourth button keeps the name
    // it had.
    std::size_t n = std::min(btns.size(), scenes.size());
    for (std::size_t i = 0; i < n; ++i)
        if (SelectionLevelBtn* btn = btns[i].get()) btn->SetLevelName(scenes[i]);
}

}  // namespace zorvani
