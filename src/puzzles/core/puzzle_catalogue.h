// The puzzle games' data read from the assets: the modes of the mode screen, the default
// pictures in display order, and the difficulty levels with their buttons' pictures.
// Leaves out the games' own tables (each game reads its boards itself).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "puzzles/core/puzzle_selected_data.h"

namespace zorvani {

inline constexpr const char* PUZZLE_MODES_PATH = "Games/Puzzles/Modes";
inline constexpr const char* PUZZLE_PICTURES_PATH = "Games/Puzzles/Pictures";
inline constexpr const char* PUZZLE_LEVELS_PATH = "Games/Puzzles/Levels";

struct PuzzlePictureList {
    std::string folder;
    std::vector<std::string> pictures;

    // "<folder>/<name>" for each picture, in order.
    std::vector<std::string> Paths() const;
};

struct PuzzleLevel {
    int pieces = 0;
    std::string buttonOn;
    std::string buttonOff;
};

struct PuzzleLevelList {
    std::vector<PuzzleLevel> levels;
};

void from_json(const nlohmann::json& j, PuzzlePictureList& out);
void from_json(const nlohmann::json& j, PuzzleLevel& out);
void from_json(const nlohmann::json& j, PuzzleLevelList& out);

// The default pictures as sprites, in order; a missing picture is a null entry (the loader
// logs it) so the others keep their index.
std::vector<PuzzleSprite> LoadPuzzlePictures();
// The mode list; empty (with a diagnostic) when the data is missing.
std::vector<std::shared_ptr<const ModeGame>> LoadPuzzleModes();
// The mode with this id, or null.
std::shared_ptr<const ModeGame> FindPuzzleMode(const std::string& id);
std::vector<PuzzleLevel> LoadPuzzleLevels();

}  // namespace zorvani
