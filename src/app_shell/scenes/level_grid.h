// The level-selection screen the games open on: a game frame (without win panel, timer or
// music-off) going back to the games menu, the game's title, and one row of level buttons.
// Leaves out the level buttons themselves: each game builds its own at the places given here.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "app_shell/game_frame.h"
#include "common_ui/ui_builders.h"
#include "localization/localization_ids.h"
#include "platform/core/gameobject.h"

namespace zorvani::ui {

// Builds one level's button at `place`, popping in after `delay` seconds.
using LevelButtonBuilder = std::function<void(int32_t level, const Place& place, float delay)>;

// The frame with `board` as its background and the `title` picture popping in at the top of the
// safe panel.
GameFrame LevelSelectionScreen(std::string_view board, LocalizationSpritesIds title);
// Calls `build` for levels 1 to `count`, left to right in one centred row, with each button's
// place and entrance delay.
void LevelButtonRow(int32_t count, const LevelButtonBuilder& build);

}  // namespace zorvani::ui
