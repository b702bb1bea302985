// Builders of the parental gate's panel and of the modal gate before grown-ups' buttons.
// Leaves out the gate's behaviour (app_shell/parental/).
#pragma once

#include "app_shell/parental/parental_control.h"
#include "app_shell/parental/parental_responses.h"
#include "common_ui/ui_builders.h"

namespace zorvani {

inline constexpr zv::Vector2 PARENTAL_PANEL_SIZE{760.f, 520.f};

// "ParentalPanel" at `place` under `parent`, with keys "Key1" to "Key9" and the question label
// "Question"; the gate asks a new question each time the panel becomes active.
ParentalControl* BuildParentalPanel(zv::Transform* parent, ParentalResponses* response,
                                    const ui::Place& place);

// "ParentalGate": a dimmed screen with the panel popping in and a close button
// ("ParentalCloseButton"). Hidden until a guarded button opens it.
ParentalGuardedAction* BuildGuardedGate(zv::Transform* parent);

}  // namespace zorvani
