/*
 * Runs the xylophone's sounds, guided songs and playback. A key struck by the child reaches
 * PlayMe, which compares it with the song's next note, moves the star on a match and then sounds
 * the note. Playback strikes go through PlayMusicNote and leave _currentNote alone. Selecting or
 * playing a song first clears the stars, rewinds to note 0 and stops the running routine, so two
 * playbacks do not overlap.
 */
#include "xylophone/xilofon_manager.h"

#include "app_shell/ads_service.h"
#include "common_ui/congratulations.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "xylophone/xilofon_ui.h"
#include "xylophone/xilofone_key.h"

namespace zorvani {

void XilofonManager::Awake() {
    Instance = this;
    _xilofonUI = GetComponent<XilofonUI>();
    if (!_instruments.empty()) {
        ChangeInstrument(0);
        if (XilofonUI* ui = _xilofonUI.get()) ui->InstrumentTurnOnButton(0);
    }
}

void XilofonManager::OnDestroy() {
    // A newer manager may already have taken Instance in its own Awake, so only the current holder
    // clears it.
    if (Instance.get() == this) Instance.reset();
}

void XilofonManager::ChangeInstrument(int number) {
    if (number < 0 || static_cast<std::size_t>(number) >= _instruments.size()) {
        zv::Log("Xylophone: there is no instrument " + std::to_string(number));
        return;
    }
    _currentInstrument = _instruments[static_cast<std::size_t>(number)];
    // The table pointer is replaced together with the instrument, so the sounds looked up belong
    // to the instrument held.
    _currentDictionarySounds = &_currentInstrument->GetDictionary();
}

void XilofonManager::Sound(XilofonEnumNotes noteType) {
    auto index = static_cast<std::size_t>(noteType);
    zv::AudioSource* source = index < _audiosSources.size() ? _audiosSources[index].get() : nullptr;
    if (!source || !_currentDictionarySounds) return;
    auto clip = _currentDictionarySounds->find(NoteName(noteType));
    if (clip == _currentDictionarySounds->end()) {
        zv::Log("Xylophone: the instrument has no sound for " + std::string(NoteName(noteType)));
        return;
    }
    // The clip is set at each strike because the instrument may have changed since this note's
    // source last played.
    source->set_clip(clip->second);
    source->Play();
}

void XilofonManager::PlayMe(XilofonEnumNotes noteType) {
    if (_currentMusic && _currentNote < static_cast<int>(_currentMusic->MusicNotes.size()) &&
        _currentMusic->MusicNotes[static_cast<std::size_t>(_currentNote)].note == noteType) {
        // The old star goes before the next one shows. In a song that starts Do, Do the key loses
        // its star and gets it straight back; the reverse order would leave it dark.
        if (XilofoneKey* key = _keys[static_cast<std::size_t>(noteType)].get())
            key->ShowStar(false);
        ++_currentNote;
        ShowNextKeyToPress();
    }
    Sound(noteType);
}

void XilofonManager::PlayMusicNote(XilofonEnumNotes noteType) {
    if (XilofoneKey* key = _keys[static_cast<std::size_t>(noteType)].get()) key->PressByTutorial();
    Sound(noteType);
}

void XilofonManager::CleanStars() {
    for (const zv::Ref<XilofoneKey>& key : _keys)
        if (key) key->ShowStar(false);
}

void XilofonManager::ShowNextKeyToPress() {
    if (!_currentMusic || _currentMusic->MusicNotes.empty()) return;
    if (_currentNote >= static_cast<int>(_currentMusic->MusicNotes.size())) {
        // After the last note the song starts over: with 8 notes _currentNote reaches 8, returns
        // to 0, and the star goes to the first note again.
        _currentNote = 0;
        if (Congratulations) Congratulations->Show();
    }
    XilofonEnumNotes next = _currentMusic->MusicNotes[static_cast<std::size_t>(_currentNote)].note;
    if (XilofoneKey* key = _keys[static_cast<std::size_t>(next)].get()) key->ShowStar(true);
}

void XilofonManager::StopPlayback() {
    // A stopped routine does not reach its closing lines, so the caller has to set the buttons and
    // the star itself.
    if (!_playback.isDone()) StopRoutine(_playback);
    _playback = {};
}

void XilofonManager::OnMusicSelect(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _musicList.size()) {
        zv::Log("Xylophone: there is no song " + std::to_string(index));
        return;
    }
    MusicXilofon& song = _musicList[static_cast<std::size_t>(index)];
    // This points into _musicList, so the list must not grow or be reassigned while a song is
    // selected.
    _currentMusic = &song;
    CleanStars();
    _currentNote = 0;
    StopPlayback();
    if (XilofonUI* ui = _xilofonUI.get()) {
        ui->ShowPlay();
        if (song.MusicName.empty()) song.GetMusicName();
        ui->OnSelectMusic(song.MusicName);
    }
    ShowNextKeyToPress();
    if (ShowAdsInScene* ads = adsShower.get()) ads->ShowAds(EventsToShowAds::SelectSong);
}

void XilofonManager::PlayMusic() {
    if (!_currentMusic) {
        zv::Log("No music selected to play");
        return;
    }
    CleanStars();
    _currentNote = 0;
    StopPlayback();
    zv::Log("Play " + _currentMusic->MusicName);
    if (XilofonUI* ui = _xilofonUI.get()) ui->ToggleButtonPlayStop();
    _playback = StartRoutine(PlayNotebyNote());
}

// Each note is due a whole number of beats after the song's start, so waits that end on a
// frame boundary never add up into a drift.
zv::Routine XilofonManager::PlayNotebyNote() {
    const MusicXilofon* song = _currentMusic;
    double due = zv::Time::time;
    for (const MusicXilofonNote& n : song->MusicNotes) {
        PlayMusicNote(n.note);
        due += static_cast<double>(n.tempo) * MusicXilofon::SECONDS_PER_BEAT;
        // If the previous wait ended 0.01 s late, this one comes out 0.01 s shorter.
        co_await zv::Seconds(static_cast<float>(due - zv::Time::time));
    }
    if (XilofonUI* ui = _xilofonUI.get()) ui->ToggleButtonPlayStop();
    ShowNextKeyToPress();
}

void XilofonManager::StopMusic() {
    if (XilofonUI* ui = _xilofonUI.get()) ui->ToggleButtonPlayStop();
    StopPlayback();
    ShowNextKeyToPress();
}

}  // namespace zorvani
