/*
 * Checks three small parts of a puzzle piece and its board on their own: the id a piece compares,
 * the flash of an image and the help picture that can be switched on and off.
 */
#include "puzzles/core/puzzle_piece.h"

#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "puzzles/core/puzzle_core_fixture.h"

namespace zorvani::testing {
namespace {

class PuzzlePieceTest : public PuzzleCoreTest {};

TEST_F(PuzzlePieceTest, PieceIdComparesItsOwnId) {
    auto* id = zv::GameObject::Create("Piece")->AddComponent<PieceId>();
    id->SetId(3);
    EXPECT_EQ(id->GetId(), 3);
    EXPECT_TRUE(id->CompareId(3));
    EXPECT_FALSE(id->CompareId(4));
}

TEST_F(PuzzlePieceTest, TheFlashDimsTheImageTwiceAndBringsItBack) {
    zv::Image* image = MakeImage("Tile", canvas->transform(), {100, 100}, {50, 50});
    EffectFlashImage flash(image);
    flash.DoEffect();
    // The lowest alpha is tracked frame by frame, because at the end the image is opaque again and
    // shows no trace of the flash.
    float lowest = 1.f;
    for (int i = 0; i < 30; ++i) {
        Step();
        lowest = std::min(lowest, image->color.a);
    }
    EXPECT_LT(lowest, 0.5f);
    EXPECT_NEAR(image->color.a, 1.f, 1e-3f);
}

TEST_F(PuzzlePieceTest, TheHelpPictureStartsAsSetAndToggles) {
    zv::Image* image = MakeImage("Help", canvas->transform(), {100, 100}, {50, 50});
    auto* help = image->gameObject()->AddComponent<BoardHelp>();
    // Has to be set before Init, which applies it to the image.
    help->_initValue = true;
    help->Init();
    EXPECT_TRUE(image->enabled());
    help->TogleHelp();
    EXPECT_FALSE(image->enabled());
    EXPECT_FALSE(help->isEnable());
    auto picture = Pictures(1)[0];
    // The picture is taken over even while the help is hidden.
    help->SetSprite(picture);
    EXPECT_EQ(image->sprite, picture);
}

}  // namespace
}  // namespace zorvani::testing
