/*
 * Takes a level button from press to scene change. The press only fires the animator's trigger and
 * blocks the button; the picture swap and the scene change wait for calls from the clip. If the
 * scene flow is absent by then, a line is logged and the scene stays.
 */
#include "build_game/button_selection_vestir.h"

#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

std::string ButtonSelectionVestir::LevelSceneName(int32_t level) {
    return std::string(CONSTRUIR_LEVELNAME) + std::to_string(level);
}

void ButtonSelectionVestir::Awake() {
    _anim = GetComponent<zv::Animator>();
    btn = GetComponent<zv::Button>();
    if (zv::Button* button = btn.get())
        button->onClick.Subscribe(this, [this] { OnSelectLevel(); });
    else
        zv::Log("Level button without a button: " + name());
    ChangeImagePress(0);
}

void ButtonSelectionVestir::OnSelectLevel() {
    if (zv::Animator* anim = _anim.get()) anim->SetTrigger("click");
    // Switched off on the first press, so a second one cannot fire the trigger again while the
    // clip runs.
    if (zv::Button* button = btn.get()) button->set_interactable(false);
}

void ButtonSelectionVestir::ChangeImagePress(int value) {
    zv::Image* image = _levelImage.get();
    if (!image) return;
    image->sprite = value == 1 ? _pressSprite : _normalSprite;
}

void ButtonSelectionVestir::ChangeLevelNow() {
    SceneManagerController* flow = SceneManagerController::Instance.get();
    if (!flow) {
        zv::Log("No scene flow to start " + LevelSceneName(_indexLevel));
        return;
    }
    flow->ChangeScene(LevelSceneName(_indexLevel));
}

}  // namespace zorvani
