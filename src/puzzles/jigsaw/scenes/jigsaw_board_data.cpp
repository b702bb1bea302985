/*
 * Reads the board file into plain structs and checks it on the way, so that the scene can build
 * from it without testing again. Levels hold variants and variants hold pieces; each piece's
 * outline is moved into its own coordinates as it is read. The first broken rule throws and ends
 * the whole read.
 */
#include "puzzles/jigsaw/scenes/jigsaw_board_data.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace zorvani::jigsaw {
namespace {

void Require(bool condition, const std::string& what) {
    if (!condition) throw std::invalid_argument(what);
}

std::shared_ptr<const PieceOutline> ReadOutline(const nlohmann::json& piece, zv::Vector2 centre) {
    auto outline = std::make_shared<PieceOutline>();
    const auto& coords = piece.at("outline");
    // At least 6 numbers, since three points are the smallest shape with an area. The limit counts
    // points, so it allows 8192 numbers.
    Require(coords.is_array() && coords.size() % 2 == 0 && coords.size() >= 6 &&
                coords.size() / 2 <= JigsawBoardsData::MAX_POINTS,
            "a piece outline has an odd or bad number of coordinates");
    for (std::size_t i = 0; i < coords.size(); i += 2) {
        const float x = coords[i].get<float>(), y = coords[i + 1].get<float>();
        Require(std::isfinite(x) && std::isfinite(y), "a piece outline point is not finite");
        // The file measures outlines from the board's centre. With a piece centre of (100, 50),
        // the point (120, 40) is stored as (20, -10).
        outline->points.push_back(zv::Vector2{x, y} - centre);
    }
    outline->triangles = piece.at("triangles").get<std::vector<uint32_t>>();
    Require(!outline->triangles.empty() && outline->triangles.size() % 3 == 0,
            "a piece has no whole triangles");
    // Drawing uses these indices unchecked. A negative one such as -1 converts to 4294967295 and
    // is refused here too.
    for (uint32_t index : outline->triangles)
        Require(index < outline->points.size(), "a piece triangle points past its outline");
    return outline;
}

}  // namespace

// Fills out as it goes, so after an exception its contents are incomplete and must not be used.
void from_json(const nlohmann::json& j, JigsawBoardsData& out) {
    out.boardSize = j.at("boardSize").get<float>();
    Require(std::isfinite(out.boardSize) && out.boardSize > 0.f, "the board size is not positive");
    out.levels.clear();
    for (const nlohmann::json& level : j.at("levels")) {
        JigsawLevelData l;
        l.totalPieces = level.at("totalPieces").get<int>();
        // The sign is tested first, as a negative count would turn into a huge one in the cast.
        Require(l.totalPieces > 0 &&
                    static_cast<std::size_t>(l.totalPieces) <= JigsawBoardsData::MAX_PIECES,
                "a level has a bad number of pieces");
        for (const nlohmann::json& variant : level.at("variants")) {
            JigsawVariantData v;
            v.grid = variant.at("grid").get<std::string>();
            v.pieceSize = variant.at("pieceSize").get<float>();
            Require(std::isfinite(v.pieceSize) && v.pieceSize > 0.f,
                    "a piece size is not positive");
            for (const nlohmann::json& piece : variant.at("pieces")) {
                JigsawPieceData p;
                p.id = piece.at("id").get<int>();
                // Ids must run 0, 1, 2 and so on, which makes a piece's id its index in the list
                // as well.
                Require(p.id == static_cast<int>(v.pieces.size()),
                        "pieces are not listed in id order");
                p.position = {piece.at("x").get<float>(), piece.at("y").get<float>()};
                // The one optional key of a piece; the others throw when absent.
                p.scaleFactor = piece.value("scaleFactor", 1.f);
                p.mask = piece.at("mask").get<std::string>();
                p.details = piece.at("details").get<std::string>();
                p.outline = ReadOutline(piece, p.position);
                v.pieces.push_back(std::move(p));
            }
            Require(static_cast<int>(v.pieces.size()) == l.totalPieces,
                    "a variant's pieces do not match its level");
            l.variants.push_back(std::move(v));
        }
        // A level must offer at least one board to play.
        Require(!l.variants.empty(), "a level has no variants");
        out.levels.push_back(std::move(l));
    }
}

}  // namespace zorvani::jigsaw
