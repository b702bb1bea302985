#include "magic_paint/scratch_sounds.h"

#include "audio/audio_manager.h"
#include "magic_paint/erase_mask.h"

namespace zorvani {
namespace {

// The sound switch of the parents' corner silences the scratching too.
bool SoundsOn() {
    AudioManager* manager = AudioManager::Instance.get();
    Channel* sound = manager ? manager->GetChannel(ChannelType::Sound) : nullptr;
    return !sound || sound->IsOn();
}

}  // namespace

void ScratchSounds::OnEnable() {
    EraseMask* cover = mask.get();
    if (!cover) return;
    _scratchToken =
        cover->scratchedEvent.Subscribe(this, [this](const ScratchResult&) { OnScratched(); });
    _startToken = cover->eraserStartEvent.Subscribe(this, [this] { OnFirstScratch(); });
}

void ScratchSounds::OnDisable() {
    if (EraseMask* cover = mask.get()) {
        cover->scratchedEvent.Unsubscribe(_scratchToken);
        cover->eraserStartEvent.Unsubscribe(_startToken);
    }
}

// One shimmer at a time: a rubbing finger keeps it going without piling voices up.
void ScratchSounds::OnScratched() {
    zv::AudioSource* source = _shimmerSource.get();
    if (!source || !shimmer || source->isPlaying() || !SoundsOn()) return;
    source->set_clip(shimmer);
    source->Play();
}

void ScratchSounds::OnFirstScratch() {
    if (zv::AudioSource* source = _twinkleSource.get(); source && twinkle && SoundsOn())
        source->PlayOneShot(twinkle);
}

}  // namespace zorvani
