/*
 * Pages through the song buttons by sliding the row that holds them. On waking, the list works out
 * its page count and hands each button its index and song name, which the button later writes into
 * its label. A press on a song goes to the manager by that index, while a press on a page button
 * moves the current page, refreshes the arrows and starts the slide.
 */
#include "xylophone/music_list.h"

#include <algorithm>

#include "common_ui/panel_animation.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "xylophone/xilofon_manager.h"

namespace zorvani {

void XilofonButtonSong::Awake() {
    if (!_btn) _btn = GetComponent<zv::Button>();
    if (zv::Button* button = _btn.get()) button->onClick.Subscribe(this, [this] { OnClick(); });
}

void XilofonButtonSong::Start() {
    // The label is made once from the values held at this moment, so index and name must be set
    // before. Index 0 with the name "Song" reads "1 - Song".
    if (_txt) _txt->text = std::to_string(indexInPage + 1) + " - " + musicName;
}

void XilofonButtonSong::OnClick() {
    XilofonManager* manager = XilofonManager::Instance.get();
    if (!manager) return;
    manager->OnMusicSelect(indexInPage);
    if (PanelAnimation* panel = manager->panelAnimation()) panel->CloseAnimation();
}

void MusicList::Awake() {
    XilofonManager* manager = XilofonManager::Instance.get();
    // Without a manager the buttons themselves set the page count, and each keeps the name it
    // already had.
    std::size_t songs = manager ? manager->MusicList().size() : _btns.size();
    // At least 1, so the division below cannot be by zero.
    int perPage = std::max(1, _maxPerPage);
    // Rounds up so that a part-filled last page counts: 12 songs at 5 a page give (12 + 4) / 5 =
    // 3.
    _totalPages = static_cast<int>((songs + static_cast<std::size_t>(perPage) - 1) /
                                   static_cast<std::size_t>(perPage));
    for (std::size_t i = 0; i < _btns.size(); ++i) {
        XilofonButtonSong* button = _btns[i].get();
        if (!button) continue;
        button->indexInPage = static_cast<int>(i);
        if (manager && i < manager->MusicList().size())
            button->musicName = manager->MusicList()[i].GetMusicName();
    }
    if (zv::Button* b = next.get()) b->onClick.Subscribe(this, [this] { ChangePage(true); });
    if (zv::Button* b = previous.get()) b->onClick.Subscribe(this, [this] { ChangePage(false); });
}

void MusicList::OnEnable() {
    UpdatePageButtons();
}

void MusicList::OnDisable() {
    _slide.Kill();
}

void MusicList::UpdatePageButtons() {
    bool several = _totalPages > 1;
    if (zv::Button* b = previous.get())
        b->gameObject()->SetActive(several && _currentIndexPage > 0);
    if (zv::Button* b = next.get())
        b->gameObject()->SetActive(several && _currentIndexPage < _totalPages - 1);
}

void MusicList::ChangePage(bool toNext) {
    // Stops the running slide first, so that two tweens never pull the row at once when pages are
    // changed quickly.
    _slide.Kill();
    // Clamped at both ends, so a step past the last page stays there; the inner max keeps the
    // range valid when there are no pages.
    int page = std::clamp(_currentIndexPage + (toNext ? 1 : -1), 0, std::max(0, _totalPages - 1));
    _currentIndexPage = page;
    UpdatePageButtons();
    zv::RectTransform* row = _layoutTransform.get();
    if (!row || static_cast<std::size_t>(page) >= pagesTransforms.size()) return;
    zv::RectTransform* target = pagesTransforms[static_cast<std::size_t>(page)].get();
    if (!target) return;
    // The row moves opposite to the page's own offset: a page at x = 800 is brought into view by
    // sliding the row to -800.
    _slide = zv::DOLocalMoveX(row, -target->localPosition().x, SLIDE_SECONDS)
                 .SetEase(zv::EaseType::Linear)
                 .SetTarget(this);
}

}  // namespace zorvani
