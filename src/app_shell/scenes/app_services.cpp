/*
 * Assembles the app-lifetime services as prefabs, functions that build a new object each time they
 * are instantiated. The fade overlay has the most parts: its animator drives the alpha of a black
 * full-screen image, and the clips that finish a fade raise an event for FadeEffect.
 * AppServiceTemplates fixes the creation order, and CreateMissingAppServices instantiates that
 * list unless a fade overlay already exists.
 */
#include "app_shell/scenes/app_services.h"

#include "app_shell/ads_service.h"
#include "app_shell/analytics/analytics.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/fade_effect.h"
#include "app_shell/scenes/ui_builders.h"
#include "audio/audio_prefabs.h"
#include "localization/localization_manager.h"
#include "platform/image.h"

namespace zorvani {
namespace {

constexpr const char* FADE_IMAGE = "Background";
// Long enough to see that the screen stayed covered, short enough not to feel like a wait.
constexpr float COVER_AGAIN_SECONDS = 0.1f;

zv::AnimationClip OverlayAlpha(std::string name, std::vector<zv::Key<float>> keys) {
    zv::AnimationClip clip(std::move(name));
    // The curve reaches the image by its object name, so the overlay must create its image under
    // the same FADE_IMAGE.
    clip.Curve<float>(
        FADE_IMAGE,
        [](zv::GameObject& go, float alpha) {
            if (auto* image = go.GetComponent<zv::Image>())
                image->color = zv::Color(0.f, 0.f, 0.f, alpha);
        },
        std::move(keys));
    return clip;
}

zv::AnimationClip EndingClip(std::string name, std::vector<zv::Key<float>> keys) {
    zv::AnimationClip clip = OverlayAlpha(std::move(name), std::move(keys));
    // Only clips made here announce their end; Hidden and Covered use plain ones, so resting in
    // them reports nothing.
    clip.EventAtEnd(FadeEffect::END_ANIMATION_EVENT);
    return clip;
}

// A template that is one root object carrying one component.
template <class T>
zv::Prefab SingleComponentTemplate(const char* name) {
    // Captures the pointer and not the text, so `name` must outlive the prefab, as a string
    // literal does.
    return [name](zv::Transform*) {
        zv::GameObject* go = zv::GameObject::Create(name);
        go->AddComponent<T>();
        return go;
    };
}

}  // namespace

std::shared_ptr<const zv::AnimatorController> FadeAnimatorController() {
    // Built on the first call and shared afterwards. FadeIn has no transition at its end, so the
    // animator rests there at alpha 0 instead of returning to Hidden; that is why a fade-out must
    // also start from FadeIn. From Covered the trigger goes through CoverAgain, which holds alpha
    // 1 for 0.1 seconds and still raises the end event that a waiting scene change needs.
    static const auto controller =
        zv::AnimatorController::Builder()
            .State("Hidden", OverlayAlpha("Hidden", {{0.f, 0.f}}))
            .State("FadeOut", EndingClip("FadeOut", {{0.f, 0.f}, {FADE_SECONDS, 1.f}}))
            .State("Covered", OverlayAlpha("Covered", {{0.f, 1.f}}))
            .State("CoverAgain", EndingClip("CoverAgain", {{0.f, 1.f}, {COVER_AGAIN_SECONDS, 1.f}}))
            .State("FadeIn", EndingClip("FadeIn", {{0.f, 1.f}, {FADE_SECONDS, 0.f}}))
            .Transition(zv::AnimatorController::ANY_STATE, "FadeIn",
                        {zv::Condition::Trigger(FadeEffect::FADE_IN_TRIGGER)}, std::nullopt, false)
            .OnTrigger(FadeEffect::FADE_OUT_TRIGGER, "Hidden", "FadeOut")
            .OnTrigger(FadeEffect::FADE_OUT_TRIGGER, "FadeIn", "FadeOut")
            .OnTrigger(FadeEffect::FADE_OUT_TRIGGER, "Covered", "CoverAgain")
            .AtEnd("FadeOut", "Covered")
            .AtEnd("CoverAgain", "Covered")
            .Build();
    return controller;
}

zv::Prefab FadeOverlayTemplate() {
    return [](zv::Transform*) {
        zv::GameObject* root = MakeStandardCanvas("FadeEffect", FADE_SORTING_ORDER, false);
        // Starts transparent; while it shows at all it also swallows taps.
        ui::FullScreenImage(FADE_IMAGE, root->transform(), zv::Color(0.f, 0.f, 0.f, 0.f));
        auto* anim = root->AddComponent<zv::Animator>();
        anim->updateMode =
            zv::Animator::UpdateMode::UnscaledTime;  // fades run while the game is paused
        anim->set_controller(FadeAnimatorController());
        // Added last, when the animator beside it already has its controller.
        root->AddComponent<FadeEffect>();
        return root;
    };
}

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
    // The overlay stands for the whole set: if it exists, none of the list is created.
    if (FadeEffect::Instance) return;
    for (const zv::Prefab& service : AppServiceTemplates()) zv::Instantiate(service);
}

}  // namespace zorvani
