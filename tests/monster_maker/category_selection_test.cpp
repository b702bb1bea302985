/*
 * Checks the category column of the monster maker and the strip of items that turns its pages
 * vertically. BuildColumn makes three separate parts: the buttons under a SelectCategoryManager, a
 * SliderTopDown and a SlideDetectionArea that drives this slider. The manager is not wired to the
 * strip here, so tests call OnChangeCategory with an item count themselves. Page numbers and page
 * buttons change at once, while positions are animated and need StepSeconds before they are
 * compared.
 */
#include "monster_maker/category_selection.h"

#include <gtest/gtest.h>

#include "monster_maker_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani::testing {
namespace {

class CategorySelectionTest : public MonsterMakerTest {
  protected:
    // How far the strip travels for one page, so page n rests at n * 420.
    static constexpr float PAGE = 420.f;

    void BuildColumn() {
        zv::World::BuildGuard guard(world);
        zv::GameObject* root = zv::GameObject::CreateUI("Column", nullptr);
        manager = root->AddComponent<SelectCategoryManager>();
        // Button i gets the category with value i, so an index into buttons is also the category's
        // number: 1 is Body and 3 is Mouth.
        for (int i = 0; i < CATEGORY_COUNT; ++i) {
            zv::GameObject* go =
                zv::GameObject::CreateUI("Category" + std::to_string(i), root->transform());
            go->AddComponent<zv::Image>();
            auto* button = go->AddComponent<ButtonSelectCategory>();
            button->_button = go->AddComponent<zv::Button>();
            manager->_buttonSelectCategories.emplace_back(button);
            manager->_categories.push_back(static_cast<Category>(i));
            buttons.push_back(button);
        }
        manager->_buttonSprites.assign(CATEGORY_COUNT, nullptr);
        // Records each event in order, so tests can check both which category was raised and how
        // often.
        manager->ChangeCategoryEvent.Subscribe([this](Category c) { raised.push_back(c); });
        zv::GameObject* stripObject = zv::GameObject::CreateUI("Strip", nullptr);
        strip = stripObject->AddComponent<SliderTopDown>();
        strip->_rectTransform = static_cast<zv::RectTransform*>(stripObject->transform());
        strip->sizePageToMove = PAGE;
        swipe = zv::GameObject::CreateUI("Swipe", nullptr)->AddComponent<SlideDetectionArea>();
        swipe->_sliderTopDown = strip;
        swipe->threshHold = 100.f;
    }
    float StripY() const { return strip->_rectTransform->anchoredPosition().y; }
    float X(int i) const {
        return buttons[static_cast<std::size_t>(i)]->transform()->localPosition().x;
    }

    // The first value starts the drag and each later one is a move, so the list must hold at least
    // one value. No end of drag is sent; the next call simply begins a new one.
    void Swipe(std::initializer_list<float> ys) {
        zv::PointerEventData e;
        auto it = ys.begin();
        e.position = {0.f, *it};
        swipe->OnBeginDrag(e);
        for (++it; it != ys.end(); ++it) {
            e.position = {0.f, *it};
            swipe->OnDrag(e);
        }
    }

    SelectCategoryManager* manager = nullptr;
    std::vector<ButtonSelectCategory*> buttons;
    std::vector<Category> raised;
    SliderTopDown* strip = nullptr;
    SlideDetectionArea* swipe = nullptr;
};

TEST_F(CategorySelectionTest, OneCategoryIsSelectedAndTappingItAgainDoesNothing) {
    BuildColumn();
    Step();
    // Starting the game selects Body by itself and raises exactly one event for it.
    manager->GameStart();
    StepSeconds(0.3f);
    ASSERT_EQ(raised, std::vector<Category>{Category::Body});
    EXPECT_FLOAT_EQ(X(1), ButtonSelectCategory::SELECTED_X);
    EXPECT_FLOAT_EQ(X(0), 0.f);
    buttons[1]->Btn()->onClick.Raise();
    StepSeconds(0.3f);
    EXPECT_EQ(raised.size(), 1u) << "the selected category again raises nothing";
    buttons[3]->Btn()->onClick.Raise();
    StepSeconds(0.3f);
    EXPECT_EQ(raised.back(), Category::Mouth);
    EXPECT_FLOAT_EQ(X(3), ButtonSelectCategory::SELECTED_X);
    EXPECT_FLOAT_EQ(X(1), 0.f);
    EXPECT_EQ(manager->CurrentBtnSelected(), buttons[3]);
}

TEST_F(CategorySelectionTest, PagesAreTheItemsOverThePageSizeRoundedUpAndNeverNone) {
    BuildColumn();
    strip->_maxPerPage = 4;
    // With 4 items to a page, 5 items need a second page and 17 a fifth, while 16 still fit into
    // four. No items at all still count as one page.
    const struct { int items, pages; } cases[] = {{4, 1}, {5, 2}, {0, 1}, {16, 4}, {17, 5}};
    for (const auto& c : cases) {
        strip->OnChangeCategory(c.items);
        EXPECT_EQ(strip->_totalPages, c.pages) << c.items << " items";
    }
}

TEST_F(CategorySelectionTest, TheStripRisesFromTwoPagesBelowAndStaysWithinItsPages) {
    BuildColumn();
    strip->_maxPerPage = 3;
    // Seven items at three to a page make pages 0 to 2.
    strip->OnChangeCategory(7);
    EXPECT_FLOAT_EQ(StripY(), -2.f * PAGE);
    StepSeconds(0.3f);
    // A new category halfway through the rise starts it again from two pages below.
    strip->OnChangeCategory(7);
    EXPECT_FLOAT_EQ(StripY(), -2.f * PAGE);
    // Enough for a full rise counted from the restart, so the strip has reached page 0.
    StepSeconds(0.7f);
    EXPECT_FLOAT_EQ(StripY(), 0.f);
    // Already on the first page, so neither the page nor the position changes.
    strip->MoveLeft();
    StepSeconds(0.5f);
    EXPECT_EQ(strip->_currentPage, 0);
    EXPECT_FLOAT_EQ(StripY(), 0.f);
    // Two turns with no time between them both count, and the strip ends at 2 * 420 = 840 instead
    // of stopping after one page.
    strip->MoveRight();
    strip->MoveRight();
    StepSeconds(0.5f);
    EXPECT_EQ(strip->_currentPage, 2);
    EXPECT_FLOAT_EQ(StripY(), 2.f * PAGE);
    strip->MoveRight();
    StepSeconds(0.5f);
    EXPECT_EQ(strip->_currentPage, 2) << "the last page stays";
    EXPECT_FLOAT_EQ(StripY(), 2.f * PAGE);
}

TEST_F(CategorySelectionTest, ThePageButtonsShowOnlyWhereThereIsAPageToGoTo) {
    BuildColumn();
    zv::GameObject* up = nullptr;
    zv::GameObject* down = nullptr;
    {
        zv::World::BuildGuard guard(world);
        up = zv::GameObject::CreateUI("Up", nullptr);
        down = zv::GameObject::CreateUI("Down", nullptr);
    }
    // The other tests leave these two unset, so the strip also has to work without page buttons.
    strip->_previousButton = up;
    strip->_nextButton = down;
    strip->_maxPerPage = 3;
    // Six items at three to a page make two pages, so one turn reaches the last. The buttons are
    // checked without a step, as they follow the page at once.
    strip->OnChangeCategory(6);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_TRUE(down->activeSelf());
    strip->MoveRight();
    EXPECT_TRUE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf());
    // Called while on page 1: the new category starts again from page 0.
    strip->OnChangeCategory(2);
    EXPECT_FALSE(up->activeSelf());
    EXPECT_FALSE(down->activeSelf()) << "one page: nowhere to go";
}

TEST_F(CategorySelectionTest, SwipesTurnOnePagePerStepAndTheFirstMoveOnlyDecides) {
    BuildColumn();
    strip->_maxPerPage = 3;
    // Five pages, 0 to 4, so the swipes below are not cut short by the last page.
    strip->OnChangeCategory(15);
    // At the screen height used here a step stays at 100 pixels.
    swipe->RefreshScale(100.f);
    // Up 250 px slowly: pages at 100 and 200.
    Swipe({300.f, 310.f, 350.f, 400.f, 450.f, 500.f, 550.f});
    EXPECT_EQ(strip->_currentPage, 2);
    // The first move, however far, turns nothing.
    strip->ResetPage();
    Swipe({100.f, 600.f});
    EXPECT_EQ(strip->_currentPage, 0);
    // Up 75 then down 125 from the turn: nothing on the way up, one page back on the way down.
    strip->MoveRight();
    // Measured from the start at 300, the end at 250 is only 50 down and would turn nothing.
    // Distance counts from the turn at 375, where 250 is 125 down and so one step.
    Swipe({300.f, 310.f, 340.f, 375.f, 350.f, 300.f, 250.f});
    EXPECT_EQ(strip->_currentPage, 0);
    // The same from page 0 stays on page 0.
    Swipe({300.f, 310.f, 340.f, 375.f, 350.f, 300.f, 250.f});
    EXPECT_EQ(strip->_currentPage, 0);
    // The same kind of swipe over 400 pixels would turn several pages if the area were active.
    swipe->isActive = false;
    Swipe({300.f, 310.f, 500.f, 700.f});
    EXPECT_EQ(strip->_currentPage, 0);
}

TEST_F(CategorySelectionTest, TheSwipeStepFollowsTheScreenHeight) {
    BuildColumn();
    zv::Screen::SetSize(2400, 1080);
    swipe->RefreshScale(100.f);
    // The step grows with the height alone: 100 * 1080 / 720 = 150. The width grows from 1280 to
    // 2400 and plays no part.
    EXPECT_FLOAT_EQ(swipe->scaleThreshHold, 150.f);
    // The screen size is static state, so it is put back for the tests that follow.
    zv::Screen::SetSize(1280, 720);
}

}  // namespace
}  // namespace zorvani::testing
