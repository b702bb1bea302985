// One shapes-game level: the holes still waiting for their piece, the correct and wrong sounds,
// the win once every hole is filled. Leaves out the pieces' motion (pieze.h), the level's layout
// (scenes/) and the ad report and way back after the win (the game frame's win flow).
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zorvani {

class Congratulations;
class PiezeContainer;

class FormasManager : public zv::Behaviour {
  public:
    static constexpr float WIN_PANEL_DELAY = 0.5f;
    static constexpr float FIRST_ANIMATION_Y = -250.f;

    // Where the next flying image ends; back to the first place whenever a level starts.
    static inline float PositionYAnimation = FIRST_ANIMATION_Y;
    // Set when created, cleared when that one is destroyed.
    static inline zv::Ref<FormasManager> Instance;

    // Scene data.
    zv::Ref<Congratulations> congratulationsPanel;
    std::shared_ptr<const zv::AudioClip> _correctSound;
    std::shared_ptr<const zv::AudioClip> _incorrectSound;
    zv::Ref<zv::AudioSource> _audioSource;
    // The layer the flying images move in.
    zv::Ref<zv::GameObject> AnimationParent;

    void OnIncorrect();
    // A new sound always cuts the one before.
    void PlayIfCorrectSound(bool isCorrect);
    void RemoveThisPartContainer(PiezeContainer* container);

    const std::vector<zv::Ref<PiezeContainer>>& containers() const { return _containers; }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    std::vector<zv::Ref<PiezeContainer>> _containers;
};

}  // namespace zorvani
