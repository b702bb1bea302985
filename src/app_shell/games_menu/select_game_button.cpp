/*
 * Copies an entry into the button's widgets and keeps its scene name for the later press. SetData
 * has to run before ChangeSceneTo, which passes on the stored name.
 */
#include "app_shell/games_menu/select_game_button.h"

#include "app_shell/ads_service.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

void SelectGameButton::Awake() {
    if (_btnImage) _btnImage->alphaHitTestMinimumThreshold = ALPHA_HIT_THRESHOLD;
}

// An entry whose picture failed to load keeps the button's own picture.
void SelectGameButton::SetData(const GameScriptable& data) {
    // Buttons with _canSetSprite off keep their own picture but still take the title and scene.
    if (_canSetSprite && _btnImage && data.SpriteButton) _btnImage->sprite = data.SpriteButton;
    if (_localizer) _localizer->SetId(data.TitleImageId);
    _sceneName = data.MainScene;
}

void SelectGameButton::ShowButton() {
    gameObject()->SetActive(true);
}

void SelectGameButton::Hide() {
    gameObject()->SetActive(false);
}

void SelectGameButton::ChangeSceneTo() {
    // Without a controller instance the press changes nothing.
    if (SceneManagerController::Instance) SceneManagerController::Instance->ChangeScene(_sceneName);
}

void SelectGameButton::HideBannerOnTheNextGame() {
    if (AdsService::Instance) AdsService::Instance->HideBanner();
}

}  // namespace zorvani
