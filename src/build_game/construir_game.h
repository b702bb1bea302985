// One build-game level: which outlines may take the part in the finger, the correct and wrong
// sounds and the win once every outline is filled. The way back after the win is the game
// frame's (app_shell/game_frame.h).
// Leaves out the parts' own motion (parts.h) and the level's layout (scenes/).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "build_game/parts.h"
#include "platform/audio/audio.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zorvani {

class Congratulations;

class ConstruirGame : public zv::Behaviour {
  public:
    static constexpr float WIN_PANEL_DELAY = 0.5f;

    // Set when created, cleared when that one is destroyed.
    static inline zv::Ref<ConstruirGame> Instance;

    // Scene data.
    zv::Ref<Congratulations> congratulationsPanel;
    zv::Ref<zv::AudioSource> _audioSource;
    std::shared_ptr<const zv::AudioClip> _correctSound;
    std::shared_ptr<const zv::AudioClip> _incorrectSound;

    // Only the outlines still waiting for a part with this id can take the drop.
    void OnPiezePick(int32_t value);
    void RemoveThisPartContainer(PartContainer* container);
    void OnIncorrect();
    // A new sound always cuts the one before.
    void PlayIfCorrectSound(bool isCorrect);

    const std::vector<zv::Ref<PartContainer>>& containers() const { return _containers; }
    const std::vector<zv::Ref<Part>>& parts() const { return _parts; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<zv::Ref<PartContainer>> _containers;
    std::vector<zv::Ref<Part>> _parts;
};

}  // namespace zorvani
