#include <memory>
#include <string>

#include "app_shell/ads_service.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/scene_manager_controller.h"
#include "app_shell/scenes/games_menu_scene.h"
#include "app_shell/scenes/ui_builders.h"
#include "build_game/button_selection_vestir.h"
#include "build_game/scenes/build_game_scenes.h"
#include "build_game/scenes/construir_clips.h"
#include "build_game/scenes/construir_layout.h"
#include "build_game/scenes/construir_scene_support.h"
#include "localization/localize_widgets.h"
#include "platform/animator.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/resources.h"

namespace zorvani {
namespace {

using zv::Vector2;

constexpr Vector2 TITLE_SIZE{576.f, 144.f};
constexpr Vector2 BUTTON_SIZE{260.f, 260.f};
constexpr float BUTTON_GAP = 50.f;
constexpr float BUTTONS_Y = -40.f;

void Title(zv::Transform* safe) {
    zv::Image* title = ui::Picture("Title", safe, {}, ui::Place::At({0.5f, 1.f}, {0.f, -100.f}, TITLE_SIZE));
    title->raycastTarget = false;
    title->gameObject()->AddComponent<LocalizeImage>(LocalizationSpritesIds::Game_Title_Dress);
    ui::PopIn(title->transform(), 0.1f);
}

void LevelButton(zv::Transform* parent, int32_t level, Vector2 position, float delay) {
    std::shared_ptr<const ConstruirLayout> layout = zv::Resources::Load<ConstruirLayout>(ConstruirLayoutPath(level));
    std::string name = "Level" + std::to_string(level);
    if (!layout) {
        zv::Log("Build level " + std::to_string(level) + " has no button");
        return;
    }
    zv::Button* button = ui::ImageButton(name, parent, layout->button, ui::Place::Centre(position, BUTTON_SIZE));
    // The click clip is the feedback: no tint, no press shrink, no greying once pressed.
    button->transition = zv::Selectable::Transition::None;
    button->scaleOnPress = false;
    zv::GameObject* go = button->gameObject();
    go->AddComponent<zv::Animator>()->set_controller(LevelButtonAnimatorController());
    auto* select = go->AddComponent<ButtonSelectionVestir>();
    select->_levelImage = go->GetComponent<zv::Image>();
    select->_normalSprite = ui::LoadSprite(layout->button);
    select->_pressSprite = ui::LoadSprite(layout->buttonPressed);
    select->_indexLevel = level;
    ui::PopIn(go->transform(), delay);
    ui::Bob(static_cast<zv::RectTransform*>(go->transform()), 10.f, 2.4f, delay + 0.8f);
}

}  // namespace

void BuildConstruirSelectionScene() {
    EnsureConstruirAppServices();
    zv::GameObject* canvas = MakeStandardCanvas("Canvas");
    MakeCoverBackground(canvas->transform(), "Games/Construir/Board");
    zv::GameObject* safe = MakeSafePanel(canvas->transform());
    Title(safe->transform());
    auto count = static_cast<int32_t>(ConstruirFigures().size());
    float step = BUTTON_SIZE.x + BUTTON_GAP;
    float first = -step * static_cast<float>(count - 1) / 2.f;
    for (int32_t level = 1; level <= count; ++level) {
        float x = first + step * static_cast<float>(level - 1);
        LevelButton(safe->transform(), level, {x, BUTTONS_Y}, 0.2f + 0.12f * static_cast<float>(level));
    }

    zv::GameObject* flow = zv::GameObject::Create("SceneManager");
    flow->AddComponent<SceneManagerController>()->_backScene = GAMES_MENU_SCENE;
    flow->AddComponent<ShowAdsInScene>();
    ConstruirBackButton(safe->transform(), [] {
        if (SceneManagerController::Instance) SceneManagerController::Instance->ChangeBack();
    });
}

}  // namespace zorvani
