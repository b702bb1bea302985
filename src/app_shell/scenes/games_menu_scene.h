// The games menu scene: its name, builder and registration. Leaves out the menu's behaviour,
// which lives in app_shell/games_menu/.
#pragma once

namespace zorvani {

inline constexpr const char* GAMES_MENU_SCENE = "GamesMenu";

// The scrolling background, one page per group of registered games, page buttons, dots and
// the back button to the main menu.
void BuildGamesMenuScene();
void RegisterGamesMenuScene();

}  // namespace zorvani
