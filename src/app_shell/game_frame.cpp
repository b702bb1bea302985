/*
 * Assembles the common frame of a game scene and handles how the scene ends. BuildGameFrame
 * creates the layers from back to front, then puts the scene controller, optional timer, music
 * marker, ads and win flow on one object, where GameWinFlow finds its neighbours with
 * GetComponent. Closing the win panel or pressing back then ends in ChangeBack, unless the game
 * set its own next step.
 */
#include "app_shell/game_frame.h"

#include "app_shell/analytics/time_controller.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/scenes/app_services.h"
#include "audio/audio_manager.h"
#include "common_ui/back_button.h"
#include "common_ui/congratulations.h"
#include "common_ui/win_panel.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani {

void GameWinFlow::OnEnable() {
    _closeToken = Congratulations::PanelCloseEvent.Subscribe(this, [this] { OnWinClosed(); });
}

void GameWinFlow::OnDisable() {
    Congratulations::PanelCloseEvent.Unsubscribe(_closeToken);
}

// Does nothing in a scene built without the music-off marker.
void GameWinFlow::MusicBack() {
    if (MusicOffHere* marker = GetComponent<MusicOffHere>()) marker->MuteMusic(false);
}

void GameWinFlow::OnWinClosed() {
    if (musicBackAfterWin) MusicBack();
    // The ad key is reported before the next step or the way back, so both endings include it.
    if (adKey)
        if (ShowAdsInScene* ads = GetComponent<ShowAdsInScene>()) ads->ShowAds(*adKey);
    if (next) {
        next();
        return;
    }
    if (SceneManagerController* flow = SceneManagerController::Instance.get()) flow->ChangeBack();
}

void GameWinFlow::Leave() {
    MusicBack();
    if (SceneManagerController* flow = SceneManagerController::Instance.get()) flow->ChangeBack();
}

GameFrame BuildGameFrame(const GameFrameSetup& setup,
                         const std::function<void(GameFrame&)>& content) {
    CreateMissingAppServices();
    GameFrame frame;
    frame.canvas = MakeStandardCanvas("Canvas")->transform();
    frame.background = MakeCoverBackground(frame.canvas, setup.background);
    // Called between background and safe panel because creation order decides what lies on top.
    if (content) content(frame);
    frame.safe = MakeSafePanel(frame.canvas)->transform();
    if (setup.winPanel) frame.winPanel = BuildWinPanel(frame.canvas);

    frame.flow = zv::GameObject::Create("SceneManager");
    frame.flow->AddComponent<SceneManagerController>()->_backScene = setup.backScene;
    if (!setup.gameName.empty())
        frame.flow->AddComponent<TimeController>()->GameName = setup.gameName;
    if (setup.musicOff) frame.flow->AddComponent<MusicOffHere>();
    frame.flow->AddComponent<ShowAdsInScene>();
    frame.winFlow = frame.flow->AddComponent<GameWinFlow>();
    frame.winFlow->adKey = setup.winAd;
    // The button's callback holds a Ref and tests it, so a press after the win flow is gone does
    // nothing.
    zv::Ref<GameWinFlow> flow = frame.winFlow;
    ui::BackButton(frame.safe, [flow] {
        if (flow) flow->Leave();
    });
    return frame;
}

}  // namespace zorvani
