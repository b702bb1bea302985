// Effect triggers that play through the audio manager, and the click every button carries.
// Leaves out the channel logic (audio_manager.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/audio.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zv {
class Button;
}

namespace zorvani {

inline constexpr const char* CLICK_SOUND_PATH = "Audio/Sfx/click";

struct TriggerSoundConfig {
    std::string id;
    std::shared_ptr<const zv::AudioClip> audioClip;
};

// A config for the effect at `path` (its last path part is the id); its clip is null, after
// the loader's diagnostic line, when the file is missing.
std::shared_ptr<const TriggerSoundConfig> LoadTriggerSoundConfig(std::string_view path);

// Plays the effect when there is one and an audio manager exists.
void PlayTriggerSound(const std::shared_ptr<const TriggerSoundConfig>& sound);

class TriggerSound : public zv::Behaviour {
  public:
    // Scene data.
    std::shared_ptr<const TriggerSoundConfig> _sound;

    // Plays the effect when an audio manager exists.
    void PlaySound();
};

// Clicks on every press of the button on its own object; without a config of its own it
// plays the app's button click.
class ButtonTriggerSound : public TriggerSound {
  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    zv::EventToken _listener = 0;
    zv::Ref<zv::Button> _button;
};

}  // namespace zorvani
