/*
 * Links each mode button to the scene at the same index and opens that scene through
 * SceneManagerController after a short delay.
 */
#include "tile_painting/pixel_selection_menu.h"

#include "platform/core/log.h"
#include "platform/core/valid_index.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

void PixelSelectionMenu::Awake() {
    for (std::size_t i = 0; i < modeButtons.size(); ++i)
        if (zv::Button* button = modeButtons[i].get()) {
            int index = static_cast<int>(i);
            button->onClick.Subscribe(this, [this, index] { SelectMode(index); });
        }
}

void PixelSelectionMenu::SelectMode(int index) {
    if (modeScenes.empty()) {
        zv::Log("Tile painting: no mode scenes to open");
        return;
    }
    // With 2 scenes, index 3 becomes 0, so the lookup below stays in range; the empty list was
    // ruled out above.
    index = zv::ValidIndexOrFirst(index, static_cast<int>(modeScenes.size()), "Tile painting: mode",
                                  "modes");
    SceneManagerController* flow = SceneManagerController::Instance.get();
    if (!flow) return;
    flow->SetNext(modeScenes[static_cast<std::size_t>(index)]);
    Invoke(
        "ChangeNext",
        [] {
            // Fetched again because the controller may have gone during the delay.
            if (SceneManagerController* f = SceneManagerController::Instance.get()) f->ChangeNext();
        },
        CHANGE_DELAY);
}

}  // namespace zorvani
