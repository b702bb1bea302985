/*
 * Builds the rotate scene: the shared puzzle scene, plus a facade holding one board template per
 * difficulty level. The facade's fields are filled before the shared scene is finished.
 */
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/scenes/puzzle_game_scene.h"
#include "puzzles/rotate/piece_rotate.h"
#include "puzzles/rotate/puzzle_rotate.h"
#include "puzzles/rotate/scenes/rotate_scenes.h"

namespace zorvani::rotate {
namespace {

// The root gets its list before the cells are made, because each cell adds itself to that list.
zv::Prefab Board(int side) {
    return PictureGridBoard(
        side, "Tiles", "Tile", [](zv::GameObject& root) { root.AddComponent<PieceListRotate>(); },
        [](zv::GameObject& root, zv::GameObject& cell) {
            cell.AddComponent<PieceRotateMovement>();
            cell.AddComponent<PieceRotate>();
            // The order of adding matters: the facade later uses the position in this list as the
            // tile's id.
            root.GetComponent<PieceListRotate>()->_pieces.emplace_back(
                cell.AddComponent<PieceRotable>());
        });
}

}  // namespace

void BuildRotateScene() {
    EnsurePuzzlePicture(*PuzzleSelectedData::Shared(), false);
    PuzzleGameScene scene = BuildPuzzleGameScene<PuzzleRotateManager>();
    scene.animations->values = PiecesRotateFacade::SequenceValues();
    zv::GameObject* pieces = zv::GameObject::Create("PiecesRotateFacade", scene.game->transform());
    auto* facade = pieces->AddComponent<PiecesRotateFacade>();
    // Kept in the order of ROTATE_SIDES, from 2 by 2 up to 5 by 5.
    for (int side : ROTATE_SIDES) facade->_boards.push_back(Board(side));
    facade->_parentBoard = scene.board->gameObject();
    facade->_imagePictureFullSize = scene.fullPicture;
    FinishPuzzleGameScene(scene);
}

void RegisterRotateScenes() {
    zv::SceneManager::Register(ROTATE_SCENE, BuildRotateScene);
}

}  // namespace zorvani::rotate
