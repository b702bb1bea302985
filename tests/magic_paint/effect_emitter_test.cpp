/*
 * Checks that the finger effects switch between two trails from press to press, stop on release
 * and follow the pointer in world space. Input goes through the fixture's mouse helpers, which run
 * a frame after each press or release, so the state can be read straight away.
 */
#include <gtest/gtest.h>

#include "magic_paint_fixture.h"
#include "platform/render/camera.h"

namespace zorvani::testing {
namespace {

TEST_F(MagicPaintTest, EachPressDrawsWithTheOtherTrail) {
    BuildCover(200, 100);
    Step();
    zv::TrailRenderer* first = emitter->_TrailRenderers[0].get();
    zv::TrailRenderer* second = emitter->_TrailRenderers[1].get();
    EXPECT_FALSE(first->emitting());
    EXPECT_FALSE(second->emitting());
    // Presses one to five: first, second, first, second, first.
    const bool firstTrail[] = {true, false, true, false, true};
    for (bool expected : firstTrail) {
        Press(Screen({0.f, 0.f}));
        zv::TrailRenderer* active = expected ? first : second;
        zv::TrailRenderer* resting = expected ? second : first;
        EXPECT_TRUE(active->gameObject()->activeSelf());
        EXPECT_TRUE(active->emitting());
        EXPECT_FALSE(resting->gameObject()->activeSelf());
        EXPECT_FALSE(resting->emitting());
        // The flag is true while the first trail is the one drawing, so it flips on each press.
        EXPECT_EQ(emitter->toggleTrails, expected);
        EXPECT_TRUE(emitter->_ParticleSystems[0]->isPlaying());
        Release(Screen({0.f, 0.f}));
        EXPECT_FALSE(active->emitting());
        EXPECT_FALSE(emitter->_ParticleSystems[0]->isPlaying());
        EXPECT_FALSE(emitter->_pointerSprite->gameObject()->activeSelf());
    }
}

TEST_F(MagicPaintTest, TheEffectsFollowTheFingerInTheWorld) {
    BuildCover(400, 200);
    zv::GameObject* cameraObject = zv::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->transform()->set_position({0.f, 0.f, -10.f});
    auto* camera = cameraObject->AddComponent<zv::Camera>();
    // Orthographic size is half the view height, so 720 pixels cover 7.2 units, or 100 pixels per
    // unit. The offset of 128 by 72 pixels then becomes 1.28 by 0.72.
    camera->set_orthographicSize(3.6f);
    Step();
    Press(Screen({0.f, 0.f}));
    MouseMove(Screen({128.f, 72.f}));
    Step();
    const zv::Vector3 at = emitter->transform()->position();
    // 100 screen pixels per world unit, the world's origin at the screen's centre.
    EXPECT_NEAR(at.x, 1.28f, 0.01f);
    EXPECT_NEAR(at.y, 0.72f, 0.01f);
    // The effects stay on the plane z = 0 and do not take over the camera's -10.
    EXPECT_EQ(at.z, 0.f);
}

}  // namespace
}  // namespace zorvani::testing
