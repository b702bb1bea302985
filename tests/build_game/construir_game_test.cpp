/*
 * Plays small build-game levels with a simulated mouse and checks what a drop does to the part,
 * the outlines, the sounds and the win panel. A test builds its level, steps once so the objects
 * start, drags parts and then reads the state; waits are derived from the game's own time
 * constants or set just before and after a delay. A second fixture covers the button that opens a
 * level, from the press through its click clip to the scene request. It shares the world and input
 * helpers but builds its own small scene.
 */
#include "build_game/construir_game.h"

#include <gtest/gtest.h>

#include "app_shell/game_frame.h"
#include "audio/audio_manager.h"
#include "audio/audio_prefabs.h"
#include "build_game/button_selection_vestir.h"
#include "build_game_fixture.h"
#include "platform/services/resources.h"
#include "platform/ui/button.h"
#include "scene_flow/scene_manager_controller.h"

namespace zorvani::testing {
namespace {

// Outlines on the left, parts in the tray on the right.
const Vector2 OUTLINE_A{200, 500};
// The outlines are 80 px wide and their centres at least 200 px apart, so a drop near one centre
// cannot land on another.
const Vector2 OUTLINE_B{400, 500};
const Vector2 OUTLINE_C{300, 250};
// Lies left of the tray, which starts at x = 840, and below the outlines, so a drop here meets
// neither.
const Vector2 EMPTY_SPACE{640, 80};

TEST_F(BuildGameTest, PickingAPartShowsOnlyTheOutlinesWithItsId) {
    BuildLevel({{1, OUTLINE_A}, {2, OUTLINE_B}, {3, OUTLINE_C}},
               {{1, {950, 600}}, {2, {1100, 600}}, {3, {950, 400}}});
    Step();
    EXPECT_EQ(ActiveOutlines(), (std::vector<bool>{true, true, true}));

    // parts[1] carries id 2, so the second outline alone stays visible. The check comes while the
    // part is still held, which shows that the pick-up hides the others, not the drop.
    PickUp(parts[1]);
    EXPECT_EQ(ActiveOutlines(), (std::vector<bool>{false, true, false}));
    Release(EMPTY_SPACE);
    // The choice stays until the next pick-up.
    StepSeconds(1.f);
    EXPECT_EQ(ActiveOutlines(), (std::vector<bool>{false, true, false}));

    PickUp(parts[2]);
    EXPECT_EQ(ActiveOutlines(), (std::vector<bool>{false, false, true}));
}

TEST_F(BuildGameTest, AWrongDropPlaysTheErrorAndTheErrorClipTakesThePartBack) {
    BuildLevel({{1, OUTLINE_A}, {2, OUTLINE_B}}, {{2, {1100, 600}}});
    Step();
    Part* part = parts[0];
    // Taken after the first step, once the part has noted its place in the tray. This is where a
    // wrong drop must return it.
    zv::Vector3 start = part->initialPosition();

    DragMouse(ScreenCentre(part), EMPTY_SPACE);
    EXPECT_EQ(Plays("incorrect"), 1);
    auto* anim = part->GetComponent<zv::Animator>();
    // Gives the animator, enabled by the drop, a frame to enter its Error state before the state
    // is read.
    Step();
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(anim->IsInState("Error"));
    EXPECT_FALSE(part->placed());

    // The way back starts when the error clip ends, so the wait is the clip plus the tween, with
    // 0.1 s to spare. Position, scale and rotation must all be restored, because the clip also
    // turns the part.
    StepSeconds(PART_ERROR_SECONDS + Part::TWEEN_SECONDS + 0.1f);
    EXPECT_FALSE(anim->enabled());
    EXPECT_NEAR((part->transform()->position() - start).magnitude(), 0.f, 0.01f);
    EXPECT_NEAR(part->transform()->localScale().x, Part::TRAY_SCALE, 1e-4f);
    EXPECT_NEAR(part->transform()->localEulerAngles().z, 0.f, 0.01f);
}

TEST_F(BuildGameTest, APartCaughtDuringItsErrorStaysInTheFinger) {
    BuildLevel({{1, OUTLINE_A}}, {{1, {950, 600}}});
    Step();
    Part* part = parts[0];
    DragMouse(ScreenCentre(part), EMPTY_SPACE);
    StepSeconds(0.15f);  // mid-shake, blushing
    auto* picture = part->transform()->GetChild(0)->GetComponent<zv::Image>();
    // Makes sure the clip has already tinted the picture. Without this, the later check for white
    // would pass even if nothing had been reset.
    ASSERT_NE(picture->color, zv::Color::white());

    PickUp(part);
    // Long enough for a return that was not cancelled to show. The part is held near (640, 104),
    // about 580 px from its tray place at (950, 600), so a distance above 100 px proves it was not
    // pulled back.
    StepSeconds(1.f);
    EXPECT_FALSE(part->GetComponent<zv::Animator>()->enabled());
    EXPECT_EQ(picture->color, zv::Color::white());
    EXPECT_NEAR(part->transform()->localEulerAngles().z, 0.f, 0.01f);
    EXPECT_GT((part->transform()->position() - part->initialPosition()).magnitude(), 100.f);
    Release(OUTLINE_A);
    EXPECT_TRUE(part->placed());
}

TEST_F(BuildGameTest, ADropOnTheTraySendsThePartBack) {
    BuildLevel({{1, OUTLINE_A}}, {{1, {950, 600}}});
    Step();
    // This point is inside the tray but far from the part's own place, so the tray itself takes
    // the drop.
    DragMouse(ScreenCentre(parts[0]), {1100, 200});
    EXPECT_EQ(Plays("incorrect"), 1);
    EXPECT_TRUE(parts[0]->GetComponent<zv::Animator>()->enabled());
    EXPECT_FALSE(parts[0]->placed());
}

TEST_F(BuildGameTest, ADropOnAnotherTrayPartSendsThePartBack) {
    BuildLevel({{1, OUTLINE_A}, {2, OUTLINE_B}}, {{1, {950, 600}}, {2, {1100, 300}}});
    Step();
    Part* dragged = parts[0];
    const zv::Vector3 start = dragged->initialPosition();
    // The other part lies over the tray, so the tray is under the finger too, but the part is
    // what takes the drop.
    DragMouse(ScreenCentre(dragged), ScreenCentre(parts[1]));
    EXPECT_EQ(Plays("incorrect"), 1);
    EXPECT_FALSE(dragged->placed());
    StepSeconds(PART_ERROR_SECONDS + Part::TWEEN_SECONDS + 0.1f);
    EXPECT_NEAR((dragged->transform()->position() - start).magnitude(), 0.f, 0.01f);
    EXPECT_NEAR(dragged->transform()->localScale().x, Part::TRAY_SCALE, 1e-4f);
}

TEST_F(BuildGameTest, ACorrectDropPlacesThePartForGood) {
    BuildLevel({{1, OUTLINE_A}, {2, OUTLINE_B}}, {{1, {950, 600}}});
    Step();
    Part* part = parts[0];
    // The drop is off centre by (15, -10), well within the outline's 40 px half-width. The part
    // must still end exactly on the centre once its tween is over.
    DragMouse(ScreenCentre(part), OUTLINE_A + Vector2{15, -10});

    EXPECT_TRUE(part->placed());
    EXPECT_EQ(Plays("correct"), 1);
    EXPECT_EQ(Plays("incorrect"), 0);
    EXPECT_FALSE(containers[0]->gameObject()->activeSelf());
    EXPECT_EQ(game->containers().size(), 1u);
    // The part leaves the drag layer for the view that holds placed parts, and it loses its drag
    // component below. That is why the second drag cannot move it.
    EXPECT_EQ(part->transform()->parent(), view->transform());
    StepSeconds(Part::TWEEN_SECONDS + 0.05f);
    EXPECT_NEAR((ScreenCentre(part) - OUTLINE_A).magnitude(), 0.f, 0.01f);
    EXPECT_NEAR(part->transform()->localScale().x, 1.f, 1e-4f);
    EXPECT_EQ(part->GetComponent<IsDragOnZone>(), nullptr);

    // A second try at the placed part moves nothing.
    DragMouse(OUTLINE_A, EMPTY_SPACE);
    EXPECT_NEAR((ScreenCentre(part) - OUTLINE_A).magnitude(), 0.f, 0.01f);
    EXPECT_EQ(Plays("incorrect"), 0);
}

TEST_F(BuildGameTest, TwoOutlinesWithOneIdTakeEitherPartAndTheOtherStillWaits) {
    BuildLevel({{4, OUTLINE_A}, {4, OUTLINE_B}, {1, OUTLINE_C}},
               {{4, {950, 600}}, {4, {1100, 600}}});
    Step();
    PickUp(parts[0]);
    EXPECT_EQ(ActiveOutlines(), (std::vector<bool>{true, true, false}));
    Release(OUTLINE_B);
    EXPECT_TRUE(parts[0]->placed());
    // B was filled and hidden. A stays visible because the pick-up showed both outlines with id 4,
    // and C stays hidden from that same pick-up.
    EXPECT_EQ(ActiveOutlines(), (std::vector<bool>{true, false, false}));

    DragMouse(ScreenCentre(parts[1]), OUTLINE_A);
    EXPECT_TRUE(parts[1]->placed());
    // No part has id 1, so C is left over. Both parts are placed, yet the level is not won,
    // because winning depends on the outlines and not on the parts.
    ASSERT_EQ(game->containers().size(), 1u);
    EXPECT_EQ(game->containers()[0].get(), containers[2]);
    EXPECT_FALSE(PanelShown());
}

TEST_F(BuildGameTest, TheLastCorrectPartSoundsAtOnceAndShowsThePanelHalfASecondLater) {
    BuildLevel({{1, OUTLINE_A}, {2, OUTLINE_B}}, {{1, {950, 600}}, {2, {1100, 600}}});
    Step();
    DragMouse(ScreenCentre(parts[0]), OUTLINE_A);
    DragMouse(ScreenCentre(parts[1]), OUTLINE_B);
    EXPECT_EQ(Plays("correct"), 2);
    EXPECT_TRUE(game->containers().empty());
    // The panel is checked at about 0.45 s and 0.55 s, either side of the half second. The drag's
    // final step has already used one frame of the delay, so the first wait stays short of it.
    StepSeconds(0.45f);
    EXPECT_FALSE(PanelShown());
    StepSeconds(0.1f);
    EXPECT_TRUE(PanelShown());
}

TEST_F(BuildGameTest, ALevelWithoutActiveOutlinesNeverWins) {
    BuildLevel({{1, OUTLINE_A, false}}, {{1, {950, 600}}});
    Step();
    // An empty list is also what a won level looks like. The win must therefore follow from a
    // correct drop, not from the list being empty, and two seconds is well past the panel's delay.
    EXPECT_TRUE(game->containers().empty());
    DragMouse(ScreenCentre(parts[0]), OUTLINE_A);
    StepSeconds(2.f);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Plays("correct"), 0);
}

TEST_F(BuildGameTest, EachSoundCutsThePreviousOne) {
    BuildLevel({{1, OUTLINE_A}, {2, OUTLINE_B}}, {{1, {950, 600}}, {2, {1100, 600}}});
    Step();
    DragMouse(ScreenCentre(parts[1]), EMPTY_SPACE);  // incorrect
    game->PlayIfCorrectSound(true);                  // at once, over it
    game->PlayIfCorrectSound(false);
    int sounding = 0;
    int most = 0;
    // Keeps a running count for the game's own source: a Play adds one, a Stop or Finish takes one
    // off. The three sounds here go 1, 0, 1, 0, 1, so the peak is 1; a Play without a Stop before
    // it would reach 2.
    for (const auto& e : recorder->Events()) {
        if (e.source != "ConstruirGame") continue;
        if (e.kind == zv::AudioEventKind::Play) ++sounding;
        if (e.kind == zv::AudioEventKind::Stop || e.kind == zv::AudioEventKind::Finish) --sounding;
        most = std::max(most, sounding);
    }
    EXPECT_EQ(most, 1);
    EXPECT_EQ(source->clip()->name(), "incorrect");
}

TEST_F(BuildGameTest, PlacedPartsStackByIdWhateverTheOrder) {
    // All four outlines share one spot. That works because picking a part hides the outlines with
    // other ids, leaving one to take the drop. Parts are placed in the order 3, 1, 4, 2.
    BuildLevel({{3, {200, 300}}, {1, {200, 300}}, {4, {200, 300}}, {2, {200, 300}}},
               {{3, {950, 600}}, {1, {1100, 600}}, {4, {950, 400}}, {2, {1100, 400}}});
    Step();
    for (Part* p : parts) {
        PickUp(p);
        Release({200, 300});
    }
    ASSERT_EQ(view->transform()->childCount(), 4);
    // The order of children decides which part is drawn over which, so it is read from the
    // transform itself.
    std::vector<int32_t> order;
    for (int i = 0; i < view->transform()->childCount(); ++i)
        order.push_back(view->transform()->GetChild(i)->GetComponent<Part>()->part);
    EXPECT_EQ(order, (std::vector<int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(view->Parts().size(), 4u);
}

TEST_F(BuildGameTest, ADropOfSomethingThatIsNotAPartIsIgnored) {
    BuildLevel({{1, OUTLINE_A}}, {{1, {950, 600}}});
    Step();
    zv::GameObject* stranger = zv::GameObject::CreateUI("Stranger", canvas->transform());
    // Calls the drop handler directly, because the stranger has no drag component to be moved by
    // the mouse. The outline must stay visible and still be waited for.
    containers[0]->OnTakeDrop(stranger);
    EXPECT_TRUE(Logged("Dropped object is not a part: Stranger"));
    EXPECT_TRUE(containers[0]->gameObject()->activeSelf());
    EXPECT_EQ(game->containers().size(), 1u);
}

TEST_F(BuildGameTest, ClosingThePanelGivesTheMusicBackAndGoesBack) {
    zv::Ref<AudioManager> audio;
    {
        // The audio manager wakes at the end of this block, before the level and the component
        // that mutes the music are built.
        zv::World::BuildGuard guard(world);
        audio = AudioManagerPrefab()(nullptr)->GetComponent<AudioManager>();
    }
    BuildLevel({{1, OUTLINE_A}}, {{1, {950, 600}}});
    {
        zv::World::BuildGuard guard(world);
        zv::GameObject* flow = zv::GameObject::Create("SceneManager");
        flow->AddComponent<SceneManagerController>()->_backScene = "ConstruirSelection";
        flow->AddComponent<MusicOffHere>();
        flow->AddComponent<GameWinFlow>();
    }
    Step();
    Channel* music = audio->GetChannel(ChannelType::Music);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->audioSource()->mute());

    DragMouse(ScreenCentre(parts[0]), OUTLINE_A);
    StepSeconds(0.6f);
    ASSERT_TRUE(PanelShown());
    panel->CloseWindows();
    // No step follows the close: the music is unmuted and the scene requested within the call
    // itself.
    EXPECT_FALSE(music->audioSource()->mute());
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "ConstruirSelection");
}

// Uses the base fixture for its world and mouse but does not call BuildLevel(), so that fixture's
// game, panel and parts stay null here.
class LevelButtonTest : public BuildGameTest {
  protected:
    void SetUp() override {
        zv::World::BuildGuard guard(world);
        canvas = MakeCanvas();
        auto* image = MakeImage("Level3", canvas->transform(), {640, 360}, {260, 260});
        button = image->gameObject()->AddComponent<zv::Button>();
        // Turns off the button's own change of look, so the sprite the tests read comes from the
        // level component.
        button->transition = zv::Selectable::Transition::None;
        image->gameObject()->AddComponent<zv::Animator>()->set_controller(
            LevelButtonAnimatorController());
        level = image->gameObject()->AddComponent<ButtonSelectionVestir>();
        auto texture = zv::test::SolidTexture(4, 4);
        level->_levelImage = image;
        level->_normalSprite = zv::Sprite::Create(texture);
        level->_pressSprite = zv::Sprite::Create(texture);
        level->_indexLevel = 3;
        zv::GameObject::Create("SceneManager")->AddComponent<SceneManagerController>()->_backScene =
            "GamesMenu";
    }
    zv::Image* Picture() const { return level->_levelImage.get(); }

    zv::Button* button = nullptr;
    ButtonSelectionVestir* level = nullptr;
};

TEST_F(LevelButtonTest, TheLevelSceneNameIsThePrefixAndTheNumber) {
    struct Case {
        int32_t level;
        const char* scene;
    };
    // Level 12 shows that the number is appended as it is, with no padding.
    for (Case c : {Case{1, "Construir1"}, Case{3, "Construir3"}, Case{12, "Construir12"}})
        EXPECT_EQ(ButtonSelectionVestir::LevelSceneName(c.level), c.scene);
}

TEST_F(LevelButtonTest, APressPlaysTheClipOnceAndItsEndStartsTheLevel) {
    Step();
    EXPECT_EQ(Picture()->sprite, level->_normalSprite);
    Tap({640, 360});
    // The button locks at once, while the scene name stays empty until the clip has ended. Locking
    // is what keeps a second tap from starting the clip again.
    EXPECT_FALSE(button->interactable());
    EXPECT_EQ(Picture()->sprite, level->_pressSprite);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "");

    Tap({640, 360});  // a second press does nothing
    StepSeconds(LEVEL_CLICK_SECONDS + 0.05f);
    EXPECT_EQ(Picture()->sprite, level->_normalSprite);
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "Construir3");
}

}  // namespace
}  // namespace zorvani::testing
