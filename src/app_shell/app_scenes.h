// The app shell's own scenes (splash, menus, parents' corner) and the scene a plain start opens.
// Scene contents live in scenes/; this file only lists them.
#pragma once

namespace zorvani {

inline constexpr const char* START_SCENE = "Splash";
void RegisterAppScenes();
// Starts decoding the start scene's largest pictures; called before the window opens.
void PrefetchStartScenePictures();

}  // namespace zorvani
