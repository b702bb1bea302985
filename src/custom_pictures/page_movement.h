// The paged row of the family's pictures: which page shows, how many there are, and the slide
// from one to the next. Leaves out the buttons: the row's layout places them.
#pragma once

namespace zv {
class RectTransform;
}

namespace zorvani {

struct PageMovementConfig {
    float _spacePage = 0.f;  // distance between two pages, canvas units
    int _maxPerPage = 6;
    float SpacePage() const { return _spacePage; }
    int MAXPerPage() const { return _maxPerPage; }
};

class PageMovement {
  public:
    static constexpr float SLIDE_SECONDS = 0.4f;

    PageMovement(zv::RectTransform* row, PageMovementConfig config)
        : _rectTransform(row), _config(config) {}

    void MoveLeft();
    void MoveRight();
    void UpdatePagePosition();
    // Pages for `total` buttons: at least one.
    void ReCalculateTotalPages(int total);
    void OnAddPicture();
    void OnDeletePicture();
    bool IsLastButtonInAPreviousPage();
    bool IsNewButtonInAnotherPage();
    void SetCurrentPositionX();
    bool IsCurrentPageZeroOrExceedLimitLeft() const { return _currentPage <= 0; }
    bool IsCurrentPageExceedLimitRight() const { return _currentPage >= _totalPages - 1; }

    int currentPage() const { return _currentPage; }
    int totalPages() const { return _totalPages; }
    float positionX() const { return _positionX; }

  private:
    zv::RectTransform* _rectTransform;
    PageMovementConfig _config;
    int _currentPage = 0;
    int _totalPages = 1;
    float _positionX = 0.f;
};

}  // namespace zorvani
