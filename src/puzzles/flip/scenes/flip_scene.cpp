/*
 * Builds the flip scene by making the shared puzzle scene first and then hanging on it a facade
 * with one board template per entry of FLIP_SIDES.
 */
#include "platform/core/scene.h"
#include "platform/ui/image.h"
#include "puzzles/core/piece_sequence.h"
#include "puzzles/core/scenes/puzzle_game_scene.h"
#include "puzzles/flip/piece_flip.h"
#include "puzzles/flip/puzzle_flip.h"
#include "puzzles/flip/scenes/flip_scenes.h"

namespace zorvani::flip {
namespace {

zv::Prefab Board(int side) {
    // The root callback has to run before the cell one, because each cell uses the root's
    // BoardFlip without a check.
    return PictureGridBoard(
        side, "Cards", "Card", [](zv::GameObject& root) { root.AddComponent<BoardFlip>(); },
        [](zv::GameObject& root, zv::GameObject& cell) {
            cell.AddComponent<PictureFlipImplementation>();
            cell.AddComponent<PieceFlipMovement>();
            root.GetComponent<BoardFlip>()->_pieces.emplace_back(cell.AddComponent<PieceFlip>());
        });
}

}  // namespace

void BuildFlipScene() {
    EnsurePuzzlePicture(*PuzzleSelectedData::Shared(), true);
    PuzzleGameScene scene = BuildPuzzleGameScene<PuzzleFlipManager>();
    scene.animations->values = PiecesFlipFacade::SequenceValues();
    zv::GameObject* pieces = zv::GameObject::Create("PiecesFlipFacade", scene.game->transform());
    auto* facade = pieces->AddComponent<PiecesFlipFacade>();
    // The list keeps the order of FLIP_SIDES, so entry 0 is the board of 2 x 2 = 4 cards and entry
    // 3 the one of 25.
    for (int side : FLIP_SIDES) facade->_boards.push_back(Board(side));
    facade->_parentBoard = scene.board->gameObject();
    facade->_imagePictureFullSize = scene.fullPicture;
    FinishPuzzleGameScene(scene);
}

void RegisterFlipScenes() {
    zv::SceneManager::Register(FLIP_SCENE, BuildFlipScene);
}

}  // namespace zorvani::flip
