/*
 * Hands entry groups to page objects and opens the carousel on the stored page, or shows entries
 * on a fixed set of buttons. Awake finds the carousel and Start uses it: pages are filled first,
 * then the start page is placed, then the points are set up.
 */
#include "app_shell/games_menu/selection_menu.h"

#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/services/settings.h"

namespace zorvani {
namespace {

// Entry i goes to button i; entries without a button are ignored.
void ShowEntries(const std::vector<zv::Ref<SelectGameButton>>& buttons,
                 const std::vector<std::shared_ptr<const GameScriptable>>& entries) {
    // Buttons beyond the last entry are left as they are, not hidden as on a carousel page.
    for (std::size_t i = 0; i < entries.size() && i < buttons.size(); ++i) {
        SelectGameButton* button = buttons[i].get();
        if (!button || !entries[i]) continue;
        button->SetData(*entries[i]);
        button->ShowButton();
    }
}

}  // namespace

int SelectionMenu::LastPage() {
    return zv::PlayerPrefs::GetInt(SELECTION_MENU_LAST_PAGE, 0);
}

int SelectionMenu::StartPage(int pageCount) {
    const int last = LastPage();
    // The stored number can be out of date when the list got shorter: 4 with three pages opens
    // page 0, while 2 is kept.
    return last >= 0 && last < pageCount ? last : 0;
}

void SelectionMenu::Awake() {
    if (!IsActivated) return;
    _carrousel = zv::FindObjectOfType<CarrouselGames>();
}

void SelectionMenu::Start() {
    if (!IsActivated) return;
    CarrouselGames* carrousel = _carrousel.get();
    if (!carrousel) {
        zv::Log("SelectionMenu: the scene has no CarrouselGames");
        return;
    }
    FillPages(*carrousel);
    // The page count is asked for only after FillPages has rebuilt the carousel's Items.
    carrousel->SetPositionByIndex(StartPage(carrousel->PageCount()));
    carrousel->InitPoints();
}

void SelectionMenu::FillPages(CarrouselGames& carrousel) {
    carrousel.Items.clear();
    for (std::size_t i = 0; i < gameDataGroups.size(); ++i) {
        CarrouselGamesItem* page = i < carrouselPages.size() ? carrouselPages[i].get() : nullptr;
        if (!page) {
            zv::Log("SelectionMenu: no page object for group " + std::to_string(i) +
                    ", its games are left out");
            // Stopping here, not skipping, keeps each page's place in Items equal to its group
            // number and its IndexPage.
            return;
        }
        page->IndexPage = static_cast<int>(i);
        // Must come before UpdateDataInButtons, which reads gamesData.
        page->gamesData = gameDataGroups[i].gameDataList;
        page->UpdateDataInButtons();
        carrousel.Items.emplace_back(page);
    }
}

void OnePage::Start() {
    ShowEntries(btns, datas);
}

void SingleSelectionMenu::Start() {
    ShowEntries(selectGameButtonGroup, gameDataGroup);
}

}  // namespace zorvani
