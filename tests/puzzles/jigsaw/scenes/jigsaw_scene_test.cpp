/*
 * Plays the jigsaw in its real scene with mouse drags and checks where the pieces end up. A drop
 * on the piece's own slot fixes it to the board and moves the pieces behind it up one spot; the
 * wrong drops tried here send it back to its spot. Placing the last piece raises the win event
 * once, and the win panel opens after a wait. A piece's place is held in the spot list, its spot
 * id and its parent, which have to agree even while it is still moving. Tests therefore step time
 * on before they check final positions.
 */
#include <gtest/gtest.h>

#include "app_shell/analytics/time_controller.h"
#include "app_shell/scenes/parents_scenes.h"
#include "common_ui/vertical_slider.h"
#include "platform/ui/canvas.h"
#include "puzzles/jigsaw/jigsaw_fixture.h"
#include "puzzles/jigsaw/piece_shape_image.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani::jigsaw::testing {
namespace {

TEST_F(JigsawSceneTest, ReportsPlayTimeUnderANameTheParentsCornerKnows) {
    Open(0);
    TimeController* timer = zv::FindObjectOfType<TimeController>();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->GameName, "Puzzles");
    // The lookup gives an empty optional for a name it does not know, so the timer's name has to
    // match an entry there exactly.
    EXPECT_TRUE(PlayTimeNameId(timer->GameName).has_value());
}

TEST_F(JigsawSceneTest, EveryLevelDealsAllItsPiecesIntoTheFirstSpots) {
    for (int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        Open(level);
        std::vector<int> panel = Panel();
        // The boards are squares of level + 2 pieces a side: level 0 has 2 x 2 = 4, level 3 has 5
        // x 5 = 25.
        const int expected[] = {4, 9, 16, 25};
        ASSERT_EQ(static_cast<int>(panel.size()), expected[level]);
        // The order of the deal is left open. Sorted ids must read 0, 1, 2 and so on, which rules
        // out a missing piece, a double one and an empty spot, shown as -1.
        std::vector<int> sorted = panel;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < expected[level]; ++i) EXPECT_EQ(sorted[static_cast<std::size_t>(i)], i);
        for (int i = 0; i < expected[level]; ++i) {
            PieceMoveAnimations* move = InSpot(i);
            ASSERT_NE(move, nullptr);
            EXPECT_EQ(move->spotId(), i);
            EXPECT_EQ(move->transform()->parent(),
                      Spots()[static_cast<std::size_t>(i)]->transform());
        }
        EXPECT_EQ(ShownSlots(), 0);
    }
}

// A level outside the tables (an odd stored value) opens the first one instead of failing.
TEST_F(JigsawSceneTest, ALevelOutsideTheTablesOpensTheFirst) {
    Open(17);
    EXPECT_EQ(manager->level(), 0);
    EXPECT_EQ(Spots().size(), 4u);
    EXPECT_TRUE(Logged("Jigsaw level 17"));
}

TEST_F(JigsawSceneTest, SmallPanelsFitTheirWindowAndDoNotScrollLargeOnesDo) {
    Open(0);
    auto* slider = zv::FindObjectOfType<VerticalSlider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->alto(), 0.f);
    EXPECT_EQ(zv::GameObject::Find("ScrollUp"), nullptr) << "nothing to scroll, no arrows";
    Open(3);
    // The second Open loads the scene anew, so the slider has to be looked up again.
    slider = zv::FindObjectOfType<VerticalSlider>();
    EXPECT_GT(slider->alto(), 0.f);
    EXPECT_NE(zv::GameObject::Find("ScrollUp"), nullptr);
}

TEST_F(JigsawSceneTest, PickingAPieceShowsExactlyItsSlot) {
    Open(1);
    PieceMoveAnimations* move = InSpot(0);
    PieceUI* piece = PieceOf(move);
    Vector2 at = ScreenOf(move->transform());
    MouseMove(at);
    Step();
    MouseDown(at);
    Step();
    // Four moves of 12 pixels, 48 in all, begin the drag; the button stays down so that the held
    // state can be checked.
    for (int i = 1; i <= 4; ++i) {
        MouseMove(at + Vector2{-12.f * static_cast<float>(i), 0.f});
        Step();
    }
    EXPECT_TRUE(move->held());
    EXPECT_EQ(ShownSlots(), 1);
    EXPECT_TRUE(SlotOf(piece)->gameObject()->activeSelf());
    EXPECT_EQ(Plays("puzzle_pickup"), 1);
    MouseUp(at + Vector2{-48.f, 0.f});
    Step();
    EXPECT_EQ(ShownSlots(), 0);
}

TEST_F(JigsawSceneTest, AWrongDropReturnsThePieceWithTheErrorSoundsAndChangesNothingElse) {
    Open(1);
    const std::vector<int> before = Panel();
    PieceMoveAnimations* move = InSpot(2);
    Drag(ScreenOf(move->transform()), {640.f, 20.f});  // the floor below the board
    StepSeconds(0.5f);
    EXPECT_EQ(Panel(), before);
    EXPECT_EQ(move->transform()->parent(), Spots()[2]->transform());
    // Positions are local to the spot, so zero means centred in it. The scale must also be back at
    // the panel's value, not the one used while dragging.
    EXPECT_NEAR(move->transform()->localPosition().magnitude(), 0.f, 1e-3f);
    EXPECT_NEAR(move->transform()->localScale().x, move->scaleToPickPanel(), 1e-4f);
    EXPECT_EQ(Plays("puzzle_bonk"), 1);
    EXPECT_EQ(Plays("puzzle_whoosh"), 1);
    EXPECT_EQ(Plays("puzzle_snap"), 0);
    EXPECT_EQ(ShownSlots(), 0);
    EXPECT_FALSE(move->placed());
    EXPECT_TRUE(move->GetComponent<DragAndDropeable>()->canDrag);
}

TEST_F(JigsawSceneTest, AnotherPiecesSlotIsAWrongDrop) {
    Open(1);
    PieceMoveAnimations* move = InSpot(0);
    // This piece only serves to find a slot that belongs to another id.
    PieceUI* other = PieceOf(InSpot(1));
    Drag(ScreenOf(move->transform()), ScreenOf(SlotOf(other)->transform()));
    StepSeconds(0.5f);
    EXPECT_FALSE(move->placed());
    EXPECT_EQ(move->transform()->parent(), Spots()[0]->transform());
    EXPECT_EQ(Plays("puzzle_bonk"), 1);
}

TEST_F(JigsawSceneTest, ACorrectDropGoesHomeAndThePanelClosesUp) {
    Open(1);
    const std::vector<int> before = Panel();
    PieceMoveAnimations* move = InSpot(0);
    PieceUI* piece = PieceOf(move);
    PiecePlaceHolderView* slot = SlotOf(piece);
    DropHome(0);
    StepSeconds(0.8f);
    EXPECT_TRUE(move->placed());
    EXPECT_FALSE(move->GetComponent<DragAndDropeable>()->canDrag);
    EXPECT_EQ(Plays("puzzle_snap"), 1);
    EXPECT_EQ(Plays("puzzle_bonk"), 0);
    EXPECT_FALSE(slot->gameObject()->activeSelf());
    // Exactly on its slot, in the board's piece layer.
    EXPECT_EQ(move->transform()->parent()->name(), "BoardPieces");
    // World positions are compared, so the result does not depend on the parent of either object.
    zv::Vector3 d = move->transform()->position() - slot->transform()->position();
    EXPECT_LT(d.magnitude(), 1e-3f);
    // If the panel was {4, 7, 1}, it must now be {7, 1, -1}: the rest keep their order and the
    // free spot is the last one.
    std::vector<int> expected(before.begin() + 1, before.end());
    expected.push_back(-1);
    EXPECT_EQ(Panel(), expected);
    // Stops before the last spot, which is empty now and for which InSpot gives null.
    for (int i = 0; i + 1 < static_cast<int>(Spots().size()); ++i) {
        EXPECT_EQ(InSpot(i)->spotId(), i);
        EXPECT_EQ(InSpot(i)->transform()->parent(),
                  Spots()[static_cast<std::size_t>(i)]->transform());
        EXPECT_NEAR(InSpot(i)->transform()->localPosition().magnitude(), 0.f, 1e-3f);
    }
}

TEST_F(JigsawSceneTest, APlacedPieceCannotBeDraggedAgain) {
    Open(0);
    PieceMoveAnimations* move = InSpot(0);
    DropHome(0);
    StepSeconds(0.8f);
    const zv::Vector3 home = move->transform()->position();
    Vector2 at = ScreenOf(move->transform());
    Drag(at, at + Vector2{0.f, 150.f});
    StepSeconds(0.5f);
    EXPECT_LT((move->transform()->position() - home).magnitude(), 1e-3f);
    // The single pickup sound belongs to DropHome; the second drag must not add another.
    EXPECT_EQ(Plays("puzzle_pickup"), 1);
}

// The closing-up move takes 0.3 s; a piece dragged during it already belongs to its new spot,
// so a wrong drop brings it there and a right one closes the panel up from there.
TEST_F(JigsawSceneTest, APieceDraggedWhileClosingUpStaysConsistent) {
    Open(1);
    const std::vector<int> before = Panel();
    DropHome(0);
    // Three frames are enough for the drop to count but too few for the panel to finish closing
    // up.
    Step(3);
    PieceMoveAnimations* moving = InSpot(0);
    ASSERT_NE(moving, nullptr);
    // The spot list changes at once while the piece is still travelling, so the second id is
    // already found in spot 0.
    EXPECT_EQ(PieceOf(moving)->Id(), before[1]);
    // Without this check the test could pass on a piece that had already arrived and would prove
    // nothing about the overlap.
    ASSERT_GT(moving->transform()->localPosition().magnitude(), 1.f) << "still on its way";
    // The start point is read while the piece is on its way, so the press lands where it is now
    // and not on its spot.
    Drag(ScreenOf(moving->transform()), {640.f, 20.f});
    StepSeconds(0.6f);
    EXPECT_EQ(moving->transform()->parent(), Spots()[0]->transform());
    EXPECT_EQ(moving->spotId(), 0);
    EXPECT_NEAR(moving->transform()->localPosition().magnitude(), 0.f, 1e-3f);
    std::vector<int> expected(before.begin() + 1, before.end());
    expected.push_back(-1);
    EXPECT_EQ(Panel(), expected);

    // Spot 0 still holds the same piece after the wrong drop, so this one places it.
    DropHome(0);
    StepSeconds(0.8f);
    EXPECT_TRUE(moving->placed());
    // From {7, 1, -1} the front goes and another empty spot follows: {1, -1, -1}.
    expected.erase(expected.begin());
    expected.push_back(-1);
    EXPECT_EQ(Panel(), expected);
}

TEST_F(JigsawSceneTest, HelpGoesFromTheFirstPanelPieceToItsSlotOnceAtATime) {
    Open(1);
    PieceMoveAnimations* first = InSpot(0);
    // Both ends are copied before the help starts, to compare the moving hand with them later.
    const zv::Vector3 from = first->transform()->position();
    const zv::Vector3 to = SlotOf(PieceOf(first))->transform()->position();
    zv::GameObject* hand = manager->_tutorial->_handTransform->gameObject();
    manager->RequestHelp();
    Step();
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_LT((hand->transform()->position() - from).magnitude(), 1e-3f);
    StepSeconds(1.2f);
    manager->RequestHelp();  // ignored while the hand moves
    StepSeconds(0.8f);
    // The hand is due at the slot 1.2 + 0.8 = 2 s after the first request. Had the second request
    // restarted it, it would be only 0.8 s into its way.
    EXPECT_LT((hand->transform()->position() - to).magnitude(), 1e-2f);
    StepSeconds(1.f);
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(JigsawSceneTest, SolvingTheBoardWinsOnceAndTheWinPanelOpensThreeSecondsLater) {
    Open(0);
    int wins = 0;
    PuzzleGameEvents::Instance->WinEvent.Subscribe([&wins] { ++wins; });
    for (int i = 0; i < 4; ++i) {
        // Spot 0 each time: the panel closes up after every placed piece and brings the next one
        // there. The 0.8 s leave room for the 0.3 s move.
        DropHome(0);
        StepSeconds(0.8f);
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Panel(), std::vector<int>(4, -1));
    auto* panel = zv::FindObjectOfType<Congratulations>();
    EXPECT_EQ(panel, nullptr) << "the win panel waits";
    // With the 0.8 s already stepped after the last drop this makes 3.3 s, just past the three
    // seconds of the wait.
    StepSeconds(2.5f);
    panel = zv::FindObjectOfType<Congratulations>();
    ASSERT_NE(panel, nullptr);
    // Another check of the empty panel still finds everything placed, but must not raise the event
    // again.
    manager->pickPanel()->CheckPieces();
    EXPECT_EQ(wins, 1);
    panel->CloseWindows();
    StepSeconds(1.f);
    // Closing the win panel leads to the scene that the fixture registered with nothing in it.
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), "PuzzleSelection");
}

TEST_F(JigsawSceneTest, ATouchOnAPiecesTransparentCornerDoesNotPickIt) {
    Open(0);
    PieceMoveAnimations* move = InSpot(0);
    auto* shape = move->GetComponentInChildren<PieceShapeImage>();
    ASSERT_NE(shape, nullptr);
    const float half = shape->rectTransform()->rect().width / 2.f;
    zv::MeshContext context;
    // The first point lies two units inside a corner of the rectangle but off the piece's shape,
    // so the touch must be refused; the second is the piece's centre.
    EXPECT_FALSE(shape->IsRaycastLocationValid({-half + 2.f, half - 2.f}, context));
    EXPECT_TRUE(shape->IsRaycastLocationValid({0.f, 0.f}, context));
}

// Neighbouring pieces show the same picture point on their shared edge, and every piece's
// picture frame is the board: a finished board shows one picture without offsets.
TEST_F(JigsawSceneTest, EveryPieceMapsTheBoardOntoThePictureAlike) {
    Open(2);
    BoardView* board = manager->boardFacade()->currentBoard();
    ASSERT_NE(board, nullptr);
    for (const zv::Ref<PieceUI>& piece : board->Pieces()) {
        auto* shape = piece->GetComponentInChildren<PieceShapeImage>(true);
        ASSERT_NE(shape, nullptr);
        // A piece lands on its slot, which stands where the piece stood on the board.
        const zv::Vector3 home = SlotOf(piece.get())->transform()->localPosition();
        // The frame is relative to the piece. For a home at x = 150 it starts at -450, and -450 +
        // 150 = -300 is the edge of a 600 unit board centred on the origin.
        EXPECT_NEAR(shape->pictureFrame.x + home.x, -300.f, 1e-3f);
        EXPECT_NEAR(shape->pictureFrame.y + home.y, -300.f, 1e-3f);
        EXPECT_FLOAT_EQ(shape->pictureFrame.width, 600.f);
        EXPECT_FLOAT_EQ(shape->pictureFrame.height, 600.f);
    }
}

// Once the pieces wait in the panel nothing moves, and the app may sleep.
TEST_F(JigsawSceneTest, AStillBoardAsksForNoFrames) {
    Open(3);
    StepSeconds(1.f);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.5f);
}

}  // namespace
}  // namespace zorvani::jigsaw::testing
