// A scene's game sounds: success, failure, effects by index and voices by language.
// Leaves out the app-wide channels: these sources play on their own.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/gameobject.h"

namespace zorvani {

inline constexpr const char* VOICES_PATH = "Audio/Voices/";
// The voices' language when no localization service runs.
inline constexpr const char* DEFAULT_VOICE_LANGUAGE = "English";

// One per scene; Instance names the live one.
class BasicSoundController : public zv::Behaviour {
  public:
    static inline zv::Ref<BasicSoundController> Instance;

    // Scene data.
    zv::Ref<zv::AudioSource> _gameAudioSource;
    zv::Ref<zv::AudioSource> _effectSource;
    std::shared_ptr<const zv::AudioClip> _soundCorrect;
    std::shared_ptr<const zv::AudioClip> _soundIncorrect;
    std::vector<std::shared_ptr<const zv::AudioClip>> _effects;
    // Resource path prefix of the voices; the language name is appended to it directly.
    std::string Path = VOICES_PATH;
    std::vector<std::string> _filesNamesToSearch;

    void PlayCorrect();
    void PlayError();
    void PlayEffectByIndex(int index);
    // Null, with a diagnostic line, for an index outside the effects.
    std::shared_ptr<const zv::AudioClip> GetAudioClipFromEffects(int index) const;
    // Ignores an index outside the loaded list.
    void PlaySoundOfListByIndex(int index);
    void PlaySoundOfListByIndexWithDelay(int index, float time);
    // Path + language + "/" + name; null when no such clip exists.
    std::shared_ptr<const zv::AudioClip> LoadAudioFromName(std::string_view nameValue) const;

    // One entry per name of the list, null where no clip was found, so indices match names.
    const std::vector<std::shared_ptr<const zv::AudioClip>>& soundsLoads() const {
        return _soundsLoads;
    }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<std::shared_ptr<const zv::AudioClip>> _soundsLoads;
};

// The language the voices are read in: the localization service's, else English.
std::string VoiceLanguage();

}  // namespace zorvani
