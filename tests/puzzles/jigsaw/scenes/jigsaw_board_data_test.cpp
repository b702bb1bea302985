/*
 * Tests how jigsaw boards are read from JSON, first with a tiny board made in code and then with
 * the generated file. Board returns a valid document with one level, one variant and one square
 * piece; a test parses it unchanged, or spoils one value and expects a throw. The last test moves
 * the outlines back into board coordinates, checks that inner cut points are shared, and compares
 * the variants of each level. It is skipped when the generated file is absent.
 */
#include "puzzles/jigsaw/scenes/jigsaw_board_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

namespace zorvani::jigsaw::testing {
namespace {

nlohmann::json Board() {
    // A square of 40 by 40 cut into two triangles, with its outline in board coordinates and the
    // piece's position at (10, -20).
    nlohmann::json piece = {{"id", 0},
                            {"x", 10.f},
                            {"y", -20.f},
                            {"scaleFactor", 0.8},
                            {"mask", "M"},
                            {"details", "D"},
                            {"outline", {0, 0, 40, 0, 40, 40, 0, 40}},
                            {"triangles", {0, 1, 2, 0, 2, 3}}};
    return {{"boardSize", 600},
            {"levels",
             {{{"totalPieces", 1},
               {"variants", {{{"grid", "G"}, {"pieceSize", 80}, {"pieces", {piece}}}}}}}}};
}

TEST(JigsawBoardDataTest, OutlinesArePutInTheirPiecesOwnUnits) {
    JigsawBoardsData data = Board().get<JigsawBoardsData>();
    ASSERT_EQ(data.levels.size(), 1u);
    const JigsawPieceData& piece = data.levels[0].variants[0].pieces[0];
    // Parsing subtracts the piece's position from each point: (0, 0) - (10, -20) = (-10, 20).
    EXPECT_EQ(piece.outline->points[0], zv::Vector2(-10.f, 20.f));
    // In its own units the square spans x from -10 to 30 and y from 20 to 60, so x = 5 is inside
    // and x = -15 is left of it.
    EXPECT_TRUE(piece.outline->Contains({5.f, 30.f}));
    EXPECT_FALSE(piece.outline->Contains({-15.f, 30.f}));
}

TEST(JigsawBoardDataTest, MalformedBoardsAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)(nlohmann::json&);
    };
    // Each entry breaks one rule of a board that is otherwise valid. The outline has four points,
    // so a triangle index of 9 points past them.
    const Case cases[] = {
        {"triangle past the outline",
         [](nlohmann::json& j) { j["levels"][0]["variants"][0]["pieces"][0]["triangles"][2] = 9; }},
        {"odd coordinates",
         [](nlohmann::json& j) {
             // A ninth number leaves an x without its y.
             j["levels"][0]["variants"][0]["pieces"][0]["outline"].push_back(1);
         }},
        {"id out of order",
         [](nlohmann::json& j) { j["levels"][0]["variants"][0]["pieces"][0]["id"] = 3; }},
        {"count mismatch", [](nlohmann::json& j) { j["levels"][0]["totalPieces"] = 4; }},
        {"no variants",
         [](nlohmann::json& j) { j["levels"][0]["variants"] = nlohmann::json::array(); }},
        {"bad board size", [](nlohmann::json& j) { j["boardSize"] = -1; }},
        {"huge level", [](nlohmann::json& j) { j["levels"][0]["totalPieces"] = 100000; }},
    };
    for (const Case& c : cases) {
        // A fresh board for each case, so that a throw can only come from the value spoiled here.
        nlohmann::json j = Board();
        c.spoil(j);
        EXPECT_ANY_THROW(j.get<JigsawBoardsData>()) << c.what;
    }
}

// The generated boards: every cut between two pieces is drawn once and shared, so neighbours
// fit exactly, with no gap and no overlap, and the two variants of a level differ.
TEST(JigsawBoardDataTest, GeneratedNeighboursShareEveryPointOfTheirCut) {
    const std::filesystem::path file =
        std::filesystem::path(ZV_TEST_ASSET_DIR) / "Games/Puzzles/Jigsaw/Boards.json";
    if (!std::filesystem::is_regular_file(file)) GTEST_SKIP() << "no generated assets";
    std::ifstream in(file);
    JigsawBoardsData data = nlohmann::json::parse(in).get<JigsawBoardsData>();
    ASSERT_GE(data.levels.size(), 3u);
    // The board is centred on the origin: a size of 600 puts its border at -300 and 300 on both
    // axes.
    const float half = data.boardSize / 2.f;
    for (std::size_t l = 0; l < data.levels.size(); ++l) {
        ASSERT_GE(data.levels[l].variants.size(), 2u);
        for (const JigsawVariantData& variant : data.levels[l].variants) {
            SCOPED_TRACE(variant.grid);
            // Points are keyed in hundredths of a unit, because whole numbers can be looked up
            // where floats might differ slightly.
            std::map<std::pair<long, long>, int> seen;
            for (const JigsawPieceData& piece : variant.pieces)
                for (zv::Vector2 p : piece.outline->points) {
                    // Outlines are relative to their piece. Adding the position brings the points
                    // of different pieces into one coordinate system, where a shared cut point
                    // coincides.
                    zv::Vector2 b = p + piece.position;
                    ++seen[{std::lround(b.x * 100.f), std::lround(b.y * 100.f)}];
                }
            // Points of two pieces may differ in the last float digit: neighbouring cells count.
            for (const auto& [point, count] : seen) {
                int near = 0;
                // A shared x may round to 1234 for one piece and 1235 for the other. Each key
                // alone would count 1, but over the 3 x 3 cells around it both reach 2.
                for (long dx = -1; dx <= 1; ++dx)
                    for (long dy = -1; dy <= 1; ++dy) {
                        auto it = seen.find({point.first + dx, point.second + dy});
                        if (it != seen.end()) near += it->second;
                    }
                const float x = static_cast<float>(point.first) / 100.f;
                const float y = static_cast<float>(point.second) / 100.f;
                // A point on the outer edge can belong to a single piece, so it is exempt; the
                // 0.02 allows for the rounding to hundredths.
                const bool border = std::fabs(std::fabs(x) - half) < 0.02f ||
                                    std::fabs(std::fabs(y) - half) < 0.02f;
                if (!border) {
                    EXPECT_GE(near, 2) << "a cut point only one piece has: " << x << "," << y;
                }
            }
        }
        std::set<std::string> shapes;
        for (const JigsawVariantData& variant : data.levels[l].variants) {
            // Two variants can have equal point counts, so one coordinate of the first outline is
            // added to the key. Reading index 20 needs an outline of at least 21 points.
            std::string key;
            for (const JigsawPieceData& piece : variant.pieces)
                key += std::to_string(piece.outline->points.size()) + ",";
            shapes.insert(key + std::to_string(variant.pieces[0].outline->points[20].x));
        }
        // The set keeps equal keys once, so a smaller size means that two variants gave the same
        // key.
        EXPECT_EQ(shapes.size(), data.levels[l].variants.size())
            << "level " << l << " variants look alike";
    }
}

}  // namespace
}  // namespace zorvani::jigsaw::testing
