// Builders of the app shell's own scenes. Leaves out the scene table (app_scenes.cpp).
#pragma once

namespace zorvani {

inline constexpr const char* SPLASH_SCENE = "Splash";
inline constexpr const char* MAIN_MENU_SCENE = "MainMenu";

// The logo, the localized title and the services' templates; after a wait, the main menu.
void BuildSplashScene();
// The backdrop, the localized title and the language button.
void BuildMainMenuScene();

}  // namespace zorvani
