// The sound facade of a puzzle game scene: the scene's clips by index, played once over what
// is already sounding on a player for moves and a player for effects.
// Leaves out which index means what beyond the constants below: the games choose when to play.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/gameobject.h"

namespace zorvani {

class AudioFacade : public zv::Behaviour {
  public:
    // Clip indices the puzzle games share.
    static constexpr int CLIP_PICK = 0;        // moves: piece picked up, card or tile tapped
    static constexpr int CLIP_WRONG_DROP = 1;  // effects: jigsaw piece dropped where it is not
    static constexpr int CLIP_CORRECT = 2;     // moves: piece home; effects: piece correct
    static constexpr int CLIP_RETURN = 3;      // effects: rejected piece flies back

    // The facade of the open scene; cleared when that one is destroyed, so nothing plays
    // through a facade that is gone.
    static inline zv::Ref<AudioFacade> Instance;

    // Scene data.
    std::vector<std::shared_ptr<const zv::AudioClip>> _clips;
    zv::Ref<zv::AudioSource> _sourceMoves;
    zv::Ref<zv::AudioSource> _sourceEffects;

    void PlayMoveEffect(int index);
    void PlaySoundEffect(int indexClip);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void PlayOn(zv::AudioSource* source, int index);
};

// Adds to `go` the facade over `clips` and its two players, which stay silent until asked.
AudioFacade* AddAudioFacade(zv::GameObject* go,
                            std::vector<std::shared_ptr<const zv::AudioClip>> clips);

}  // namespace zorvani
