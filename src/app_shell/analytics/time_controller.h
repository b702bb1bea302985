// A game scene's play-time timer, stopped and reported by back navigation or the app closing.
// Leaves out sending the event: AnalyticsInstance does that.
#pragma once

#include <string>

#include "platform/core/gameobject.h"
#include "scene_flow/itimeable.h"

namespace zorvani {

// On the same object as the scene's SceneManagerController, which stops it before going back.
class TimeController : public zv::Behaviour, public ITimeable {
  public:
    // Scene data: the game's name as sent in events.
    std::string GameName;

    void StartTimer() override;
    // Measures from the start (a second stop measures from the same start) and sends.
    void StopTimer() override;
    void SendEvent(float finalTime);

    float startTime() const { return _startTime; }
    float finalTime() const { return _finalTime; }

  protected:
    void Start() override;
    void OnApplicationQuit() override;

  private:
    float _startTime = 0.f;
    float _finalTime = 0.f;
};

}  // namespace zorvani
