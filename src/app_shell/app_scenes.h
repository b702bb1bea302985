// The table of every scene of the app, by name, and the scene a plain start opens.
// Scene contents live in each module's scenes/ folder; this file only lists them.
#pragma once

namespace zorvani {

inline constexpr const char* START_SCENE = "Splash";
void RegisterAppScenes();

}  // namespace zorvani
