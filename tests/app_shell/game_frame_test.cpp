/*
 * Builds game frames from different setups inside a registered scene and checks what surrounds the
 * game's own content. Open registers the scene, loads it and leaves the result in a shared frame
 * member, which the tests then use to show and close the win panel or press the back button. The
 * outcomes are read from the music channel's mute state, the ad report counts and the scene the
 * flow controller has been asked to load. Setups without a win panel and without silenced music
 * are covered as well.
 */
#include "app_shell/game_frame.h"

#include <gtest/gtest.h>

#include <string>

#include "app_shell/analytics/time_controller.h"
#include "audio/audio_manager.h"
#include "common_ui/congratulations.h"
#include "platform/audio/audio.h"
#include "platform/ui/button.h"
#include "scene_flow/scene_manager_controller.h"
#include "shell_fixture.h"

namespace zorvani::testing {
namespace {

class GameFrameTest : public ShellTest {
  protected:
    // The close event is static and outlives the world, so handlers subscribed by one test's frame
    // must not be left for the next.
    ~GameFrameTest() override { Congratulations::PanelCloseEvent.Clear(); }

    void Open(GameFrameSetup setup, std::function<void(GameFrame&)> content = {}) {
        // The builder runs during LoadNow, so it holds its own copies of the setup and the content
        // callback and writes its result through `this`.
        zv::SceneManager::Register(
            "Game", [this, setup, content] { frame = BuildGameFrame(setup, content); });
        zv::SceneManager::Register("Back", [] {});
        world.LoadNow("Game");
        StepSeconds(0.5f);
    }
    // A missing music channel also reads as not muted, so only a true result proves that the
    // channel exists.
    bool MusicMuted() const {
        Channel* music = AudioManager::Instance->GetChannel(ChannelType::Music);
        return music && music->audioSource()->mute();
    }
    // Gives -1 when there is no service, which keeps a missing service apart from an ad that was
    // reported zero times.
    int Ads(EventsToShowAds key) const {
        return AdsService::Instance ? AdsService::Instance->ReportCount(key) : -1;
    }

    // Set by the scene builder; its pointers are usable once Open has returned.
    GameFrame frame;
};

TEST_F(GameFrameTest, TheGameLiesBetweenTheBackgroundAndTheSafePanelWithTheWinPanelOnTop) {
    Open({.background = "Games/Construir/Board", .backScene = "Back", .gameName = "Build game"},
         [](GameFrame& f) {
             // The content callback runs when the background exists but the safe panel does not.
             // That timing is what places the board between the two in the canvas's child order
             // checked below.
             EXPECT_NE(f.background, nullptr);
             EXPECT_EQ(f.safe, nullptr);
             zv::GameObject::CreateUI("Board", f.canvas);
         });
    ASSERT_NE(frame.canvas, nullptr);
    std::vector<std::string> children;
    for (int i = 0; i < frame.canvas->childCount(); ++i)
        children.push_back(frame.canvas->GetChild(i)->gameObject()->name());
    ASSERT_GE(children.size(), 4u);
    EXPECT_EQ(children[0], "Background");
    EXPECT_EQ(children[1], "Board");
    EXPECT_EQ(children[2], "SafeArea");
    ASSERT_NE(frame.winPanel, nullptr);
    // The panel is built with the frame but stays inactive until Show is called.
    EXPECT_FALSE(frame.winPanel->gameObject()->activeSelf());
    EXPECT_TRUE(zv::GameObject::Find("BackButton"));

    ASSERT_EQ(frame.flow->name(), "SceneManager");
    EXPECT_EQ(frame.flow->GetComponent<SceneManagerController>(),
              SceneManagerController::Instance.get());
    ASSERT_NE(frame.flow->GetComponent<TimeController>(), nullptr);
    EXPECT_EQ(frame.flow->GetComponent<TimeController>()->GameName, "Build game");
    EXPECT_NE(frame.flow->GetComponent<MusicOffHere>(), nullptr);
    EXPECT_TRUE(MusicMuted());
    EXPECT_EQ(Ads(EventsToShowAds::OpenScene), 1);
}

TEST_F(GameFrameTest, ClosingTheWinPanelGivesTheMusicBackReportsTheGamesAdAndGoesBack) {
    Open({.background = "Games/Construir/Board",
          .backScene = "Back",
          .gameName = "Shapes game",
          .winAd = EventsToShowAds::FormasGeometricasCongratulations});
    frame.winPanel->Show();
    // No step follows the close: the music, the ad count and the requested scene must all have
    // changed by the time CloseWindows returns.
    frame.winPanel->CloseWindows();
    EXPECT_FALSE(MusicMuted());
    EXPECT_EQ(Ads(EventsToShowAds::FormasGeometricasCongratulations), 1);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "Back");
}

TEST_F(GameFrameTest, AGameWithItsOwnNextStepTakesItInsteadOfGoingBack) {
    Open({.background = "Games/Construir/Board", .backScene = "Back", .gameName = "Tiles"});
    int nexts = 0;
    // Setting `next` replaces the return to the back scene, so the requested scene stays empty,
    // while the music is still restored.
    frame.winFlow->next = [&nexts] { ++nexts; };
    frame.winPanel->Show();
    frame.winPanel->CloseWindows();
    EXPECT_EQ(nexts, 1);
    EXPECT_FALSE(MusicMuted());
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "");
    EXPECT_EQ(Ads(EventsToShowAds::FormasGeometricasCongratulations), 0);
}

TEST_F(GameFrameTest, TheBackButtonGivesTheMusicBackAndLeavesWithoutAnAd) {
    Open({.background = "Games/Construir/Board",
          .backScene = "Back",
          .gameName = "Shapes game",
          .winAd = EventsToShowAds::FormasGeometricasCongratulations});
    zv::GameObject::Find("BackButton")->GetComponent<zv::Button>()->Press();
    EXPECT_FALSE(MusicMuted());
    EXPECT_EQ(Ads(EventsToShowAds::FormasGeometricasCongratulations), 0);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "Back");
    // The press only records the scene to load; the change itself needs time to run before the
    // active scene is different.
    StepSeconds(1.f);
    EXPECT_EQ(zv::SceneManager::ActiveSceneName(), "Back");
}

TEST_F(GameFrameTest, ASelectionScreenKeepsTheMusicAndHasNoWinPanelOrTimer) {
    Open({.background = "Games/Construir/Board",
          .backScene = "Back",
          .musicOff = false,
          .winPanel = false});
    EXPECT_EQ(frame.winPanel, nullptr);
    EXPECT_EQ(frame.flow->GetComponent<TimeController>(), nullptr);
    EXPECT_EQ(frame.flow->GetComponent<MusicOffHere>(), nullptr);
    EXPECT_FALSE(MusicMuted());
}

}  // namespace
}  // namespace zorvani::testing
