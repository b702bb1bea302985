/*
 * Checks when a piece sequence does what: its start, where pieces appear, the first is set right
 * and the others move, and its end, where the picture shows and the pieces pop. Build wires a
 * sequence to fake pieces that log each animation call with the clock time. A test then starts the
 * sequence, steps the clock and reads the times back through At. Expected times are measured from
 * t0, read just before the start, or between two logged calls.
 */
#include "puzzles/core/piece_sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "puzzles/core/puzzle_core_fixture.h"

namespace zorvani::testing {
namespace {

// Writes down what the sequences asked of it, and when.
class FakePiece : public zv::Behaviour, public IPieceAnimations {
  public:
    // Kept in call order, so front() is the first thing the sequence asked of the piece.
    std::vector<std::pair<std::string, float>> calls;
    float punch = 0.f;

    void AppearAnimation() override {
        calls.emplace_back("appear", static_cast<float>(zv::Time::time));
    }
    void StartAnimation() override {
        calls.emplace_back("start", static_cast<float>(zv::Time::time));
    }
    void ForzeCorrect() override {
        calls.emplace_back("correct", static_cast<float>(zv::Time::time));
    }
    void EndAnimation(float seconds) override {
        punch = seconds;
        calls.emplace_back("end", static_cast<float>(zv::Time::time));
    }
};

class PieceSequenceTest : public PuzzleCoreTest {
  protected:
    // The win image starts inactive so that a test can tell when the sequence shows it. The
    // blocker is not switched off here, so finding it inactive later is the sequence's doing.
    void Build(int count, PieceSequenceValues values) {
        winImage = zv::GameObject::Create("WinImage");
        winImage->SetActive(false);
        blocker = zv::GameObject::Create("Blocker");
        sequence = zv::GameObject::Create("Sequence")->AddComponent<PieceSequenceAnimation>();
        sequence->values = std::move(values);
        sequence->winImage = winImage;
        sequence->_clickBlocker = blocker;
        std::vector<zv::Ref<zv::Behaviour>> list;
        for (int i = 0; i < count; ++i) {
            pieces.push_back(zv::GameObject::Create("Piece")->AddComponent<FakePiece>());
            list.emplace_back(pieces.back());
        }
        sequence->SetListPieces(list);
    }
    // Gives the time of the first call with that name, or -1 if there was none. The index is not
    // checked, so piece must be below the count given to Build.
    float At(int piece, const std::string& call) const {
        for (const auto& [name, time] : pieces[static_cast<std::size_t>(piece)]->calls)
            if (name == call) return time;
        return -1.f;
    }

    zv::GameObject* winImage = nullptr;
    zv::GameObject* blocker = nullptr;
    PieceSequenceAnimation* sequence = nullptr;
    std::vector<FakePiece*> pieces;
};

TEST_F(PieceSequenceTest, PiecesAppearThenTheFirstIsForcedRightAndTheOthersMoveInTurn) {
    PieceSequenceValues v;
    v.appearInterval = [](int) { return 0.1f; };
    v.afterAppearWait = 0.4f;
    v.hideWinImageBeforeMoves = true;
    v.moveInterval = [](int) { return 0.2f; };
    Build(3, v);
    const float t0 = static_cast<float>(zv::Time::time);
    sequence->StartAnimation();
    EXPECT_TRUE(winImage->activeSelf());
    sequence->StartAnimation();
    StepSeconds(2.f);
    // One appear and one correct; a second run would have added to these.
    EXPECT_EQ(pieces[0]->calls.size(), 2u) << "a second start while one runs does nothing";
    EXPECT_NEAR(At(2, "appear") - t0, 0.2f, 0.02f);
    // Every piece takes an interval, the last one too, before the wait: 3 x 0.1 + 0.4 = 0.7 s.
    EXPECT_NEAR(At(0, "correct") - t0, 0.7f, 0.02f);
    EXPECT_EQ(At(0, "start"), -1.f);
    EXPECT_NEAR(At(2, "start") - At(1, "start"), 0.2f, 0.02f);
    EXPECT_FALSE(winImage->activeSelf());
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FALSE(sequence->isRunning());
    EXPECT_EQ(sequence->totalPieces(), 3);
}

TEST_F(PieceSequenceTest, WithoutAnAppearStepThePiecesMoveAtOnceAndThePictureStaysHidden) {
    PieceSequenceValues v;
    v.moveInterval = [](int) { return 0.05f; };
    Build(2, v);
    sequence->StartAnimation();
    // Read before any step: with no appear interval set, the first piece is forced right inside
    // StartAnimation itself.
    EXPECT_EQ(pieces[0]->calls.front().first, "correct");
    EXPECT_FALSE(winImage->activeSelf());
    StepSeconds(0.5f);
    EXPECT_EQ(pieces[1]->calls.front().first, "start");
}

TEST_F(PieceSequenceTest, TheEndShowsThePictureAndPopsEachPieceOneIntervalApart) {
    PieceSequenceValues v;
    // With three pieces n stays below 13, so the tests below expect 0.16 and 0.25.
    v.endInterval = [](int n) { return n < 13 ? 0.16f : 0.08f; };
    v.endPunchSeconds = [](int n) { return n < 13 ? 0.25f : 0.18f; };
    Build(3, v);
    const float t0 = static_cast<float>(zv::Time::time);
    sequence->EndAnimation();
    EXPECT_TRUE(winImage->activeSelf());
    EXPECT_FLOAT_EQ(sequence->time(), 0.16f) << "set before the win panel's delay is read";
    StepSeconds(1.f);
    EXPECT_NEAR(At(0, "end") - t0, 0.16f, 0.02f);
    // The third pop comes after three waits, 3 x 0.16 = 0.48 s. The tolerance is wider than for
    // the first because the overrun of each wait adds up.
    EXPECT_NEAR(At(2, "end") - t0, 0.48f, 0.05f) << "each wait ends on a frame";
    EXPECT_FLOAT_EQ(pieces[2]->punch, 0.25f);
    EXPECT_FALSE(sequence->isRunning());
}

}  // namespace
}  // namespace zorvani::testing
