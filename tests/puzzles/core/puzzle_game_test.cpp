/*
 * Checks how the puzzle manager runs a game: it builds the board for the level, hands over the
 * pictures, starts the pieces after a delay and opens the win panel once all are correct. Fake
 * animations and a fake facade take the place of a real puzzle and count what is asked of them.
 * Build wires these and activates the game; the tests then step time or raise reports on the
 * shared event, as pieces would.
 */
#include "puzzles/core/puzzle_game.h"

#include <gtest/gtest.h>

#include "common_ui/congratulations.h"
#include "puzzles/core/puzzle_core_fixture.h"

namespace zorvani::testing {
namespace {

// A stand-in game on the shared shape: its pieces are the board template's children, each
// start and end step takes one interval per piece.
class FakeAnimations : public PiecesAnimationController {
  public:
    int pieces = 0;
    int starts = 0;
    int ends = 0;

  protected:
    // Each routine clears _isRunning itself as its last act, after the wait. _time holds the
    // interval for one piece, so it is set before the wait that uses it: 4 pieces start in 4 x
    // 0.05 = 0.2 s.
    zv::Routine StartSequence() override {
        ++starts;
        _time = 0.05f;
        co_await zv::Seconds(_time * static_cast<float>(_totalPieces));
        _isRunning = false;
    }
    zv::Routine EndSequence() override {
        ++ends;
        _time = 0.16f;
        co_await zv::Seconds(_time * static_cast<float>(_totalPieces));
        _isRunning = false;
    }
    int PieceCount() const override { return pieces; }
};

class FakeFacade : public PuzzlePiecesFacade {
  public:
    PuzzleSprite configured;
    // Starts at a number no test passes in, so that a 0 proves Configure was called with an empty
    // list.
    std::size_t extras = 99;

    void Configure(const PuzzleSprite& picture, const std::vector<PuzzleSprite>& more) override {
        configured = picture;
        extras = more.size();
    }

  protected:
    // The animations learn the piece count here, from the board just built, and PieceCount gives
    // it back later. The returned count is what the checker's flags are sized by.
    int InitPieces(zv::GameObject& board) override {
        if (auto* a = animations())
            a->GetComponent<FakeAnimations>()->pieces = board.transform()->childCount();
        return board.transform()->childCount();
    }
};

// Carries a piece's id and whether it is correct. It lives at file scope because the manager only
// holds a pointer to it.
static zv::Event<int, bool> Reports;

class PuzzleGameTest : public PuzzleCoreTest {
  protected:
    // The game object stays inactive while it is wired, since activating it builds the board
    // straight away. Three extras are stored whatever `extras` says; that flag only sets whether
    // the game uses them.
    void Build(int level, bool extras) {
        data->SetLevel(level);
        data->SetNewSprite(Pictures(1)[0]);
        data->SetExtraSprites(Pictures(3));
        zv::GameObject* panelObject = zv::GameObject::CreateUI("WinPanel", canvas->transform());
        panel = panelObject->AddComponent<Congratulations>();
        panelObject->SetActive(false);
        animations = zv::GameObject::Create("Animations")->AddComponent<FakeAnimations>();
        zv::GameObject* go = zv::GameObject::Create("Game");
        go->SetActive(false);
        zv::GameObject* child = zv::GameObject::Create("Pieces", go->transform());
        facade = child->AddComponent<FakeFacade>();
        // Level 0 gets the board with 4 pieces, level 1 the one with 9.
        for (int pieces : {4, 9}) {
            facade->_boards.push_back([pieces](zv::Transform* parent) {
                zv::GameObject* board = zv::GameObject::Create("Board", parent);
                for (int i = 0; i < pieces; ++i)
                    zv::GameObject::Create("Piece", board->transform());
                return board;
            });
        }
        manager = go->AddComponent<PuzzleGameManager>();
        manager->_data = data;
        manager->_congratulationsPanel = panel;
        manager->values = {.startDelay = 0.5f, .extraWinDelay = 1.5f, .usesExtraPictures = extras};
        manager->correctnessEvent = &Reports;
        go->SetActive(true);
    }
    // Reports once for every flag, ids counting from 0, so with true the last call completes the
    // puzzle.
    void ReportAll(bool correct) {
        for (int i = 0; i < static_cast<int>(manager->checker()->flags().size()); ++i)
            Reports.Raise(i, correct);
    }

    Congratulations* panel = nullptr;
    FakeAnimations* animations = nullptr;
    FakeFacade* facade = nullptr;
    PuzzleGameManager* manager = nullptr;
};

TEST_F(PuzzleGameTest, BuildsTheLevelsBoardAndStartsAfterTheStartDelay) {
    Build(1, true);
    EXPECT_EQ(manager->checker()->flags().size(), 9u);
    Step();
    EXPECT_EQ(facade->configured, data->CurrentSprite());
    EXPECT_EQ(facade->extras, 3u);
    // About 0.4 s is short of the 0.5 s start delay; 0.2 s more passes it.
    StepSeconds(0.4f);
    EXPECT_EQ(animations->starts, 0);
    StepSeconds(0.2f);
    EXPECT_EQ(animations->starts, 1);
}

TEST_F(PuzzleGameTest, GamesWithoutExtraPicturesGetNone) {
    Build(0, false);
    Step();
    EXPECT_EQ(facade->extras, 0u);
}

TEST_F(PuzzleGameTest, ALevelOutsideTheTablesBuildsTheFirstBoard) {
    Build(6, false);
    // Only levels 0 and 1 have a board, so level 6 falls back to level 0 and its 4 pieces.
    EXPECT_EQ(manager->checker()->flags().size(), 4u);
    EXPECT_EQ(facade->level(), 0);
}

TEST_F(PuzzleGameTest, TheLastCorrectReportWinsOnceAndThePanelWaitsForTheEndSequence) {
    Build(0, false);
    // Long enough for the start to end: 0.5 s delay plus 4 x 0.05 s is 0.7 s.
    StepSeconds(1.f);
    ReportAll(true);
    EXPECT_EQ(animations->ends, 1);
    ReportAll(true);
    EXPECT_EQ(animations->ends, 1) << "a second round of reports is no second win";
    // 4 pieces x 0.16 s + 1.5 s.
    StepSeconds(2.1f);
    // That makes 2.14 s, between the checks at 2.1 and 2.2. With the start's interval of 0.05 it
    // would be 1.7 s, and the panel would already be open here.
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    StepSeconds(0.1f);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
}

}  // namespace
}  // namespace zorvani::testing
