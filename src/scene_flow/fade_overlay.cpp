/*
 * Builds the animation states of the black cover and the object that plays them. Clips drive the
 * alpha of one child image, and the transition clips end with an event that FadeEffect handles,
 * which is how its script learns that a fade is over. A normal round runs from Hidden through
 * FadeOut to Covered, and then FadeIn.
 */
#include "scene_flow/fade_overlay.h"

#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene_flow/fade_effect.h"

namespace zorvani {
namespace {

// The curves look the image up by this name, so the child made in the template must carry it too.
constexpr const char* FADE_IMAGE = "Background";
// Long enough to see that the screen stayed covered, short enough not to feel like a wait.
constexpr float COVER_AGAIN_SECONDS = 0.1f;

zv::AnimationClip OverlayAlpha(std::string name, std::vector<zv::Key<float>> keys) {
    zv::AnimationClip clip(std::move(name));
    clip.Curve<float>(
        FADE_IMAGE,
        [](zv::GameObject& go, float alpha) {
            if (auto* image = go.GetComponent<zv::Image>())
                image->color = zv::Color(0.f, 0.f, 0.f, alpha);
        },
        std::move(keys));
    return clip;
}

// For clips whose end has to bring control back to FadeEffect::EndAnimation; Hidden and Covered
// are resting states and send nothing.
zv::AnimationClip EndingClip(std::string name, std::vector<zv::Key<float>> keys) {
    zv::AnimationClip clip = OverlayAlpha(std::move(name), std::move(keys));
    clip.EventAtEnd(FadeEffect::END_ANIMATION_EVENT);
    return clip;
}

}  // namespace

// Built on the first call and shared afterwards. FadeIn has no transition at its end, so FadeOut
// must be reachable from it as well as from Hidden. CoverAgain holds alpha at 1 for 0.1 seconds
// only to send the end event again. FadeOut and CoverAgain take no fade-out trigger themselves;
// one set while they run is reset by EndAnimation.
std::shared_ptr<const zv::AnimatorController> FadeAnimatorController() {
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
        zv::GameObject* root = zv::GameObject::CreateUI("FadeEffect", nullptr);
        auto* canvas = root->AddComponent<zv::Canvas>();
        canvas->renderMode = zv::RenderMode::ScreenSpaceOverlay;
        canvas->sortingOrder = FADE_SORTING_ORDER;
        // Starts transparent; while it shows at all it also swallows taps.
        zv::GameObject* cover = zv::GameObject::CreateUI(FADE_IMAGE, root->transform());
        static_cast<zv::RectTransform*>(cover->transform())->Stretch();
        cover->AddComponent<zv::Image>()->color = zv::Color(0.f, 0.f, 0.f, 0.f);
        auto* anim = root->AddComponent<zv::Animator>();
        anim->updateMode =
            zv::Animator::UpdateMode::UnscaledTime;  // fades run while the game is paused
        anim->set_controller(FadeAnimatorController());
        // Added last because its Awake looks up the Animator and the child image.
        root->AddComponent<FadeEffect>();
        return root;
    };
}

}  // namespace zorvani
