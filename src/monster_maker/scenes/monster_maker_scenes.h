// The monster maker's three scenes: the gallery "MonsterMakerSelection", the maker
// "MonsterMakerGame" and the viewer "MonsterMakerDisplay". Leaves out the behaviour: the
// components in the library's folder do the work; these place and wire them.
#pragma once

#include "monster_maker/monster_gallery.h"

namespace zorvani {

// The new-monster button and the saved monsters in pages of six, with the way back to the menu.
void BuildMonsterMakerSelectionScene();
// The monster's area with its five layers, the category column, the paged part buttons, the
// trash can and the save button.
void BuildMonsterMakerGameScene();
// One saved monster in its frame, with share (behind the parental gate) and delete.
void BuildMonsterMakerDisplayScene();
void RegisterMonsterMakerScenes();

}  // namespace zorvani
