// The grown-ups' screens: the parental gate scene and the parents' corner behind it.
// Leaves out the gate's behaviour (app_shell/parental/) and the play-time record (analytics.h).
#pragma once

namespace zorvani {

inline constexpr const char* PARENTAL_GATE_SCENE = "ParentalGate";
inline constexpr const char* PARENTS_CORNER_SCENE = "ParentsCorner";
// Rows of the play-time list; the games played longest come first.
inline constexpr int PLAY_TIME_ROWS = 6;

// The gate: a pass goes on to the parents' corner, a failure (or the back button) back to the
// main menu.
void BuildParentalGateScene();
void BuildParentsCornerScene();

}  // namespace zorvani
