/*
 * Tracks the current page of a row and slides the row to it. The add and delete methods compare
 * against the stored page count, so ReCalculateTotalPages has to run before them.
 */
#include "custom_pictures/page_movement.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/tween.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

void PageMovement::MoveLeft() {
    if (_currentPage <= 0) return;
    --_currentPage;
    UpdatePagePosition();
}

void PageMovement::MoveRight() {
    if (_currentPage >= _totalPages - 1) return;
    ++_currentPage;
    UpdatePagePosition();
}

void PageMovement::SetCurrentPositionX() {
    // Later pages lie to the right, so the row moves left: page 2 with a spacing of 900 gives
    // -1800.
    _positionX = -_config.SpacePage() * static_cast<float>(_currentPage);
}

void PageMovement::UpdatePagePosition() {
    SetCurrentPositionX();
    if (!_rectTransform) return;
    zv::DOAnchorPosX(_rectTransform, _positionX, SLIDE_SECONDS).SetEase(zv::EaseType::OutQuad);
}

void PageMovement::ReCalculateTotalPages(int total) {
    // Rounds up: 13 buttons at 6 per page need 3 pages, and 0 still give 1. The current page is
    // left alone, even if it is now past the end.
    const int perPage = std::max(1, _config.MAXPerPage());
    _totalPages = std::max(
        1, static_cast<int>(std::ceil(static_cast<float>(total) / static_cast<float>(perPage))));
}

void PageMovement::OnAddPicture() {
    if (_totalPages > 1 && _currentPage < _totalPages - 1) {
        _currentPage = _totalPages - 1;
        UpdatePagePosition();
    }
}

void PageMovement::OnDeletePicture() {
    if (_currentPage >= _totalPages - 1) {
        _currentPage = _totalPages - 1;
        UpdatePagePosition();
    }
}

// Changes the page as well as answering, but does not slide; the row moves only with a later
// UpdatePagePosition.
bool PageMovement::IsNewButtonInAnotherPage() {
    if (_totalPages > 1 && _currentPage < _totalPages - 1) {
        _currentPage = _totalPages - 1;
        return true;
    }
    return false;
}

bool PageMovement::IsLastButtonInAPreviousPage() {
    if (_currentPage >= _totalPages - 1) {
        _currentPage = _totalPages - 1;
        return true;
    }
    return false;
}

}  // namespace zorvani
