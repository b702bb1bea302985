// The xylophone's game: the keys' sounds in the chosen instrument, the songs, the star that
// guides the child to the next note, the win after a song's last note, and the playback that
// plays a whole song by itself in rhythm.
// Leaves out the buttons and the song list (xilofon_ui.h, music_list.h) and the look.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "xylophone/xilofon_data.h"

namespace zorvani {

class Congratulations;
class PanelAnimation;
class ShowAdsInScene;
class XilofoneKey;
class XilofonUI;
// The win panel's type, named apart from the manager's field of the same name.
using WinPanel = Congratulations;

class XilofonManager : public zv::Behaviour {
  public:
    // Set when created, cleared when that one is destroyed.
    static inline zv::Ref<XilofonManager> Instance;

    // Scene data.
    zv::Ref<ShowAdsInScene> adsShower;
    zv::Ref<PanelAnimation> _panelAnimation;
    std::vector<std::shared_ptr<XilofonInstrument>> _instruments;
    std::vector<MusicXilofon> _musicList;
    // One per note value, so notes ring over each other.
    std::array<zv::Ref<zv::AudioSource>, XILOFON_NOTE_COUNT> _audiosSources;
    std::array<zv::Ref<XilofoneKey>, XILOFON_NOTE_COUNT> _keys;
    zv::Ref<WinPanel> Congratulations;

    PanelAnimation* panelAnimation() const { return _panelAnimation.get(); }
    std::vector<MusicXilofon>& MusicList() { return _musicList; }
    // Null in free play.
    const MusicXilofon* CurrentMusic() const { return _currentMusic; }
    int currentNote() const { return _currentNote; }
    const XilofonInstrument* currentInstrument() const { return _currentInstrument.get(); }
    bool playing() const { return !_playback.isDone(); }

    // A key struck by the child: moves the guidance on a right note, and always sounds.
    void PlayMe(XilofonEnumNotes noteType);
    // A key struck by the playback: shows the press and sounds, the guidance stays.
    void PlayMusicNote(XilofonEnumNotes noteType);
    void OnMusicSelect(int index);
    void PlayMusic();
    void StopMusic();
    void ResetMusic() { _currentNote = 0; }
    void ChangeInstrument(int number);
    // The star back on the note the child is to press next (after the win panel closes).
    void ShowGuidance() { ShowNextKeyToPress(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Sound(XilofonEnumNotes noteType);
    void CleanStars();
    void ShowNextKeyToPress();
    zv::Routine PlayNotebyNote();
    void StopPlayback();

    std::shared_ptr<XilofonInstrument> _currentInstrument;
    const MusicXilofon* _currentMusic = nullptr;
    int _currentNote = 0;
    zv::Ref<XilofonUI> _xilofonUI;
    const XilofonSoundTable* _currentDictionarySounds = nullptr;
    zv::RoutineHandle _playback;
};

}  // namespace zorvani
