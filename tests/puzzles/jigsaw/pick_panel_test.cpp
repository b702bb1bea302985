/*
 * Pins two step functions of the pick panel on both sides of their bounds: the time between dealt
 * pieces by piece count, and the panel scale by size class.
 */
#include "puzzles/jigsaw/pick_panel.h"

#include <gtest/gtest.h>

#include "platform/ui_fixture.h"

namespace zorvani::jigsaw::testing {
namespace {

TEST(PiecesMovementHandlerTest, TheDealSpeedsUpPastSixteenPieces) {
    EXPECT_FLOAT_EQ(PiecesMovementHandler::DealInterval(4), 0.1f);
    EXPECT_FLOAT_EQ(PiecesMovementHandler::DealInterval(16), 0.1f);
    // One piece more makes the whole deal shorter: 16 x 0.1 = 1.6 s against 17 x 0.02 = 0.34 s.
    EXPECT_FLOAT_EQ(PiecesMovementHandler::DealInterval(17), 0.02f);
    EXPECT_FLOAT_EQ(PiecesMovementHandler::DealInterval(25), 0.02f);
}

class PieceMoveAnimationsTest : public zv::test::UITest {};

// Large pieces shrink more in the panel; each bound belongs to the smaller class.
TEST_F(PieceMoveAnimationsTest, PanelScaleFollowsTheSizeClass) {
    auto* move = zv::GameObject::CreateUI("Piece", MakeCanvas()->transform())
                     ->AddComponent<PieceMoveAnimations>();
    struct Case {
        float sizeClass;
        float scale;
    };
    for (Case c : {Case{1.f, 0.5f}, Case{0.77f, 0.5f}, Case{0.76f, 0.7f}, Case{0.62f, 0.7f},
                   Case{0.61f, 0.85f}, Case{0.52f, 0.85f}, Case{0.51f, 1.f}, Case{0.3f, 1.f}}) {
        // The factor is set first because the rescale works from it. One piece serves all cases,
        // so each rescale must replace the scale before it.
        move->SetScaleFactor(c.sizeClass);
        move->ReScalePickPanel();
        EXPECT_FLOAT_EQ(move->scaleToPickPanel(), c.scale) << c.sizeClass;
    }
}

}  // namespace
}  // namespace zorvani::jigsaw::testing
