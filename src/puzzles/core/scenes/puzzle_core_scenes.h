// The puzzle selection scenes: the mode screen, the picture screen with its difficulty row and
// its two tabs, and the classic jigsaw picture screen. Leaves out the games' own scenes.
#pragma once

#include <functional>
#include <vector>

#include "puzzles/core/puzzle_catalogue.h"

namespace zv {
class Transform;
}

namespace zorvani {

class ISelecterPuzzleLevel;
class SelectTypePuzzle;

inline constexpr const char* PUZZLE_MODES_SCENE = "PuzzleModes";
inline constexpr const char* PUZZLE_SELECTION_SCENE = "PuzzleSelection";
inline constexpr const char* PUZZLE_CLASSIC_SCENE = "PuzzleClassicSelection";
inline constexpr const char* PUZZLE_BACKGROUND = "Games/Puzzles/UI/Background";
// The play-time name every puzzle game reports under.
inline constexpr const char* PUZZLES_GAME_NAME = "Puzzles";

void BuildPuzzleModesScene();
void BuildPuzzleSelectionScene();
void BuildPuzzleClassicScene();
void RegisterPuzzleCoreScenes();

// The column of difficulty buttons at the left of a picture screen, one per level.
SelectTypePuzzle* BuildDifficultyColumn(zv::Transform* safe,
                                        const std::vector<PuzzleLevel>& levels);

}  // namespace zorvani
