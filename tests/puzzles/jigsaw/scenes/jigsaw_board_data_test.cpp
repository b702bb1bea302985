#include "puzzles/jigsaw/scenes/jigsaw_board_data.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace zorvani::jigsaw::testing {
namespace {

nlohmann::json Board() {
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
    EXPECT_EQ(piece.outline->points[0], zv::Vector2(-10.f, 20.f));
    EXPECT_TRUE(piece.outline->Contains({5.f, 30.f}));
    EXPECT_FALSE(piece.outline->Contains({-15.f, 30.f}));
}

TEST(JigsawBoardDataTest, MalformedBoardsAreRefused) {
    struct Case {
        const char* what;
        void (*spoil)(nlohmann::json&);
    };
    const Case cases[] = {
        {"triangle past the outline",
         [](nlohmann::json& j) { j["levels"][0]["variants"][0]["pieces"][0]["triangles"][2] = 9; }},
        {"odd coordinates",
         [](nlohmann::json& j) {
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
        nlohmann::json j = Board();
        c.spoil(j);
        EXPECT_ANY_THROW(j.get<JigsawBoardsData>()) << c.what;
    }
}

}  // namespace
}  // namespace zorvani::jigsaw::testing
