// Where the parental gate's outcome goes: next or back, the drawing share, a guarded action.
// Leaves out the gate itself (parental_control.h).
#pragma once

#include <functional>

#include "app_shell/parental/parental_control.h"
#include "platform/core/gameobject.h"

namespace zorvani {

class Share;

// A gate scene in front of the grown-ups' screens: next on a pass, back on a failure, through
// the scene's controller when there is one.
class ParentalChangeScene : public ParentalResponses {
  public:
    void OnAllCorrect() override;
    void OnAllFails() override;
};

// A gate panel in front of sharing the drawing snapshot. The Share component must live outside
// the panel, since the panel is hidden before the share runs.
class ParentalShare : public ParentalResponses {
  public:
    zv::Ref<zv::GameObject> parentalPanel;
    zv::Ref<Share> shareComponent;

    // Opens the gate.
    void Show();
    void OnAllCorrect() override;
    void OnAllFails() override;
};

// A gate panel in front of one button: the action runs only after a pass; a failure or a cancel
// drops it.
class ParentalGuardedAction : public ParentalResponses {
  public:
    zv::Ref<zv::GameObject> parentalPanel;

    // Opens the gate for `action`, replacing any action still waiting.
    void Show(std::function<void()> action);
    // Closes the gate without running anything (its close button).
    void Cancel();
    void OnAllCorrect() override;
    void OnAllFails() override;

  private:
    void Hide();
    std::function<void()> _action;
};

// A press listener that opens `gate` for `action`. A gate that is gone runs nothing: a guarded
// button never falls back to acting unguarded.
std::function<void()> Guarded(zv::Ref<ParentalGuardedAction> gate, std::function<void()> action);

}  // namespace zorvani
