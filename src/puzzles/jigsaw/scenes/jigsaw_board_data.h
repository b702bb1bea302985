// The jigsaw boards as the asset pipeline writes them ("Games/Puzzles/Jigsaw/Boards"): per
// level its variants, per variant the grid picture and every piece's place, outline and
// pictures. Leaves out the scene objects: the jigsaw scene makes its templates from these.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/math.h"
#include "puzzles/jigsaw/piece_shape_image.h"

namespace zorvani::jigsaw {

inline constexpr const char* JIGSAW_BOARDS_PATH = "Games/Puzzles/Jigsaw/Boards";

struct JigsawPieceData {
    int id = 0;
    zv::Vector2 position;  // the piece's centre from the board's centre
    float scaleFactor = 1.f;
    std::string mask;
    std::string details;
    // In the piece's own units (origin at its centre).
    std::shared_ptr<const PieceOutline> outline;
};

struct JigsawVariantData {
    std::string grid;
    float pieceSize = 0.f;
    std::vector<JigsawPieceData> pieces;
};

struct JigsawLevelData {
    int totalPieces = 0;
    std::vector<JigsawVariantData> variants;
};

struct JigsawBoardsData {
    static constexpr std::size_t MAX_PIECES = 100;
    static constexpr std::size_t MAX_POINTS = 4096;

    float boardSize = 0.f;
    std::vector<JigsawLevelData> levels;
};

// A count that does not match, an id out of order, a triangle index past the outline or an
// outline too large make the data malformed (the loader says so and the scene shows no board).
void from_json(const nlohmann::json& j, JigsawBoardsData& out);

}  // namespace zorvani::jigsaw
