/*
 * Builds a small scene around a loop: the win panel opens, its close event brings up a tutorial
 * hand on the replay button, and pressing that button removes the hand and opens the panel again.
 * EffectsDemo holds the loop together, and the builder fills in its references.
 */
#include "app_shell/scenes/effects_demo_scene.h"

#include "app_shell/canvas_setup.h"
#include "app_shell/scenes/app_services.h"
#include "common_ui/effect_clips.h"
#include "common_ui/panel_animation.h"
#include "common_ui/tutorial_hand.h"
#include "common_ui/ui_builders.h"
#include "common_ui/win_panel.h"
#include "localization/localization_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"

namespace zorvani {
namespace {

constexpr float FIRST_SHOW_SECONDS = 0.5f;

// Opens the panel, and after each close puts a press tutorial on the replay button.
class EffectsDemo : public zv::Behaviour {
  public:
    zv::Ref<Congratulations> panel;
    zv::Ref<zv::Transform> tutorialParent;
    zv::Ref<zv::Transform> replayButton;

    void Replay() {
        DropTutorial();
        if (panel) panel->Show();
    }

  protected:
    void OnEnable() override {
        // The event belongs to the class, not to one panel, so the close of another
        // Congratulations panel would bring up the hand too. Unsubscribing in OnDisable pairs with
        // this, so repeated enabling does not stack listeners.
        _closed = Congratulations::PanelCloseEvent.Subscribe(this, [this] { ShowTutorial(); });
    }
    void OnDisable() override { Congratulations::PanelCloseEvent.Unsubscribe(_closed); }
    void Start() override {
        if (panel) panel->ShowWithDelay(FIRST_SHOW_SECONDS);
    }

  private:
    void ShowTutorial() {
        // Removes an earlier hand first, since two closes without a replay between them would
        // otherwise leave two hands, the older one with no reference to it.
        DropTutorial();
        if (!tutorialParent || !replayButton) return;
        _tutorial = BuildTutorial(tutorialParent.get(), TypeTutorial::Press, replayButton.get())
                        ->gameObject();
    }
    void DropTutorial() {
        if (_tutorial) zv::Destroy(_tutorial.get());
    }

    zv::EventToken _closed = 0;
    zv::Ref<zv::GameObject> _tutorial;
};

void EnsureLocalization() {
    // Keeps a manager that already exists, so the scene can follow others as well as be opened on
    // its own.
    if (!LocalizationManager::Instance) zv::Instantiate(LocalizationServiceTemplate());
}

}  // namespace

void BuildEffectsDemoScene() {
    EnsureLocalization();
    zv::GameObject* canvas = MakeStandardCanvas("Canvas");
    MakeCoverBackground(canvas->transform(), "Backgrounds/MainMenu");
    zv::GameObject* safe = MakeSafePanel(canvas->transform());

    zv::GameObject* demoObject = zv::GameObject::Create("EffectsDemo");
    auto* demo = demoObject->AddComponent<EffectsDemo>();
    // The button's listener holds a Ref and tests it at each press, so it does nothing once the
    // demo component is gone.
    zv::Ref<EffectsDemo> demoRef = demo;
    zv::Button* replay =
        ui::ImageButton("ReplayButton", safe->transform(), "UI/Buttons/Play",
                        ui::Place::At({1.f, 0.f}, {-140.f, 140.f}, {150.f, 150.f}), [demoRef] {
                            if (demoRef) demoRef->Replay();
                        });
    replay->gameObject()->AddComponent<zv::Animator>()->set_controller(
        ButtonClickAnimatorController());
    replay->gameObject()->AddComponent<ButtonClickAnimate>();

    // Start reads panel and ShowTutorial reads the other two, so all three must be set before the
    // scene starts running. A missing one is passed over without a message.
    demo->panel = BuildWinPanel(canvas->transform());
    demo->tutorialParent = safe->transform();
    demo->replayButton = replay->transform();
}

void RegisterEffectsDemoScene() {
    zv::SceneManager::Register(EFFECTS_DEMO_SCENE, BuildEffectsDemoScene);
}

}  // namespace zorvani
