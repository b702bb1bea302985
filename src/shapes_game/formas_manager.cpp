#include "shapes_game/formas_manager.h"

#include <algorithm>

#include "app_shell/ads_service.h"
#include "scene_flow/scene_manager_controller.h"
#include "audio/audio_manager.h"
#include "common_ui/congratulations.h"
#include "platform/core/world.h"
#include "shapes_game/pieze.h"

namespace zorvani {

void FormasManager::Awake() {
    Instance = this;
    PositionYAnimation = FIRST_ANIMATION_Y;
    for (PiezeContainer* c : zv::FindObjectsOfType<PiezeContainer>()) _containers.emplace_back(c);
}

void FormasManager::OnEnable() {
    _closeToken = Congratulations::PanelCloseEvent.Subscribe(this, [this] { OnCongratulationsClosed(); });
}

void FormasManager::OnDisable() { Congratulations::PanelCloseEvent.Unsubscribe(_closeToken); }

void FormasManager::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void FormasManager::Start() {
    for (const zv::Ref<PiezeContainer>& c : _containers)
        if (PiezeContainer* container = c.get())
            container->OnCorrectPart.Subscribe(this, [this](PiezeContainer* filled) { RemoveThisPartContainer(filled); });
}

void FormasManager::OnIncorrect() { PlayIfCorrectSound(false); }

void FormasManager::PlayIfCorrectSound(bool isCorrect) {
    zv::AudioSource* source = _audioSource.get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->set_clip(isCorrect ? _correctSound : _incorrectSound);
    source->Play();
}

void FormasManager::RemoveThisPartContainer(PiezeContainer* container) {
    auto it = std::find(_containers.begin(), _containers.end(), zv::Ref<PiezeContainer>(container));
    if (!container || it == _containers.end()) return;
    _containers.erase(it);
    PlayIfCorrectSound(true);
    if (_containers.empty() && congratulationsPanel) congratulationsPanel->ShowWithDelay(WIN_PANEL_DELAY);
}

void FormasManager::OnCongratulationsClosed() {
    if (ShowAdsInScene* ads = adShower.get()) ads->ShowAds(EventsToShowAds::FormasGeometricasCongratulations);
    if (MusicOffHere* marker = GetComponent<MusicOffHere>()) marker->MuteMusic(false);
    if (SceneManagerController* flow = SceneManagerController::Instance.get()) flow->ChangeBack();
}

}  // namespace zorvani
