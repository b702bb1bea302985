/*
 * Wraps the creation of each service in a prefab function, so that a caller can hold the list and
 * instantiate it later. Nothing is created until a prefab is run.
 */
#include "app_shell/scenes/app_services.h"

#include "app_shell/ads_service.h"
#include "app_shell/analytics/analytics.h"
#include "audio/audio_prefabs.h"
#include "localization/localization_manager.h"
#include "scene_flow/fade_effect.h"
#include "scene_flow/fade_overlay.h"

namespace zorvani {
namespace {

// A template that is one root object carrying one component.
template <class T>
zv::Prefab SingleComponentTemplate(const char* name) {
    // The lambda keeps the bare pointer, so the name must outlive the prefab; the callers here
    // pass string literals.
    return [name](zv::Transform*) {
        zv::GameObject* go = zv::GameObject::Create(name);
        go->AddComponent<T>();
        return go;
    };
}

}  // namespace

zv::Prefab LocalizationServiceTemplate() {
    return SingleComponentTemplate<LocalizationManager>("LocalizationManager");
}

zv::Prefab AdsServiceTemplate() {
    return SingleComponentTemplate<AdsService>("AdsService");
}

zv::Prefab AnalyticsServiceTemplate() {
    return SingleComponentTemplate<AnalyticsInstance>("AnalyticsInstance");
}

std::vector<zv::Prefab> AppServiceTemplates() {
    return {FadeOverlayTemplate(), zorvani::AudioManagerPrefab(), LocalizationServiceTemplate(),
            AnalyticsServiceTemplate(), AdsServiceTemplate()};
}

void CreateMissingAppServices() {
    // An existing FadeEffect stands for the whole set: when it is there, no other service is
    // looked at or created.
    if (FadeEffect::Instance) return;
    for (const zv::Prefab& service : AppServiceTemplates()) zv::Instantiate(service);
}

}  // namespace zorvani
