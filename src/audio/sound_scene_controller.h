// A scene's clips by text id, played once on one source.
// Leaves out language handling: the clips are whatever the scene hands in.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/gameobject.h"

namespace zorvani {

struct AudioTrigger {
    std::string id;
    std::shared_ptr<const zv::AudioClip> audioClip;
};

// One per scene; Instance names the live one.
class SoundSceneController : public zv::Behaviour {
  public:
    static inline zv::Ref<SoundSceneController> Instance;

    // Scene data.
    zv::Ref<zv::AudioSource> _audioSource;
    std::vector<AudioTrigger> _sounds;

    // Plays the clip registered under `id` once; an unknown id plays nothing.
    void PlaySound(std::string_view id);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::map<std::string, std::shared_ptr<const zv::AudioClip>, std::less<>> _soundsDictionary;
};

}  // namespace zorvani
