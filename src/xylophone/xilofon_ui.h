// The xylophone's buttons: the instrument toggles (exactly one on), the play and stop
// buttons (exactly one shown) and the title of the chosen song.
// Leaves out what the buttons do to the game: the manager plays and switches the sounds.
#pragma once

#include <string>
#include <vector>

#include "platform/core/gameobject.h"

namespace zv {
class Text;
}

namespace zorvani {

class ToggleButton;

class SongTitle : public zv::Behaviour {
  public:
    zv::Ref<zv::Text> _title;

    // Shows the title, bringing this title object out if it was hidden.
    void OnChangeSong(const std::string& newTitle);
};

class XilofonUI : public zv::Behaviour {
  public:
    // Scene data.
    std::vector<zv::Ref<ToggleButton>> _instrumentsButtons;
    zv::Ref<zv::GameObject> _btnPlayContainer;
    zv::Ref<zv::GameObject> _btnStopContainer;
    zv::Ref<SongTitle> _titleSong;

    int currentInstrument = -1;

    bool playShown() const { return _btnPlayContainer && _btnPlayContainer->activeSelf(); }

    void ToggleButtonPlayStop();
    // Shows the play button and hides the stop button.
    void ShowPlay();
    void ChangeInstrument(int index);
    void OnSelectMusic(const std::string& newMusic);
    void InstrumentTurnOnButton(int index);
};

}  // namespace zorvani
