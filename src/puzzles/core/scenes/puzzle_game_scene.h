// The scene the slide, flip and rotate puzzles are built in: the game frame, the framed board
// with the full picture under it, the touch blockers, the sounds and the inactive game object
// with its manager, ready for a game to add its pieces facade and sequence controller.
// Leaves out the pieces and their templates: each game's scene builds its own.
#pragma once

#include <functional>
#include <string>

#include "app_shell/game_frame.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "puzzles/core/puzzle_game.h"

namespace zv {
class Image;
}

namespace zorvani {

class PieceSequenceAnimation;

// The board's side in canvas units; board templates lay their pieces out over it.
inline constexpr float PUZZLE_BOARD_SIZE = 600.f;

struct PuzzleGameScene {
    GameFrame frame;
    // The board templates' parent, PUZZLE_BOARD_SIZE square.
    zv::Transform* board = nullptr;
    // Over the board and its pieces: where a game puts the pieces' buttons.
    zv::Transform* overBoard = nullptr;
    // The whole chosen picture under the pieces.
    zv::Image* fullPicture = nullptr;
    PuzzleGameManager* manager = nullptr;
    PieceSequenceAnimation* animations = nullptr;
    // Inactive until Finish: the game's facade goes on it (or a child).
    zv::GameObject* game = nullptr;
};

// Opened without a choice (straight from the command line) the data gets the stored default
// picture and, for games that use them, four other default pictures as extras.
void EnsurePuzzlePicture(PuzzleSelectedData& data, bool withExtras);

// The puzzles' sound facade with its two sources and the shared clips, on `go`.
void AddPuzzleSounds(zv::GameObject* go);

// `addManager` puts the game's manager (with its values and correctness event) on the object.
PuzzleGameScene BuildPuzzleGameScene(
    const std::function<PuzzleGameManager*(zv::GameObject&)>& addManager);
template <class Manager>
PuzzleGameScene BuildPuzzleGameScene() {
    return BuildPuzzleGameScene([](zv::GameObject& go) { return go.AddComponent<Manager>(); });
}
// Wakes the game once its facade is set up.
void FinishPuzzleGameScene(PuzzleGameScene& scene);

// A board template of side x side square pieces over the board, each showing its own part of
// the chosen picture with its id and picture image; `addPiece` gives a cell the game's own
// components and registers it with the game's board component on `root`.
using GridPieceAdder = std::function<void(zv::GameObject& root, zv::GameObject& cell)>;
zv::Prefab PictureGridBoard(int side, std::string rootName, std::string cellName,
                            std::function<void(zv::GameObject& root)> addBoard,
                            GridPieceAdder addPiece);

}  // namespace zorvani
