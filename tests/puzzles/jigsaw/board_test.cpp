/*
 * Checks how a level's board variant is chosen: by index with a fallback, and by chance when the
 * facade builds a board. The variants are almost empty objects made by callbacks, so the choice
 * and the build are tested without any pieces. BoardFacade gets its references and level through
 * SetData before Init, and Init may then be called again for a new build.
 */
#include "puzzles/jigsaw/board.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/ui_fixture.h"
#include "puzzles/jigsaw/puzzle_references.h"

namespace zorvani::jigsaw::testing {
namespace {

std::shared_ptr<const BoardData> EmptyVariant(std::string name) {
    auto data = std::make_shared<BoardData>();
    // The name is captured by value because the callback is stored in the returned data and
    // outlives this function's argument.
    data->_board = [name](zv::Transform* parent) {
        zv::GameObject* go = zv::GameObject::CreateUI(name, parent);
        go->AddComponent<BoardView>();
        return go;
    };
    data->_boardPlaceHolders = [](zv::Transform* parent) {
        zv::GameObject* go = zv::GameObject::CreateUI("Slots", parent);
        go->AddComponent<BoardPlaceHolderView>();
        return go;
    };
    return data;
}

TEST(BoardsDataLevelTest, BoardSelectedFallsBackToTheFirstVariant) {
    BoardsDataLevel level;
    // An empty level has no first variant to fall back on, so the result is null.
    EXPECT_EQ(level.BoardSelected(0), nullptr);
    level._boardsData = {EmptyVariant("A")};
    struct Case {
        int index;
        int expected;
    };
    for (Case c : {Case{0, 0}, Case{1, 0}, Case{-1, 0}, Case{7, 0}})
        EXPECT_EQ(level.BoardSelected(c.index),
                  level._boardsData[static_cast<std::size_t>(c.expected)].get())
            << c.index;
    level._boardsData.push_back(EmptyVariant("B"));
    EXPECT_EQ(level.BoardSelected(1), level._boardsData[1].get());
    // Index 2 is one past the end and gives the first variant, not the nearest one.
    EXPECT_EQ(level.BoardSelected(2), level._boardsData[0].get());
}

class BoardFacadeTest : public zv::test::UITest {
  protected:
    // Builds the board `runs` times and counts the variant each build shows.
    std::array<int, 2> Count(const std::shared_ptr<const BoardsDataLevel>& level, int runs) {
        std::array<int, 2> seen{0, 0};
        zv::GameObject* root = zv::GameObject::CreateUI("Root", MakeCanvas()->transform());
        root->AddComponent<PuzzleGameEvents>();
        auto* refs = root->AddComponent<PuzzleReferences>();
        refs->_parentBoard = zv::GameObject::CreateUI("Board", root->transform());
        auto* facade = root->AddComponent<BoardFacade>();
        facade->SetData(refs, level);
        for (int i = 0; i < runs; ++i) {
            facade->Init();
            // The built board has the same name whichever variant made it, although the callback
            // asked for "A" or "B". The variant is therefore told by its data pointer.
            const std::string& name = facade->currentBoard()->name();
            EXPECT_EQ(name, "BoardPieces");
            ++seen[facade->GetSelectedData() == level->_boardsData[0].get() ? 0 : 1];
        }
        return seen;
    }
};

TEST_F(BoardFacadeTest, ALevelWithOneVariantAlwaysUsesIt) {
    auto level = std::make_shared<BoardsDataLevel>();
    level->_boardsData = {EmptyVariant("A")};
    std::array<int, 2> seen = Count(level, 40);
    EXPECT_EQ(seen[0], 40);
}

TEST_F(BoardFacadeTest, EachOfTwoVariantsIsChosenAboutHalfTheTime) {
    auto level = std::make_shared<BoardsDataLevel>();
    level->_boardsData = {EmptyVariant("A"), EmptyVariant("B")};
    std::array<int, 2> seen = Count(level, 400);
    // A fair choice gives 200 of 400 on average with a standard deviation of 10, so the bound of
    // 150 is five deviations away and a failure by chance is very rare.
    EXPECT_GT(seen[0], 150);
    EXPECT_GT(seen[1], 150);
    EXPECT_EQ(zv::FindObjectsOfType<BoardView>().size(), 1u) << "a rebuild replaces the board";
}

}  // namespace
}  // namespace zorvani::jigsaw::testing
