// The frame every game scene is built in: the app services, the main canvas with its covering
// background, the safe panel with the back button, the win panel over everything, and the
// "SceneManager" object with the scene flow, play-time timer, music-off marker and win flow.
// Leaves out the game itself: its builder adds content and its manager around the frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app_shell/ads_service.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"

namespace zv {
class Image;
}

namespace zorvani {

class Congratulations;

// The common end of a game: when the win panel closes the music comes back, the game's ad key
// (if it has one) is reported, and the scene goes back, or takes the game's own next step.
// The back button leaves the same way, without the ad. Sits on the object of the scene's
// SceneManagerController, beside the music-off marker.
class GameWinFlow : public zv::Behaviour {
  public:
    std::optional<EventsToShowAds> adKey;
    // The game's own step after a win instead of going back (the next picture, say).
    std::function<void()> next;
    // A game that goes on playing after its win may keep the music off instead.
    bool musicBackAfterWin = true;

    void OnWinClosed();
    void Leave();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void MusicBack();

    zv::EventToken _closeToken = 0;
};

struct GameFrameSetup {
    std::string_view background;
    std::string backScene;
    // The play-time timer's game name; a scene without one has no timer.
    std::string gameName;
    // Game scenes play without music until the child leaves; selection screens keep it.
    bool musicOff = true;
    bool winPanel = true;
    std::optional<EventsToShowAds> winAd;
};

struct GameFrame {
    zv::Transform* canvas = nullptr;
    zv::Image* background = nullptr;
    zv::Transform* safe = nullptr;
    Congratulations* winPanel = nullptr;  // null without one
    zv::GameObject* flow = nullptr;
    GameWinFlow* winFlow = nullptr;
};

// `content` is called once the canvas and background exist, so what it adds lies under the safe
// panel and the win panel; the rest of the frame is still null then.
GameFrame BuildGameFrame(const GameFrameSetup& setup,
                         const std::function<void(GameFrame&)>& content = {});

}  // namespace zorvani
