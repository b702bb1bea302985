#include "app_shell/ads_service.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/scene_manager_controller.h"
#include "app_shell/scenes/app_shell_scenes.h"
#include "app_shell/scenes/ui_builders.h"
#include "localization/button_change_language.h"
#include "localization/localize_widgets.h"
#include "platform/button.h"
#include "platform/image.h"

namespace zorvani {
namespace {

void BuildTitle(zv::Transform* canvas) {
    zv::Image* title =
        ui::Picture("Title", canvas, {}, ui::Place::At({0.5f, 1.f}, {0.f, -150.f}, {630.f, 198.f}));
    title->raycastTarget = false;
    title->gameObject()->AddComponent<LocalizeImage>(LocalizationSpritesIds::TitleImage);
    ui::PopIn(title->transform(), 0.3f);
    ui::Breathe(title->transform(), 1.04f, 2.f, 0.9f);
}

// The globe button with the current language's flag on its corner.
void BuildLanguageButton(zv::Transform* safeArea) {
    zv::Button* button =
        ui::ImageButton("LanguageButton", safeArea, "UI/Buttons/Language",
                        ui::Place::At({1.f, 1.f}, {-110.f, -110.f}, {150.f, 150.f}));
    button->gameObject()->AddComponent<ButtonChangeLanguage>();
    zv::Image* flag = ui::Picture("Flag", button->transform(), {},
                                  ui::Place::Centre({46.f, -46.f}, {86.f, 60.f}));
    flag->raycastTarget = false;
    flag->gameObject()->AddComponent<LocalizeImage>(LocalizationSpritesIds::FlagImage);
}

}  // namespace

void BuildMainMenuScene() {
    zv::GameObject* canvas = MakeStandardCanvas("Canvas");
    MakeCoverBackground(canvas->transform(), "Backgrounds/MainMenu");
    BuildTitle(canvas->transform());
    BuildLanguageButton(MakeSafePanel(canvas->transform())->transform());

    zv::GameObject* flow = zv::GameObject::Create("SceneManager");
    flow->AddComponent<SceneManagerController>();
    flow->AddComponent<ShowAdsInScene>();
}

}  // namespace zorvani
