#include <memory>
#include <string>

#include "app_shell/ads_service.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/scene_manager_controller.h"
#include "app_shell/scenes/games_menu_scene.h"
#include "app_shell/scenes/ui_builders.h"
#include "localization/localize_widgets.h"
#include "platform/button.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/rect_transform.h"
#include "platform/resources.h"
#include "shapes_game/formas_selection.h"
#include "shapes_game/scenes/formas_layout.h"
#include "shapes_game/scenes/formas_scene_support.h"
#include "shapes_game/scenes/shapes_game_scenes.h"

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
    title->gameObject()->AddComponent<LocalizeImage>(LocalizationSpritesIds::Game_Title_Formas);
    ui::PopIn(title->transform(), 0.1f);
}

SelectionLevelBtn* LevelButton(zv::Transform* parent, int32_t level, Vector2 position, float delay) {
    std::shared_ptr<const FormasLayout> layout = zv::Resources::Load<FormasLayout>(FormasLayoutPath(level));
    if (!layout) {
        zv::Log("Shapes level " + std::to_string(level) + " has no button");
        return nullptr;
    }
    zv::Button* button =
        ui::ImageButton("Level" + std::to_string(level), parent, layout->button, ui::Place::Centre(position, BUTTON_SIZE));
    auto* select = button->gameObject()->AddComponent<SelectionLevelBtn>();
    button->onClick.Subscribe(select, [select] { select->ChangeLevel(); });
    ui::PopIn(button->transform(), delay);
    ui::Bob(static_cast<zv::RectTransform*>(button->transform()), 10.f, 2.4f, delay + 0.8f);
    return select;
}

}  // namespace

void BuildFormasSelectionScene() {
    EnsureFormasAppServices();
    zv::GameObject* canvas = MakeStandardCanvas("Canvas");
    MakeCoverBackground(canvas->transform(), "Games/Construir/Board");
    zv::GameObject* safe = MakeSafePanel(canvas->transform());
    Title(safe->transform());

    zv::GameObject* flow = zv::GameObject::Create("SceneManager");
    flow->AddComponent<SceneManagerController>()->_backScene = GAMES_MENU_SCENE;
    flow->AddComponent<ShowAdsInScene>();
    auto* selection = flow->AddComponent<FormasSelection>();
    selection->btns.assign(FORMAS_LEVELS, {});
    selection->scenes.assign(FORMAS_LEVELS, {});
    float step = BUTTON_SIZE.x + BUTTON_GAP;
    float first = -step * static_cast<float>(FORMAS_LEVELS - 1) / 2.f;
    for (int32_t level = 1; level <= FORMAS_LEVELS; ++level) {
        auto i = static_cast<std::size_t>(level - 1);
        float x = first + step * static_cast<float>(i);
        selection->btns[i] = LevelButton(safe->transform(), level, {x, BUTTONS_Y}, 0.2f + 0.12f * static_cast<float>(level));
        selection->scenes[i] = FormasLevelScene(level);
    }
    FormasBackButton(safe->transform(), [] {
        if (SceneManagerController::Instance) SceneManagerController::Instance->ChangeBack();
    });
}

}  // namespace zorvani
