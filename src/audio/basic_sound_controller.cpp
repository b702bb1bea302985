/*
 * Plays a scene's success, failure, effect and voice clips as one-shots on two sources supplied by
 * the scene. Waking publishes the instance; starting loads one voice clip per listed file name for
 * the current language, so voices can be played by index only after that. Effects have their own
 * source, while success, failure and voices share the other. Each play goes through one helper,
 * which logs and gives up when the source is missing.
 */
#include "audio/basic_sound_controller.h"

#include "localization/localization_manager.h"
#include "platform/core/log.h"
#include "platform/services/resources.h"

namespace zorvani {
namespace {

void PlayOnce(zv::AudioSource* source, std::shared_ptr<const zv::AudioClip> clip,
              std::string_view what) {
    if (!source) {
        zv::Log("BasicSoundController: no audio source for " + std::string(what));
        return;
    }
    source->PlayOneShot(std::move(clip));
}

}  // namespace

std::string VoiceLanguage() {
    std::string language = LocalizationManager::GetCurrentLanguage();
    return language.empty() ? DEFAULT_VOICE_LANGUAGE : language;
}

void BasicSoundController::Awake() {
    Instance = this;
    _soundsLoads.clear();
}

void BasicSoundController::Start() {
    // The language is read once: a change during the scene keeps the clips already loaded.
    _soundsLoads.reserve(_filesNamesToSearch.size());
    for (const std::string& file : _filesNamesToSearch)
        _soundsLoads.push_back(LoadAudioFromName(file));
}

void BasicSoundController::OnDestroy() {
    // Another controller may have taken Instance since this one woke, so only the current holder
    // clears it.
    if (Instance.get() == this) Instance.reset();
}

std::shared_ptr<const zv::AudioClip> BasicSoundController::LoadAudioFromName(
    std::string_view nameValue) const {
    // With the default prefix, English and the name "one", the path is "Audio/Voices/English/one".
    return zv::Resources::Load<zv::AudioClip>(Path + VoiceLanguage() + "/" +
                                              std::string(nameValue));
}

void BasicSoundController::PlayCorrect() {
    PlayOnce(_gameAudioSource.get(), _soundCorrect, "the success sound");
}

void BasicSoundController::PlayError() {
    PlayOnce(_gameAudioSource.get(), _soundIncorrect, "the failure sound");
}

std::shared_ptr<const zv::AudioClip> BasicSoundController::GetAudioClipFromEffects(
    int index) const {
    // With three effects, 0 to 2 pass, while -1 and 3 are logged and give null.
    if (index < 0 || static_cast<std::size_t>(index) >= _effects.size()) {
        zv::Log("BasicSoundController: no effect at index " + std::to_string(index));
        return nullptr;
    }
    return _effects[static_cast<std::size_t>(index)];
}

void BasicSoundController::PlayEffectByIndex(int index) {
    std::shared_ptr<const zv::AudioClip> clip = GetAudioClipFromEffects(index);
    if (clip) PlayOnce(_effectSource.get(), std::move(clip), "effects");
}

void BasicSoundController::PlaySoundOfListByIndex(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= _soundsLoads.size()) return;
    PlayOnce(_gameAudioSource.get(), _soundsLoads[static_cast<std::size_t>(index)], "the voices");
}

void BasicSoundController::PlaySoundOfListByIndexWithDelay(int index, float time) {
    // The index is checked when the delay ends, not now, so a call made before the voices are
    // loaded can still find its clip.
    Invoke([this, index] { PlaySoundOfListByIndex(index); }, time);
}

}  // namespace zorvani
