/*
 * Turns the gate's outcome into an effect: a scene change, a share or a stored action. The two
 * panel forms are opened by Show and hide their panel on either outcome, before any follow-up
 * runs.
 */
#include "app_shell/parental/parental_responses.h"

#include "app_shell/sharing/share.h"
#include "platform/core/log.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {
namespace {

// A missing panel is just logged, so the caller's next steps, such as running the action after a
// pass, still happen.
void SetPanelActive(const zv::Ref<zv::GameObject>& panel, bool active) {
    if (panel)
        panel->SetActive(active);
    else
        zv::Log("Parental gate: the response has no panel");
}

}  // namespace

void ParentalChangeScene::OnAllCorrect() {
    if (SceneManagerController::Instance) SceneManagerController::Instance->ChangeNext();
}

void ParentalChangeScene::OnAllFails() {
    if (SceneManagerController::Instance) SceneManagerController::Instance->ChangeBack();
}

void ParentalShare::Show() {
    SetPanelActive(parentalPanel, true);
}

void ParentalShare::OnAllCorrect() {
    SetPanelActive(parentalPanel, false);
    if (shareComponent)
        shareComponent->ShareEmbedImage();
    else
        zv::Log("Parental share: no share component");
}

void ParentalShare::OnAllFails() {
    SetPanelActive(parentalPanel, false);
}

void ParentalGuardedAction::Show(std::function<void()> action) {
    _action = std::move(action);
    SetPanelActive(parentalPanel, true);
}

void ParentalGuardedAction::Cancel() {
    _action = nullptr;
    Hide();
}

void ParentalGuardedAction::OnAllCorrect() {
    // Taken out of the member before it runs, so the action may call Show again without its new
    // action being wiped, and a second pass has nothing left to repeat.
    std::function<void()> action = std::move(_action);
    _action = nullptr;
    Hide();
    if (action) action();
}

void ParentalGuardedAction::OnAllFails() {
    Cancel();
}

void ParentalGuardedAction::Hide() {
    SetPanelActive(parentalPanel, false);
}

std::function<void()> Guarded(zv::Ref<ParentalGuardedAction> gate, std::function<void()> action) {
    // The listener keeps its own action and gives Show a copy, so each press can open the gate
    // anew.
    return [gate, action = std::move(action)] {
        if (gate)
            gate->Show(action);
        else
            zv::Log("Parental gate is missing: the guarded button does nothing");
    };
}

}  // namespace zorvani
