#include "app/scene_table.h"

#include "app_shell/app_scenes.h"
#include "build_game/scenes/build_game_scenes.h"
#include "monster_maker/scenes/monster_maker_scenes.h"
#include "shapes_game/scenes/shapes_game_scenes.h"

namespace zorvani {

void RegisterAllScenes() {
    RegisterAppScenes();
    RegisterBuildGameScenes();
    RegisterShapesGameScenes();
    RegisterMonsterMakerScenes();
}

}  // namespace zorvani
