// The fruit-catch scene: orchard, falling fruit, the basket with its worm, the juice bar, the
// progress row, the round-intro panel and the win panel, all wired to sounds and effects.
// Leaves out the game's rules (the components in fruit_catch/).
#pragma once

namespace zorvani {

inline constexpr const char* FRUIT_CATCH_SCENE = "FruitCatch";
inline constexpr const char* FRUIT_CATCH_GAME_NAME = "Fruit catch";
inline constexpr const char* FRUIT_CATCH_SETTINGS = "Games/FruitCatch/Settings";

void BuildFruitCatchScene();
void RegisterFruitCatchScenes();

}  // namespace zorvani
