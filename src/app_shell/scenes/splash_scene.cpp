#include "app_shell/app_scenes.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/scenes/app_services.h"
#include "app_shell/scenes/app_shell_scenes.h"
#include "app_shell/splash_screen.h"
#include "common_ui/ui_builders.h"
#include "localization/localize_widgets.h"
#include "platform/services/resources.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {
namespace {

// Pale paper over the meadow, so the badge and the title lead the eye.
constexpr zv::Color VEIL{1.f, 0.973f, 0.925f, 0.45f};
constexpr const char* BACKGROUND = "Backgrounds/MainMenu";
constexpr const char* LOGO = "Splash/Logo";

void BuildBadge(zv::Transform* canvas) {
    zv::Image* logo =
        ui::Picture("Logo", canvas, LOGO, ui::Place::Centre({0.f, 96.f}, {440.f, 440.f}));
    logo->raycastTarget = false;
    ui::PopIn(logo->transform(), 0.15f, 0.65f);
    ui::Bob(logo->rectTransform(), 14.f, 2.4f, 0.8f);

    zv::Image* title =
        ui::Picture("Title", canvas, {}, ui::Place::Centre({0.f, -226.f}, {630.f, 198.f}));
    title->raycastTarget = false;
    title->gameObject()->AddComponent<LocalizeImage>(LocalizationSpritesIds::TitleImage);
    ui::PopIn(title->transform(), 0.55f, 0.6f);
    ui::Breathe(title->transform(), 1.04f, 2.f, 1.15f);
}

}  // namespace

// The first frame waits for the slowest of these; the title is small and decodes with it.
void PrefetchStartScenePictures() {
    for (const char* path : {BACKGROUND, LOGO})
        if (auto sprite = zv::Resources::Load<zv::Sprite>(path))
            sprite->texture->DecodeInBackground();
}

void BuildSplashScene() {
    zv::GameObject* canvas = MakeStandardCanvas("Canvas");
    MakeCoverBackground(canvas->transform(), BACKGROUND);
    ui::FullScreenImage("Veil", canvas->transform(), VEIL)->raycastTarget = false;
    BuildBadge(canvas->transform());

    zv::GameObject* flow = zv::GameObject::Create("SceneManager");
    auto* controller = flow->AddComponent<SceneManagerController>();
    // A fade-in here would cancel the fade-out that carries the change to the main menu.
    controller->_turnAtStart = false;
    controller->set_enabled(false);
    auto* splash = flow->AddComponent<SplashScreen>();
    splash->Initializers = AppServiceTemplates();
    splash->_sceneManagerController = controller;
}

}  // namespace zorvani
