// The level-selection screen the games open on: the board with the game's title, one row of
// level buttons and the scene flow back to the games menu.
// Leaves out the level buttons themselves: each game builds its own at the places given here.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "common_ui/ui_builders.h"
#include "localization/localization_ids.h"
#include "platform/core/gameobject.h"

namespace zorvani::ui {

// Builds one level's button at `place`, popping in after `delay` seconds.
using LevelButtonBuilder = std::function<void(int32_t level, const Place& place, float delay)>;

// Canvas, `board` as cover background and the safe panel, with the `title` picture popping in
// at its top; returns the safe panel.
zv::Transform* LevelSelectionScreen(std::string_view board, LocalizationSpritesIds title);
// Calls `build` for levels 1 to `count`, left to right in one centred row, with each button's
// place and entrance delay.
void LevelButtonRow(int32_t count, const LevelButtonBuilder& build);
// The "SceneManager" root: its flow goes back to the games menu, and it reports the opened scene
// to the ads.
zv::GameObject* LevelSelectionFlow();

}  // namespace zorvani::ui
