/*
 * Runs the shell's scene registration first, then the puzzle core's and each game's, as plain
 * calls in a fixed order. It keeps no state or guard of its own, so a second call to
 * RegisterAllScenes runs every registrar again.
 */
#include "app/scene_table.h"

#include "app_shell/app_scenes.h"
#include "build_game/scenes/build_game_scenes.h"
#include "drawing_studio/scenes/drawing_scenes.h"
#include "fruit_catch/scenes/fruit_catch_scenes.h"
#include "magic_paint/scenes/magic_paint_scenes.h"
#include "monster_maker/scenes/monster_maker_scenes.h"
#include "puzzles/core/scenes/puzzle_core_scenes.h"
#include "puzzles/flip/scenes/flip_scenes.h"
#include "puzzles/jigsaw/scenes/jigsaw_scenes.h"
#include "puzzles/rotate/scenes/rotate_scenes.h"
#include "puzzles/slide/scenes/slide_scenes.h"
#include "shapes_game/scenes/shapes_game_scenes.h"
#include "tile_painting/scenes/tile_painting_scenes.h"
#include "xylophone/scenes/xylophone_scenes.h"

namespace zorvani {

void RegisterAllScenes() {
    RegisterAppScenes();
    RegisterBuildGameScenes();
    RegisterShapesGameScenes();
    RegisterPuzzleCoreScenes();
    // The four puzzle kinds keep their registrars in nested namespaces, hence the qualified calls.
    jigsaw::RegisterJigsawScenes();
    slide::RegisterSlideScenes();
    flip::RegisterFlipScenes();
    rotate::RegisterRotateScenes();
    RegisterTilePaintingScenes();
    RegisterXylophoneScenes();
    RegisterFruitCatchScenes();
    RegisterMagicPaintScenes();
    RegisterDrawingStudioScenes();
    RegisterMonsterMakerScenes();
}

}  // namespace zorvani
