/*
 * Tests a row of indicator dots that are cloned from a template and lit by index. Each case builds
 * an empty row, sets its options and only then creates the dots, because colours and template are
 * read from the row's fields. The checks look at dot order, which of the two images is visible,
 * how sprite pairs are assigned and what happens with a bad index or no template.
 */
#include "common_ui/point_selector.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "carrousel_fixture.h"
#include "platform/render/texture.h"

namespace zorvani::testing {
namespace {

class PointSelectorTest : public zv::test::WorldTest {
  protected:
    PointSelector* MakeRow() {
        zv::World::BuildGuard guard(world);
        auto* row = zv::GameObject::CreateUI("Dots", nullptr)->AddComponent<PointSelector>();
        row->_pointTemplate = DotTemplate();
        return row;
    }
    static std::shared_ptr<const zv::Sprite> MakeSprite() {
        auto texture = std::make_shared<zv::Texture2D>(4, 4);
        // Each call wraps a new texture, so sprites from separate calls differ and pointer
        // comparison can tell the pairs apart.
        return zv::Sprite::Create(texture);
    }
};

TEST_F(PointSelectorTest, NewDotsStartDarkInOrderUnderTheRow) {
    PointSelector* row = MakeRow();
    row->InstantiatePoints(4);
    // Stops the test on a wrong count, since the loop below indexes four dots.
    ASSERT_EQ(row->points().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        PointSlider* dot = row->points()[i].get();
        EXPECT_FALSE(dot->isOn());
        EXPECT_FALSE(dot->_onImage->gameObject()->activeSelf());
        EXPECT_TRUE(dot->_offImage->gameObject()->activeSelf());
        EXPECT_EQ(dot->transform()->GetSiblingIndex(), static_cast<int>(i));
    }
}

TEST_F(PointSelectorTest, TurnInIndexShowsExactlyOneImageAndIgnoresOtherIndices) {
    PointSelector* row = MakeRow();
    row->InstantiatePoints(3);
    row->TurnInIndex(1, true);
    PointSlider* dot = row->points()[1].get();
    EXPECT_TRUE(dot->_onImage->gameObject()->activeSelf());
    EXPECT_FALSE(dot->_offImage->gameObject()->activeSelf());
    row->TurnInIndex(1, false);
    EXPECT_FALSE(dot->isOn());
    // With three dots the valid indices are 0 to 2, so these two sit just outside either end. Both
    // must be ignored without lighting a neighbour.
    row->TurnInIndex(-1, true);
    row->TurnInIndex(3, true);
    for (auto& point : row->points()) EXPECT_FALSE(point->isOn());
}

TEST_F(PointSelectorTest, ColoursCycleThroughTheListWhenAllowed) {
    PointSelector* row = MakeRow();
    std::vector<PointSliderColors> colours;
    for (int i = 0; i < 3; ++i) colours.push_back({MakeSprite(), MakeSprite()});
    row->colorSprites = colours;
    row->allowDiferentColors = true;
    row->InstantiatePoints(5);
    // The pair is chosen by the dot's index modulo the list length: with three pairs, dot 3 wraps
    // to pair 0 and dot 4 to pair 1.
    const int expected[] = {0, 1, 2, 0, 1};
    for (std::size_t i = 0; i < 5; ++i) {
        PointSlider* dot = row->points()[i].get();
        EXPECT_EQ(dot->_offImage->sprite, colours[expected[i]].offSprite) << i;
        EXPECT_EQ(dot->_onImage->sprite, colours[expected[i]].onSprite) << i;
    }
}

TEST_F(PointSelectorTest, WithoutPermissionTheDotsKeepTheTemplateLook) {
    PointSelector* row = MakeRow();
    // A pair is supplied but allowDiferentColors is left at its default, so the list must be
    // ignored and the template's empty sprites kept.
    row->colorSprites = {{MakeSprite(), MakeSprite()}};
    row->InstantiatePoints(2);
    for (auto& point : row->points()) {
        EXPECT_EQ(point->_onImage->sprite, nullptr);
        EXPECT_EQ(point->_offImage->sprite, nullptr);
    }
}

TEST_F(PointSelectorTest, AMissingTemplateIsADiagnosticAndNoDots) {
    PointSelector* row = MakeRow();
    row->_pointTemplate = nullptr;
    row->InstantiatePoints(3);
    EXPECT_TRUE(row->points().empty());
    EXPECT_TRUE(Logged("has no dot template"));
}

}  // namespace
}  // namespace zorvani::testing
