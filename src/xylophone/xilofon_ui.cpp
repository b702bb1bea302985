/*
 * Switches what the player sees of the instrument toggles, the play and stop buttons and the song
 * title. An instrument choice goes to the manager for the sounds and then lights its button here,
 * while the manager calls in to flip the play and stop buttons and set the title.
 */
#include "xylophone/xilofon_ui.h"

#include "common_ui/toggle_button.h"
#include "platform/ui/text.h"
#include "xylophone/xilofon_manager.h"

namespace zorvani {

void SongTitle::OnChangeSong(const std::string& newTitle) {
    if (zv::Text* title = _title.get()) title->text = newTitle;
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
}

void XilofonUI::ToggleButtonPlayStop() {
    if (!_btnPlayContainer || !_btnStopContainer) return;
    // Read once before either change, as the first SetActive alters the very state the second one
    // depends on.
    bool playWasShown = _btnPlayContainer->activeSelf();
    _btnPlayContainer->SetActive(!playWasShown);
    _btnStopContainer->SetActive(playWasShown);
}

void XilofonUI::ShowPlay() {
    if (_btnPlayContainer) _btnPlayContainer->SetActive(true);
    if (_btnStopContainer) _btnStopContainer->SetActive(false);
}

void XilofonUI::ChangeInstrument(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _instrumentsButtons.size()) return;
    if (XilofonManager* manager = XilofonManager::Instance.get()) manager->ChangeInstrument(index);
    InstrumentTurnOnButton(index);
}

void XilofonUI::OnSelectMusic(const std::string& newMusic) {
    if (SongTitle* title = _titleSong.get()) title->OnChangeSong(newMusic);
}

void XilofonUI::InstrumentTurnOnButton(int index) {
    if (index == currentInstrument || index < 0 ||
        static_cast<std::size_t>(index) >= _instrumentsButtons.size())
        return;
    // Before the first choice currentInstrument is -1 and button 0 counts as lit, so choosing 2
    // turns 0 off and 2 on. Switching off comes first, so choosing 0 still ends with it lit.
    int wasOn = currentInstrument < 0 ? 0 : currentInstrument;
    if (ToggleButton* old = _instrumentsButtons[static_cast<std::size_t>(wasOn)].get())
        old->SetButtonState(false);
    if (ToggleButton* now = _instrumentsButtons[static_cast<std::size_t>(index)].get())
        now->SetButtonState(true);
    currentInstrument = index;
}

}  // namespace zorvani
