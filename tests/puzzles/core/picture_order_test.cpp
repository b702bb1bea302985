/*
 * Checks the random helpers that draw, shuffle and pick puzzle pictures. The results depend on
 * chance, so the tests fix the seed and assert properties that hold for any draw: the size, no
 * repeats, the same contents and the allowed range.
 */
#include "puzzles/core/picture_order.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/random.h"
#include "platform/render/texture.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {
namespace {

// Creates a new sprite for each entry, so two entries compare equal only if they are the same
// picture.
std::vector<PuzzleSprite> Pictures(int count) {
    std::vector<PuzzleSprite> out;
    for (int i = 0; i < count; ++i) out.push_back(zv::Sprite::Create(zv::test::SolidTexture(2, 2)));
    return out;
}

TEST(PictureOrderTest, TakesTheAskedCountOrAllThereAreWithoutRepeats) {
    zv::Random::InitState(5);
    struct Case {
        int pictures, asked;
        std::size_t expected;
    };
    // Covers asking for fewer than there are, for more (3 pictures, 4 asked, gives 3), from an
    // empty list, and for zero or a negative count, which both give nothing.
    const Case cases[] = {{4, 4, 4}, {4, 2, 2}, {3, 4, 3}, {1, 4, 1},
                          {0, 4, 0}, {4, 0, 0}, {4, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.pictures << " pictures, " << c.asked << " asked");
        std::vector<PuzzleSprite> all = Pictures(c.pictures);
        std::vector<PuzzleSprite> out = RandomPicturesOrder(all, c.asked);
        ASSERT_EQ(out.size(), c.expected);
        // Sorting puts equal sprites side by side, which is what adjacent_find needs to detect a
        // repeat.
        std::sort(out.begin(), out.end());
        EXPECT_EQ(std::adjacent_find(out.begin(), out.end()), out.end());
        for (const PuzzleSprite& p : out)
            EXPECT_NE(std::find(all.begin(), all.end(), p), all.end());
    }
}

TEST(PictureOrderTest, ShufflingKeepsEveryPictureAndShortListsStayAsTheyAre) {
    zv::Random::InitState(9);
    for (int count : {0, 1, 2, 5}) {
        std::vector<PuzzleSprite> all = Pictures(count), shuffled = all;
        ShuffleInPlace(shuffled);
        // The shuffled order is random, so both lists are sorted and compared by content: nothing
        // lost, nothing doubled.
        std::sort(all.begin(), all.end());
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, all) << count;
    }
}

TEST(PictureOrderTest, AWrongFaceIsNeverTheFirstAndASingleFaceIsTheFirst) {
    zv::Random::InitState(3);
    // With one face or none there is no wrong face to choose, and the result falls back to 0.
    EXPECT_EQ(RandomWrongFace(1), 0);
    EXPECT_EQ(RandomWrongFace(0), 0);
    for (int i = 0; i < 50; ++i) {
        const int face = RandomWrongFace(5);
        EXPECT_GE(face, 1);
        EXPECT_LE(face, 4);
    }
    // Two faces leave 1 as the sole wrong one, so this result does not depend on the seed.
    EXPECT_EQ(RandomWrongFace(2), 1);
}

}  // namespace
}  // namespace zorvani::testing
