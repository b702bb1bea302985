/*
 * Checks the figure that flies up from a struck key and the pool that lends it. Most cases open
 * the scene, strike keys through simulated touches and read the singleton pool: itemPicked for the
 * last figure handed out, made() for how many exist and FreeCount() for how many wait. Two cases
 * call the pool or the figure directly to sample its random tilt and sideways offset many times.
 * Open() has to come first, because the pool is looked up in the loaded scene.
 */
#include "xylophone/musical_note.h"

#include <gtest/gtest.h>

#include "xylophone_fixture.h"

namespace zorvani::testing {
namespace {

using N = XilofonEnumNotes;

// Counts the active children of the pool's own transform, so it relies on figures staying parented
// there while they fly.
int InFlight(const NotesController& pool) {
    int n = 0;
    for (int i = 0; i < pool.transform()->childCount(); ++i)
        if (pool.transform()->GetChild(i)->gameObject()->activeSelf()) ++n;
    return n;
}

TEST_F(XylophoneTest, AStrikePutsItsFigureExactlyOnTheKey) {
    Open();
    NotesController* pool = NotesController::Instance.get();
    ASSERT_NE(pool, nullptr);
    for (N n : {N::Do, N::Fa, N::Do2}) {
        SCOPED_TRACE(NoteName(n));
        Strike(n);
        MusicalNote* figure = pool->itemPicked.get();
        ASSERT_NE(figure, nullptr);
        zv::Vector3 key = KeyOf(n)->transform()->position();
        zv::Vector3 at = figure->transform()->position();
        EXPECT_NEAR(at.x, key.x, 1e-3f);
        EXPECT_NEAR(at.y, key.y, 1e-3f);
        ASSERT_NE(figure->shape(), nullptr);
        EXPECT_TRUE(figure->shape()->ShapeSprite && figure->shape()->BaseSprite);
    }
}

TEST_F(XylophoneTest, ThePoolMakesNoFigureWhileTwentyFiveOrFewerFly) {
    Open();
    NotesController* pool = NotesController::Instance.get();
    ASSERT_EQ(pool->made(), NotesController::DEFAULT_TOTAL_IN_POOL);
    for (int round = 0; round < 3; ++round) {
        // The remainder walks the eight keys in turn, so strike 8 is on Do again and strike 24 is
        // the fourth on Do.
        for (int i = 0; i < 25; ++i) Strike(static_cast<N>(i % XILOFON_NOTE_COUNT));
        EXPECT_EQ(pool->made(), 25);
        // Waits past the whole flight so the figures are back before the next round; otherwise
        // that round would find fewer than 25 free.
        StepSeconds(MUSICAL_NOTE_SECONDS + 0.2f);
        EXPECT_EQ(InFlight(*pool), 0);
        EXPECT_EQ(pool->FreeCount(), 25u);
    }
}

TEST_F(XylophoneTest, ThirtyQuickStrikesGrowThePoolToThirtyAndNoFurther) {
    Open();
    NotesController* pool = NotesController::Instance.get();
    // Two strikes a frame: thirty within a quarter of the figure's flight.
    for (int i = 0; i < 15; ++i) {
        TouchDown(0, KeyCentre(N::Re));
        TouchDown(1, KeyCentre(N::La));
        Step();
        TouchUp(0, KeyCentre(N::Re));
        TouchUp(1, KeyCentre(N::La));
        Step();
    }
    EXPECT_EQ(InFlight(*pool), 30);
    EXPECT_EQ(pool->made(), 30);
    StepSeconds(MUSICAL_NOTE_SECONDS + 0.2f);
    // The same load again must be served by the thirty figures already made.
    for (int i = 0; i < 30; ++i) Strike(static_cast<N>(i % XILOFON_NOTE_COUNT));
    EXPECT_EQ(pool->made(), 30);
}

TEST_F(XylophoneTest, EveryTiltIsAWholeDegreeFromMinus65To64) {
    Open();
    NotesController* pool = NotesController::Instance.get();
    MusicalNote* figure = pool->GetItemFromPool();
    int lowest = 0, highest = 0;
    for (int i = 0; i < 2000; ++i) {
        figure->SetRotation();
        float z = figure->transform()->localEulerAngles().z;
        // Angles may come back as 0 to 360, so 295 becomes -65 and can be compared with the signed
        // limits.
        if (z > 180.f) z -= 360.f;
        int whole = static_cast<int>(std::lround(z));
        EXPECT_NEAR(z, static_cast<float>(whole), 1e-2f);
        lowest = std::min(lowest, whole);
        highest = std::max(highest, whole);
    }
    EXPECT_EQ(lowest, MusicalNote::MIN_TILT);
    EXPECT_EQ(highest, MusicalNote::MAX_TILT);
}

TEST_F(XylophoneTest, AFigureNotCentredLandsWithinItsSpread) {
    Open();
    NotesController* pool = NotesController::Instance.get();
    zv::Transform* key = KeyOf(N::Sol)->transform();
    float scale = pool->transform()->lossyScale().x;
    for (int i = 0; i < 50; ++i) {
        pool->PickItemAndUse(key, false);
        zv::Vector3 d = pool->itemPicked->transform()->position() - key->position();
        // The offset is in the pool's local units, while the positions are in world units, hence
        // the scale.
        EXPECT_LE(std::abs(d.x), MusicalNote::OFFSET_RANGE * scale + 1e-3f);
        EXPECT_NEAR(d.y, 0.f, 1e-3f);
    }
}

TEST_F(XylophoneTest, AStillXylophoneSleepsOnceTheNotesHaveFlownAndRung) {
    Open();
    Strike(N::Fa);
    // Zero asks for the next frame at once; infinity, checked below, means nothing is waiting to
    // run.
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f);
    StepSeconds(2.f);
    EXPECT_TRUE(std::isinf(world.SecondsUntilNextFrame()));
}

}  // namespace
}  // namespace zorvani::testing
