// The paged song list: one button per song on pages of five, page buttons that show only
// where there is a page to go to, and a short slide between pages.
// Leaves out the songs themselves (the manager holds them) and the panel's open and close.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/tween.h"
#include "platform/core/gameobject.h"

namespace zv {
class Button;
class RectTransform;
class Text;
}  // namespace zv

namespace zorvani {

class XilofonButtonSong : public zv::Behaviour {
  public:
    zv::Ref<zv::Button> _btn;
    zv::Ref<zv::Text> _txt;
    std::string musicName;
    int indexInPage = 0;  // the song's index in the whole list

    // Selects the song and closes the song panel.
    void OnClick();

  protected:
    void Awake() override;
    void Start() override;
};

class MusicList : public zv::Behaviour {
  public:
    static constexpr int DEFAULT_MAX_PER_PAGE = 5;
    static constexpr float SLIDE_SECONDS = 0.3f;

    // Scene data.
    std::vector<zv::Ref<zv::RectTransform>> pagesTransforms;
    std::vector<zv::Ref<XilofonButtonSong>> _btns;
    zv::Ref<zv::Button> next;
    zv::Ref<zv::Button> previous;
    zv::Ref<zv::RectTransform> _layoutTransform;
    int _maxPerPage = DEFAULT_MAX_PER_PAGE;

    int totalPages() const { return _totalPages; }
    int currentPage() const { return _currentIndexPage; }

    void ChangePage(bool next);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void UpdatePageButtons();

    int _totalPages = 0;
    int _currentIndexPage = 0;
    zv::Tween _slide;
};

}  // namespace zorvani
