// The grown-ups' screens: the parental gate scene and the parents' corner behind it.
// Leaves out the gate's behaviour (app_shell/parental/) and the play-time record (analytics.h).
#pragma once

#include <optional>
#include <string_view>

#include "localization/localization_ids.h"

namespace zorvani {

inline constexpr const char* PARENTAL_GATE_SCENE = "ParentalGate";
inline constexpr const char* PARENTS_CORNER_SCENE = "ParentsCorner";
// Rows of the play-time list; the games played longest come first.
inline constexpr int PLAY_TIME_ROWS = 6;

// The dictionary text of a game's name in the play-time list, by the game's stable id (its
// TimeController::GameName, which analytics events carry and must not change); none for a game
// the list does not know.
std::optional<LocalizationIds> PlayTimeNameId(std::string_view gameId);

// The gate: a pass goes on to the parents' corner, a failure (or the back button) back to the
// main menu.
void BuildParentalGateScene();
void BuildParentsCornerScene();

}  // namespace zorvani
