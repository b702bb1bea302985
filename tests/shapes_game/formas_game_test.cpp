/*
 * Plays the shapes game through its pieces, holes, sounds and closing panel. BuildLevel makes a
 * level from numbered holes and their places, one Step starts it, and DragTo then drops a piece,
 * which either flies into its hole or glides back to its slot. Waits are taken from the duration
 * constants of the classes where these exist. The later tests cover the pictures that fly into a
 * stack, which share the static FormasManager::PositionYAnimation, and the screen where a level is
 * chosen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "shapes_game/formas_manager.h"
#include "shapes_game/formas_selection.h"
#include "shapes_game/image_animation.h"
#include "shapes_game_fixture.h"

namespace zorvani::testing {
namespace {

// Screen points for the holes; the third lies clear of both, so a drop there meets no hole.
const Vector2 HOLE_A{300, 450};
const Vector2 HOLE_B{700, 450};
const Vector2 NOWHERE{1100, 650};

TEST_F(ShapesGameTest, APieceShowsSmallInTheBarAndGrowsToItsHoleWhenLifted) {
    BuildLevel({{1, HOLE_A}});
    Step();
    Pieze* piece = pieces[0];
    ExpectNear(piece->initialSize(), {180, 180});
    // In the bar the picture has two thirds of its full size: 180 becomes 120.
    ExpectNear(PictureOf(piece)->sizeDelta(), {120, 120});
    EXPECT_FLOAT_EQ(ImageOf(piece)->alphaHitTestMinimumThreshold, Pieze::HIT_ALPHA);

    PickUp(piece);
    StepSeconds(Pieze::GROW_SECONDS);
    ExpectNear(PictureOf(piece)->sizeDelta(), {180, 180}, 0.f);
}

// A wrong hole and empty space send the piece back the same way.
TEST_F(ShapesGameTest, AWrongDropGlidesBackIntoTheSlotWithTheErrorSound) {
    for (Vector2 target : {HOLE_B, NOWHERE}) {
        SCOPED_TRACE(target.x);
        BuildLevel({{1, HOLE_A}, {2, HOLE_B}}, {1, 1});
        Step();
        Pieze* piece = pieces[1];
        zv::GameObject* slot = piece->slot();
        DragTo(piece, target);
        EXPECT_EQ(Plays("incorrect"), 1);
        // The piece belongs to its slot again at once; the glide is its local position running
        // back to zero.
        EXPECT_EQ(piece->transform()->parent(), slot->transform());
        // Not maskable during the glide, so that a mask above the slot cannot clip the picture
        // while it is outside; it is switched on again at rest.
        EXPECT_FALSE(ImageOf(piece)->maskable);

        StepSeconds(Pieze::SHRINK_SECONDS);
        ExpectNear(PictureOf(piece)->sizeDelta(), {120, 120}, 0.f);
        // Shrinking ends before the glide does, so here the size is final but the piece is still
        // on its way. The next wait is just the remainder of the return time.
        EXPECT_GT(piece->transform()->localPosition().magnitude(), 1.f);
        StepSeconds(Pieze::RETURN_SECONDS - Pieze::SHRINK_SECONDS);
        EXPECT_EQ(piece->transform()->localPosition(), zv::Vector3{});
        EXPECT_EQ(piece->transform()->localScale(), zv::Vector3::one());
        EXPECT_TRUE(ImageOf(piece)->maskable);
        EXPECT_TRUE(slot->activeSelf());
        EXPECT_EQ(manager->containers().size(), 2u);
        // The next round builds a fresh level. Without this clean-up pieces[1] would still be the
        // piece of the first round, and its error sound would be counted again.
        world.Clear();
        holes.clear();
        pieces.clear();
        recorder->Clear();
    }
}

TEST_F(ShapesGameTest, ARightDropFliesIntoTheHoleAndStays) {
    BuildLevel({{1, HOLE_A}, {2, HOLE_B}});
    Step();
    Pieze* piece = pieces[0];
    zv::GameObject* slot = piece->slot();
    // Dropped 30 and 20 pixels off the centre, yet the piece must end exactly on it.
    DragTo(piece, HOLE_A + Vector2{30, -20});
    EXPECT_EQ(Plays("correct"), 1);
    EXPECT_FALSE(slot->activeSelf());
    // A placed piece takes no more presses, so it cannot be lifted out again.
    EXPECT_FALSE(ImageOf(piece)->raycastTarget);
    EXPECT_TRUE(holes[0]->gameObject()->activeSelf());
    StepSeconds(Pieze::PLACE_SECONDS);
    ExpectNear(ScreenCentre(piece), HOLE_A, 0.f);
    EXPECT_EQ(piece->GetComponent<IsDragOnZone>(), nullptr);

    // A filled hole still sends other pieces back.
    DragTo(pieces[1], HOLE_A);
    EXPECT_EQ(Plays("incorrect"), 1);
    EXPECT_EQ(manager->containers().size(), 1u);
}

TEST_F(ShapesGameTest, TheLastPieceSoundsAtOnceAndShowsThePanelHalfASecondLater) {
    BuildLevel({{1, HOLE_A}, {2, HOLE_B}});
    Step();
    DragTo(pieces[0], HOLE_A);
    DragTo(pieces[1], HOLE_B);
    EXPECT_EQ(Plays("correct"), 2);
    // The checks at 0.45 and 0.55 s stand on either side of the half second.
    StepSeconds(0.45f);
    EXPECT_FALSE(PanelShown());
    StepSeconds(0.1f);
    EXPECT_TRUE(PanelShown());
}

TEST_F(ShapesGameTest, EachSoundCutsThePreviousOne) {
    BuildLevel({{1, HOLE_A}, {2, HOLE_B}});
    Step();
    DragTo(pieces[1], HOLE_A);  // incorrect, still sounding
    DragTo(pieces[0], HOLE_A);  // correct over it
    int sounding = 0;
    int most = 0;
    for (const auto& e : recorder->Events()) {
        // Other sources, such as music, may sound at the same time and are not counted.
        if (e.source != "FormasManager") continue;
        if (e.kind == zv::AudioEventKind::Play) ++sounding;
        if (e.kind == zv::AudioEventKind::Stop || e.kind == zv::AudioEventKind::Finish) --sounding;
        // The highest count is taken after each event, so the old sound's stop has to be recorded
        // before the new one's play; the other way round this would reach 2.
        most = std::max(most, sounding);
    }
    EXPECT_EQ(Plays("incorrect"), 1);
    EXPECT_EQ(Plays("correct"), 1);
    EXPECT_EQ(most, 1);
}

TEST_F(ShapesGameTest, ClosingThePanelReportsTheAdGivesTheMusicBackAndGoesBack) {
    zv::Ref<AudioManager> audio;
    {
        zv::World::BuildGuard guard(world);
        // The audio manager has to exist before the level is built, since the level mutes the
        // music as it starts.
        audio = AudioManagerPrefab()(nullptr)->GetComponent<AudioManager>();
    }
    BuildLevel({{1, HOLE_A}});
    Step();
    zv::AudioSource* music = audio->GetChannel(ChannelType::Music)->audioSource();
    EXPECT_TRUE(music->mute());
    DragTo(pieces[0], HOLE_A);
    StepSeconds(0.6f);
    ASSERT_TRUE(PanelShown());
    panel->CloseWindows();
    EXPECT_EQ(ads->ReportCount(EventsToShowAds::FormasGeometricasCongratulations), 1);
    EXPECT_FALSE(music->mute());
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "FormasSelection");
}

// Writes down where its flying picture was when it went.
class LastPlace : public zv::Behaviour {
  public:
    std::vector<Vector2>* out = nullptr;

  protected:
    void OnDestroy() override {
        // Destruction is the last moment at which the position can be read, because a flying
        // picture removes itself at its goal.
        out->push_back(static_cast<zv::RectTransform*>(transform())->anchoredPosition());
    }
};

TEST_F(ShapesGameTest, ThreeFlyingPicturesEndStackedFromMinus250Up) {
    // The stack height is static and survives a level, so a left-over value shows that building a
    // level resets it.
    FormasManager::PositionYAnimation = 400.f;  // a previous level's stack
    BuildLevel({{1, HOLE_A}});
    EXPECT_FLOAT_EQ(FormasManager::PositionYAnimation, -250.f);
    std::vector<Vector2> ends;
    std::vector<ImageAnimation*> flyers;
    {
        zv::World::BuildGuard guard(world);
        for (int i = 0; i < 3; ++i) {
            auto* image = MakeImage("Flyer" + std::to_string(i), canvas->transform(),
                                    {100.f + 100.f * i, 600}, {120, 90});
            image->gameObject()->AddComponent<LastPlace>()->out = &ends;
            flyers.push_back(image->gameObject()->AddComponent<ImageAnimation>());
        }
    }
    Step();
    // Each picture takes the current height as its goal and raises it by 35 for the next: -250,
    // -215 and -180 are taken, which leaves -145.
    EXPECT_FLOAT_EQ(FormasManager::PositionYAnimation, -250.f + 3 * 35.f);
    for (ImageAnimation* f : flyers) {
        EXPECT_EQ(f->transform()->parent(), flyLayer->transform());
        EXPECT_GE(f->speed(), ImageAnimation::MIN_SPEED);
        // One step has already added its growth, so a picture that drew the highest speed may be
        // that much above the maximum.
        EXPECT_LE(f->speed(), ImageAnimation::MAX_SPEED + ImageAnimation::SPEED_GROWTH);
    }
    StepSeconds(6.f);
    ASSERT_EQ(ends.size(), 3u);
    // Speeds differ, so the pictures may arrive in any order; sorting by height makes the ends
    // comparable.
    std::sort(ends.begin(), ends.end(), [](Vector2 a, Vector2 b) { return a.y < b.y; });
    ExpectNear(ends[0], {-140, -250}, 0.f);
    ExpectNear(ends[1], {-140, -215}, 0.f);
    ExpectNear(ends[2], {-140, -180}, 0.f);
}

TEST_F(ShapesGameTest, AFlyingPictureSpeedsUpAndShrinksAsItGoes) {
    BuildLevel({{1, HOLE_A}});
    ImageAnimation* flyer = nullptr;
    zv::RectTransform* rt = nullptr;
    {
        zv::World::BuildGuard guard(world);
        auto* image = MakeImage("Flyer", canvas->transform(), {100, 600}, {120, 90});
        rt = image->rectTransform();
        flyer = image->gameObject()->AddComponent<ImageAnimation>();
    }
    Step();
    float first = flyer->speed();
    zv::Vector2 size = rt->sizeDelta();
    // The picture loses half its size per second, in one frame 0.5 / 60 of it: 120 becomes 119.
    EXPECT_NEAR(size.x, 120.f * (1.f - 0.5f / 60.f), 1e-3f);
    Step();
    // The growth is added once per frame, not per second.
    EXPECT_NEAR(flyer->speed(), first + ImageAnimation::SPEED_GROWTH, 1e-5f);
    EXPECT_LT(rt->sizeDelta().x, size.x);
}

TEST_F(ShapesGameTest, AFlyingPictureWithoutAManagerStaysAndSaysSo) {
    ImageAnimation* flyer = nullptr;
    {
        zv::World::BuildGuard guard(world);
        // Just a canvas and no level, so there is no manager to supply the layer that the picture
        // flies on.
        canvas = MakeCanvas();
        flyer = MakeImage("Lost", canvas->transform(), {100, 600}, {120, 90})
                    ->gameObject()
                    ->AddComponent<ImageAnimation>();
    }
    Step(10);
    EXPECT_FALSE(flyer->flying());
    EXPECT_TRUE(Logged("Flying picture without its layer: Lost"));
}

TEST_F(ShapesGameTest, TheSelectionGivesEachButtonItsSceneAndAButtonChangesToIt) {
    FormasSelection* selection = nullptr;
    {
        zv::World::BuildGuard guard(world);
        zv::GameObject::Create("SceneManager")->AddComponent<SceneManagerController>();
        zv::GameObject* go = zv::GameObject::Create("Selection");
        selection = go->AddComponent<FormasSelection>();
        for (int i = 0; i < 4; ++i) {
            selection->btns[i] = zv::GameObject::Create("Level" + std::to_string(i))
                                     ->AddComponent<SelectionLevelBtn>();
            // Scene names count from 1 and buttons from 0, so button 2 leads to Formas3. The names
            // are set before the first Step, in which the selection hands them to its buttons.
            selection->scenes[i] = "Formas" + std::to_string(i + 1);
        }
    }
    EXPECT_EQ(selection->btns.size(), FormasSelection::LEVELS);
    Step();
    EXPECT_EQ(selection->btns[2]->levelName, "Formas3");
    selection->btns[2]->ChangeLevel();
    EXPECT_EQ(SceneManagerController::Instance->sceneToLoad(), "Formas3");
}

}  // namespace
}  // namespace zorvani::testing
