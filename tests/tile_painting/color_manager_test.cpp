/*
 * Checks that the palette keeps its selected index within range. A refused selection leaves the
 * current colour alone, and a new palette goes back to the initial index.
 */
#include <gtest/gtest.h>

#include "platform/test_support.h"
#include "tile_painting_fixture.h"

namespace zorvani::testing {
namespace {

TEST_F(TilePaintingTest, AColourOutsideThePaletteIsNotSelected) {
    Build();
    Step();
    ASSERT_EQ(colors->ColorAmount(), 4);
    ASSERT_TRUE(colors->SelectColorIndex(3));
    // One below the range, the first past its end and one far outside; valid indexes are 0 to 3.
    for (int index : {-1, 4, 9}) {
        SCOPED_TRACE(index);
        EXPECT_FALSE(colors->SelectColorIndex(index));
        EXPECT_EQ(colors->CurrentColorIndex(), 3);
    }
    controls->SelectColor(5);
    EXPECT_EQ(colors->CurrentColorIndex(), 3);
}

TEST_F(TilePaintingTest, ANewPaletteReturnsToTheInitialColour) {
    Build();
    Step();
    colors->SelectColorIndex(3);
    colors->SetColors({zv::Color::white(), zv::Color::black()});
    EXPECT_EQ(colors->ColorAmount(), 2);
    // The old index 3 no longer exists in a palette of two, so the selection returns to 1.
    EXPECT_EQ(colors->CurrentColorIndex(), 1);
    zv::test::LogCapture log;
    EXPECT_EQ(colors->GetColorByIndex(2), zv::Color::white());
    EXPECT_TRUE(log.Contains("colour 2 is outside the palette of 2"));
}

TEST_F(TilePaintingTest, TheStartingListShowsItsFirstColourAsWhite) {
    zv::GameObject* go = nullptr;
    ColorManager* manager = nullptr;
    {
        zv::World::BuildGuard guard(world);
        go = zv::GameObject::Create("Colours");
        manager = go->AddComponent<ColorManager>();
        // Both entries are black, so a white first colour can only come from the component itself.
        manager->_colors = {zv::Color::black(), zv::Color::black()};
    }
    EXPECT_EQ(manager->GetColorByIndex(0), zv::Color::white());
    EXPECT_EQ(manager->GetColorByIndex(1), zv::Color::black());
}

}  // namespace
}  // namespace zorvani::testing
