/*
 * Runs one level by listening to its parts and outlines. Waking collects both and subscribes to
 * the parts; starting subscribes to the outlines. A part going back plays the wrong sound, and a
 * filled outline leaves the list with the correct one. The win panel is scheduled when that list
 * becomes empty.
 */
#include "build_game/construir_game.h"

#include <algorithm>

#include "common_ui/congratulations.h"
#include "platform/core/world.h"

namespace zorvani {

void ConstruirGame::Awake() {
    Instance = this;
    for (PartContainer* c : zv::FindObjectsOfType<PartContainer>()) _containers.emplace_back(c);
    for (Part* p : zv::FindObjectsOfType<Part>()) {
        _parts.emplace_back(p);
        p->OnReset.Subscribe(this, [this] { OnIncorrect(); });
        p->OnPickupEvent.Subscribe(this, [this](int32_t id) { OnPiezePick(id); });
    }
}

void ConstruirGame::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void ConstruirGame::Start() {
    for (const zv::Ref<PartContainer>& c : _containers)
        if (PartContainer* container = c.get())
            container->OnCorrectPart.Subscribe(
                this, [this](PartContainer* filled) { RemoveThisPartContainer(filled); });
}

void ConstruirGame::OnPiezePick(int32_t value) {
    // Filled outlines have left the list, so this cannot switch them back on. With outlines 1, 2
    // and 2 waiting, picking up part 2 hides the first and shows the other two.
    for (const zv::Ref<PartContainer>& c : _containers)
        if (PartContainer* container = c.get())
            container->gameObject()->SetActive(container->part == value);
}

void ConstruirGame::RemoveThisPartContainer(PartContainer* container) {
    auto it = std::find(_containers.begin(), _containers.end(), zv::Ref<PartContainer>(container));
    // An outline already removed is not found, so a repeated event neither plays the sound nor
    // schedules the panel again.
    if (!container || it == _containers.end()) return;
    _containers.erase(it);
    PlayIfCorrectSound(true);
    if (_containers.empty() && congratulationsPanel)
        congratulationsPanel->ShowWithDelay(WIN_PANEL_DELAY);
}

void ConstruirGame::OnIncorrect() {
    PlayIfCorrectSound(false);
}

void ConstruirGame::PlayIfCorrectSound(bool isCorrect) {
    zv::AudioSource* source = _audioSource.get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->set_clip(isCorrect ? _correctSound : _incorrectSound);
    source->Play();
}

}  // namespace zorvani
