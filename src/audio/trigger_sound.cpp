/*
 * Sends effect clips to the audio manager, either from code holding a config or from a button's
 * click. The button version takes the default click when the scene gave it no config, then listens
 * to the button on its own object until it is destroyed. Without a manager a trigger does nothing.
 */
#include "audio/trigger_sound.h"

#include <filesystem>

#include "audio/audio_manager.h"
#include "platform/core/log.h"
#include "platform/services/resources.h"
#include "platform/ui/button.h"

namespace zorvani {

std::shared_ptr<const TriggerSoundConfig> LoadTriggerSoundConfig(std::string_view path) {
    auto config = std::make_shared<TriggerSoundConfig>();
    // The path "Audio/Sfx/click" gives the id "click".
    config->id = std::filesystem::path(path).filename().string();
    config->audioClip = zv::Resources::Load<zv::AudioClip>(path);
    return config;
}

void PlayTriggerSound(const std::shared_ptr<const TriggerSoundConfig>& sound) {
    AudioManager* manager = AudioManager::Instance.get();
    if (manager && sound) manager->TriggerSound(sound->audioClip);
}

void TriggerSound::PlaySound() {
    PlayTriggerSound(_sound);
}

void ButtonTriggerSound::Awake() {
    if (!_sound) _sound = LoadTriggerSoundConfig(CLICK_SOUND_PATH);
    auto* button = GetComponent<zv::Button>();
    if (!button) {
        zv::Log("ButtonTriggerSound on " + name() + " has no Button to listen to");
        return;
    }
    _button = button;
    _listener = button->onClick.Subscribe(this, [this] { PlaySound(); });
}

void ButtonTriggerSound::OnDestroy() {
    // The button may be destroyed first; the reference is then null and nothing is left to
    // unsubscribe from.
    if (zv::Button* button = _button.get()) button->onClick.Unsubscribe(_listener);
}

}  // namespace zorvani
