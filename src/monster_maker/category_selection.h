// The maker's choosing column: the category buttons with their selection slide, the part
// buttons, the vertically paged strip that holds them and its swipe recogniser.
// Leaves out what a choice does: the screen's manager wires the events to the layers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common_ui/carrousel_slide.h"
#include "monster_maker/monster_catalogue.h"
#include "platform/anim/tween.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"

namespace zv {
// Declarations are enough here, as the header just holds these types through references and
// pointers. Code that calls their members needs the full headers.
class Button;
class Image;
class RectTransform;
class Sprite;
}  // namespace zv

namespace zorvani {

// One category button. It knows its id but no category: it reports clicks by that id and slides
// when told that its selection changed.
class ButtonSelectCategory : public zv::Behaviour {
  public:
    // Local x of the selected button; an unselected one rests at 0.
    static constexpr float SELECTED_X = -20.f;
    static constexpr float SELECT_SECONDS = 0.15f;

    zv::Event<int32_t> SelectButtonCategoryEvent;
    zv::Ref<zv::Button> _button;
    zv::Ref<zv::Image> _btnImage;
    // Overwritten with the button's list position when SelectCategoryManager wakes.
    int32_t _id = 0;
    bool _isSelected = false;

    zv::Button* Btn() const { return _button.get(); }
    void SetId(int32_t id) { _id = id; }
    void SetSprite(std::shared_ptr<const zv::Sprite> sprite);
    void SetSelect(bool isSelected);
    void AnimSelect();
    void AnimDeselect();

  protected:
    void Awake() override;
};

// Keeps one category button selected at a time. The buttons, categories and sprites are parallel
// lists: entry i of each belongs to button i.
class SelectCategoryManager : public zv::Behaviour {
  public:
    zv::Event<Category> ChangeCategoryEvent;
    std::vector<zv::Ref<ButtonSelectCategory>> _buttonSelectCategories;
    std::vector<Category> _categories;
    std::vector<std::shared_ptr<const zv::Sprite>> _buttonSprites;
    // -1 means that nothing is selected yet, which lets the first choice through even when it is
    // button 0.
    int32_t _indexSelected = -1;
    // Serves as the opening choice and as the answer of CategorySelected while the index has no
    // category.
    Category _initialCategory = Category::Body;

    void OnChangeCategory(int32_t idSelected);
    // The enum's number is used as a button index, so the initial category's button has to stand
    // at that position in the lists.
    void GameStart() { OnChangeCategory(static_cast<int32_t>(_initialCategory)); }
    void SetInitialCategorySelected() { GameStart(); }
    Category CategorySelected() const;
    ButtonSelectCategory* CurrentBtnSelected() const;
    bool IsNotValidButton() const { return !IsValid(_indexSelected); }
    bool IsSameId(int32_t id) const { return id == _indexSelected; }
    // Changes the index alone: no button slides and no event is raised, unlike OnChangeCategory.
    void SetNewIndex(int32_t id) { _indexSelected = id; }
    void Init(IItemsDataProvider* itemsDataProvider) { _itemsDataProvider = itemsDataProvider; }

  protected:
    void Awake() override;

  private:
    // Checks against the buttons, not the categories, so a valid index can still have no category.
    bool IsValid(int32_t index) const {
        return index >= 0 && index < static_cast<int32_t>(_buttonSelectCategories.size());
    }

    zv::Ref<IItemsDataProvider> _itemsDataProvider;
};

class PartChooseButton : public zv::Behaviour {
  public:
    zv::Ref<zv::Image> _btnImage;
    zv::Ref<zv::Button> _btn;

    zv::Button* Btn() const { return _btn.get(); }
    // The part's own picture, fitted into the button's face.
    void SetButtonSprite(std::shared_ptr<const zv::Sprite> sprite);
    void Show(bool show);
};

// Pages a vertical strip. MoveLeft and MoveRight stop at the first and last page, and the strip's
// height follows from the page number.
class SliderTopDown : public zv::Behaviour {
  public:
    static constexpr float APPEAR_SECONDS = 0.6f;
    static constexpr float MOVE_SECONDS = 0.4f;

    zv::Ref<zv::RectTransform> _rectTransform;
    // Height of one page in the strip's units. At 0 the strip stays in the same place on every
    // page.
    float sizePageToMove = 0.f;
    int32_t _maxPerPage = 4;
    int32_t _currentPage = 0;
    int32_t _totalPages = 1;
    // Target height of the tweens, valid after SetNextPosition has run for the current page.
    float _positionY = 0.f;
    zv::Tween _tweener;
    // The page buttons, when the scene has them: each shows only while it has a page to go to.
    zv::Ref<zv::GameObject> _previousButton;
    zv::Ref<zv::GameObject> _nextButton;

    void OnChangeCategory(int32_t totalItems);
    void MoveRight();
    void MoveLeft();
    void ResetPage();
    // An empty category still counts as one page, so the last page number is never -1 for it.
    void SetTotalPage(int32_t total) { _totalPages = total == 0 ? 1 : total; }
    void UpdatePagePosition();
    // Later pages lie further down, so the strip moves up to show them: with a page size of 400,
    // page 2 needs a height of 800.
    void SetNextPosition() { _positionY = sizePageToMove * static_cast<float>(_currentPage); }
    bool IsCurrentPageZeroOrExceedLimitLeft() const { return _currentPage <= 0; }
    // The last page is _totalPages - 1. With one page this limit and the left one hold together,
    // and neither move does anything.
    bool IsCurrentPageExceedLimitRight() const { return _currentPage >= _totalPages - 1; }

  private:
    void AppearAnim();
    void MoveAnim();
    void ShowPageButtons();
};

// Turns a vertical drag into page steps for the strip. Positions are compared with two thresholds,
// one step below and one step above startPoint.
class SlideDetectionArea : public zv::Behaviour,
                           public zv::IBeginDragHandler,
                           public zv::IDragHandler,
                           public zv::IEndDragHandler {
  public:
    static constexpr float REFERENCE_HEIGHT = 720.f;

    zv::Ref<SliderTopDown> _sliderTopDown;
    float startPoint = 0.f;
    float deltaY = 0.f;
    float lastDeltaY = 0.f;
    // Named after sideways swipes: Left is a drag upward, Right a drag downward, Center no
    // direction yet.
    SlideState isGoingTo = SlideState::Center;
    float threshHold = 100.f;
    // The step actually used, derived from threshHold by RefreshScale; setting threshHold alone
    // does not change it.
    float scaleThreshHold = 100.f;
    // The lower bound, reached by dragging down; rightThreshHold is the upper one.
    float leftThreshHold = 0.f;
    float rightThreshHold = 0.f;
    bool isActive = true;

    void RefreshScale(float newThresh);
    float GetThreshHold() const { return threshHold; }
    void ChangeDirection(float newStart, SlideState dir);

    void OnBeginDrag(zv::PointerEventData& eventData) override;
    void OnDrag(zv::PointerEventData& eventData) override;
    // Letting go turns no page. An unfinished step is dropped, since the next drag starts
    // measuring afresh.
    void OnEndDrag(zv::PointerEventData&) override {}

  protected:
    // Takes the screen height as it is now; after a change of height RefreshScale has to be called
    // again.
    void Awake() override { RefreshScale(threshHold); }

  private:
    // Must follow a change of startPoint, or the thresholds would still belong to the old start.
    void Recentre() {
        leftThreshHold = startPoint - scaleThreshHold;
        rightThreshHold = startPoint + scaleThreshHold;
    }
    void StepPast(float threshold, float y);
    void RequestChange();
};

}  // namespace zorvani
