/*
 * Keeps the list of unfilled holes and plays the answer sounds. Awake collects the holes, Start
 * subscribes to their events, and each event takes one hole off the list until the last removal
 * brings up the win panel.
 */
#include "shapes_game/formas_manager.h"

#include <algorithm>

#include "common_ui/congratulations.h"
#include "platform/core/world.h"
#include "shapes_game/pieze.h"

namespace zorvani {

void FormasManager::Awake() {
    Instance = this;
    // The value is static and outlives the scene; without this reset a new level would stack its
    // pictures on from the last height.
    PositionYAnimation = FIRST_ANIMATION_Y;
    for (PiezeContainer* c : zv::FindObjectsOfType<PiezeContainer>()) _containers.emplace_back(c);
}

void FormasManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void FormasManager::Start() {
    for (const zv::Ref<PiezeContainer>& c : _containers)
        if (PiezeContainer* container = c.get())
            container->OnCorrectPart.Subscribe(
                this, [this](PiezeContainer* filled) { RemoveThisPartContainer(filled); });
}

void FormasManager::OnIncorrect() {
    PlayIfCorrectSound(false);
}

void FormasManager::PlayIfCorrectSound(bool isCorrect) {
    zv::AudioSource* source = _audioSource.get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->set_clip(isCorrect ? _correctSound : _incorrectSound);
    source->Play();
}

void FormasManager::RemoveThisPartContainer(PiezeContainer* container) {
    auto it = std::find(_containers.begin(), _containers.end(), zv::Ref<PiezeContainer>(container));
    // A hole already taken off the list stops here, so a repeated event neither plays the sound
    // nor shows the panel again.
    if (!container || it == _containers.end()) return;
    _containers.erase(it);
    PlayIfCorrectSound(true);
    if (_containers.empty() && congratulationsPanel)
        congratulationsPanel->ShowWithDelay(WIN_PANEL_DELAY);
}

}  // namespace zorvani
