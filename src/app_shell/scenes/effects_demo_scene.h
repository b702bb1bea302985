// A scene that shows the feedback effects on their own, for screenshots and a quick look: the
// win panel opens by itself, a replay button opens it again, and after each close a tutorial
// hand shows where to press. Leaves out any game: nothing here is won.
#pragma once

namespace zorvani {

inline constexpr const char* EFFECTS_DEMO_SCENE = "EffectsDemo";

void BuildEffectsDemoScene();
// Adds the scene to the scene table under EFFECTS_DEMO_SCENE.
void RegisterEffectsDemoScene();

}  // namespace zorvani
