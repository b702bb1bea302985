/*
 * Drives the choosing column through two chains. In the first, a category button raises its id,
 * and the manager slides the old button back, the new one out, and passes on the matching
 * Category. In the second, the detection area measures a vertical drag in steps and asks the strip
 * for one page per step; the strip keeps the page in range, derives its target height from it and
 * tweens there. The strip returns to its first page when it is told a new category's item count.
 */
#include "monster_maker/category_selection.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

void ButtonSelectCategory::Awake() {
    // The id is read at the moment of the click, so SetId may still change it after this
    // subscription.
    if (_button) _button->onClick.Subscribe(this, [this] { SelectButtonCategoryEvent.Raise(_id); });
}

void ButtonSelectCategory::SetSprite(std::shared_ptr<const zv::Sprite> sprite) {
    if (_btnImage) _btnImage->sprite = std::move(sprite);
}

void ButtonSelectCategory::SetSelect(bool isSelected) {
    _isSelected = isSelected;
    if (isSelected)
        AnimSelect();
    else
        AnimDeselect();
}

void ButtonSelectCategory::AnimSelect() {
    zv::DOLocalMoveX(transform(), SELECTED_X, SELECT_SECONDS).SetTarget(this);
}

void ButtonSelectCategory::AnimDeselect() {
    zv::DOLocalMoveX(transform(), 0.f, SELECT_SECONDS).SetTarget(this);
}

// A button's place in the list becomes its id, and the same number indexes the sprites and the
// categories. A null entry is skipped but keeps its number, so later buttons do not shift.
void SelectCategoryManager::Awake() {
    for (std::size_t i = 0; i < _buttonSelectCategories.size(); ++i) {
        ButtonSelectCategory* button = _buttonSelectCategories[i].get();
        if (!button) continue;
        button->SetId(static_cast<int32_t>(i));
        if (i < _buttonSprites.size()) button->SetSprite(_buttonSprites[i]);
        button->_isSelected = false;
        button->AnimDeselect();
        button->SelectButtonCategoryEvent.Subscribe(this,
                                                    [this](int32_t id) { OnChangeCategory(id); });
    }
}

// Choosing the current button again does nothing. The old button has to be looked up before
// _indexSelected changes, because CurrentBtnSelected reads that field.
void SelectCategoryManager::OnChangeCategory(int32_t idSelected) {
    if (idSelected == _indexSelected) return;
    if (ButtonSelectCategory* old = CurrentBtnSelected()) old->SetSelect(false);
    _indexSelected = idSelected;
    if (ButtonSelectCategory* now = CurrentBtnSelected()) now->SetSelect(true);
    // A button may have no category behind it. With five buttons and four categories, button 4
    // still slides out, but no event is raised.
    if (_indexSelected < 0 || _indexSelected >= static_cast<int32_t>(_categories.size())) {
        zv::Log("Monster maker: no category for button " + std::to_string(_indexSelected));
        return;
    }
    ChangeCategoryEvent.Raise(CategorySelected());
}

Category SelectCategoryManager::CategorySelected() const {
    if (_indexSelected < 0 || _indexSelected >= static_cast<int32_t>(_categories.size()))
        return _initialCategory;
    return _categories[static_cast<std::size_t>(_indexSelected)];
}

// Null stands both for an index outside the list and for an empty entry in it.
ButtonSelectCategory* SelectCategoryManager::CurrentBtnSelected() const {
    if (!IsValid(_indexSelected)) return nullptr;
    return _buttonSelectCategories[static_cast<std::size_t>(_indexSelected)].get();
}

void PartChooseButton::SetButtonSprite(std::shared_ptr<const zv::Sprite> sprite) {
    if (!_btnImage) return;
    // A part whose art is missing shows an empty card rather than a white square.
    _btnImage->set_enabled(sprite != nullptr);
    // The move empties the pointer, so the null test has to come first.
    _btnImage->sprite = std::move(sprite);
    _btnImage->preserveAspect = true;
}

void PartChooseButton::Show(bool show) {
    gameObject()->SetActive(show);
}

void SliderTopDown::OnChangeCategory(int32_t totalItems) {
    _currentPage = 0;
    // Rounds up: nine items at four a page give 2.25, so 3 pages. Zero items give 0, which
    // SetTotalPage turns into 1.
    const auto pages = static_cast<int32_t>(
        std::ceil(static_cast<float>(totalItems) / static_cast<float>(std::max(_maxPerPage, 1))));
    // The total must be set before AppearAnim, which uses it to show or hide the next button.
    SetTotalPage(pages);
    AppearAnim();
}

void SliderTopDown::MoveRight() {
    if (IsCurrentPageExceedLimitRight()) return;
    ++_currentPage;
    UpdatePagePosition();
}

void SliderTopDown::MoveLeft() {
    if (IsCurrentPageZeroOrExceedLimitLeft()) return;
    --_currentPage;
    UpdatePagePosition();
}

// Replays the rise from the first page and keeps the page count.
void SliderTopDown::ResetPage() {
    _currentPage = 0;
    AppearAnim();
}

void SliderTopDown::UpdatePagePosition() {
    // MoveAnim reads the height computed here, so the order matters.
    SetNextPosition();
    MoveAnim();
}

// The strip rises from two pages below, so a new category's parts come up into view.
void SliderTopDown::AppearAnim() {
    // A rise still running would go on pulling the strip to its old target.
    if (_tweener) _tweener.Kill();
    ShowPageButtons();
    if (!_rectTransform) return;
    const float x = _rectTransform->anchoredPosition().x;
    _rectTransform->set_anchoredPosition({x, -2.f * sizePageToMove});
    SetNextPosition();
    _tweener =
        zv::DOAnchorPos(_rectTransform.get(), {x, _positionY}, APPEAR_SECONDS).SetTarget(this);
}

// On page 0 of 3 just the next button shows; with a single page both are hidden.
void SliderTopDown::ShowPageButtons() {
    if (_previousButton) _previousButton->SetActive(!IsCurrentPageZeroOrExceedLimitLeft());
    if (_nextButton) _nextButton->SetActive(!IsCurrentPageExceedLimitRight());
}

void SliderTopDown::MoveAnim() {
    ShowPageButtons();
    if (!_rectTransform) return;
    const float x = _rectTransform->anchoredPosition().x;
    zv::DOAnchorPos(_rectTransform.get(), {x, _positionY}, MOVE_SECONDS).SetTarget(this);
}

void SlideDetectionArea::RefreshScale(float newThresh) {
    threshHold = newThresh;
    // Keeps a step the same share of the screen's height: 100 becomes 150 on a screen 1080 high.
    scaleThreshHold = threshHold * static_cast<float>(zv::Screen::height) / REFERENCE_HEIGHT;
}

void SlideDetectionArea::ChangeDirection(float newStart, SlideState dir) {
    startPoint = newStart;
    lastDeltaY = 0.f;
    isGoingTo = dir;
    Recentre();
}

void SlideDetectionArea::OnBeginDrag(zv::PointerEventData& eventData) {
    if (!isActive) return;
    isGoingTo = SlideState::Center;
    startPoint = eventData.position.y;
    deltaY = lastDeltaY = 0.f;
    Recentre();
}

// Pointer y grows upward. Moving up past one step turns to the next page, moving down to the
// previous one; a turn of the finger re-arms the measure where it turned.
void SlideDetectionArea::OnDrag(zv::PointerEventData& eventData) {
    if (!isActive) return;
    const float y = eventData.position.y;
    lastDeltaY = deltaY;
    deltaY = y - startPoint;
    // A drag event without vertical movement ends here, so the choice of direction below never
    // sees a zero delta.
    if (deltaY == lastDeltaY) return;
    switch (isGoingTo) {
        // The first movement settles the direction and does not test the thresholds. Left stands
        // for the finger going up and Right for it going down.
        case SlideState::Center:
            isGoingTo = deltaY <= 0.f ? SlideState::Right : SlideState::Left;
            return;
        case SlideState::Left:
            if (deltaY < lastDeltaY)
                ChangeDirection(y, SlideState::Right);
            else if (y >= rightThreshHold)
                StepPast(rightThreshHold, y);
            return;
        case SlideState::Right:
            if (deltaY > lastDeltaY)
                ChangeDirection(y, SlideState::Left);
            else if (y <= leftThreshHold)
                StepPast(leftThreshHold, y);
            return;
    }
}

// The next step is measured from the threshold just crossed, so one long drag turns a page
// per step.
void SlideDetectionArea::StepPast(float threshold, float y) {
    // One event turns at most one page, even if the finger jumped several steps; a later event can
    // take the next.
    startPoint = threshold;
    deltaY = lastDeltaY = y - threshold;
    Recentre();
    RequestChange();
}

void SlideDetectionArea::RequestChange() {
    deltaY = 0.f;
    if (!_sliderTopDown) return;
    // The names cross over: Right is a downward drag, which goes back a page.
    if (isGoingTo == SlideState::Right)
        _sliderTopDown->MoveLeft();
    else
        _sliderTopDown->MoveRight();
}

}  // namespace zorvani
