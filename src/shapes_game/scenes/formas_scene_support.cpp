/*
 * Creates the app services for a scene opened directly and builds the back button.
 */
#include "shapes_game/scenes/formas_scene_support.h"

#include "app_shell/fade_effect.h"
#include "app_shell/scenes/app_services.h"
#include "app_shell/scenes/ui_builders.h"

namespace zorvani {

void EnsureFormasAppServices() {
    // FadeEffect stands for the whole set: if it exists, no service is created.
    if (FadeEffect::Instance) return;
    for (const zv::Prefab& service : AppServiceTemplates()) zv::Instantiate(service);
}

void FormasBackButton(zv::Transform* safe, std::function<void()> onClick) {
    ui::ImageButton("BackButton", safe, "UI/Buttons/Back", ui::Place::At({0.f, 1.f}, {100.f, -100.f}, {150.f, 150.f}),
                    std::move(onClick));
}

}  // namespace zorvani
