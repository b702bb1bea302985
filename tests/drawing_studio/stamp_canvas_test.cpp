/*
 * Checks the two conversions the drawing page rests on: screen pixels to world units and back, and
 * a canvas switched to world space without moving.
 */
#include "drawing_studio/stamp_canvas.h"

#include <gtest/gtest.h>

#include "drawing_studio/drawing_fixture.h"

namespace zorvani::testing {
namespace {

class StampCanvasTest : public DrawingTest {};

TEST_F(StampCanvasTest, TheViewMapsScreenPixelsOntoWorldUnitsAndBack) {
    Build();
    Step();
    DrawingView view{camera, static_cast<zv::RectTransform*>(page->transform())};
    // The page's centre is at pixel (640, 360) with 100 pixels to a unit: (140 - 640) / 100 = -5
    // and (60 - 360) / 100 = -3.
    Vector3 w = view.ScreenToWorld({140, 60});
    EXPECT_NEAR(w.x, -5.f, 1e-4f);
    EXPECT_NEAR(w.y, -3.f, 1e-4f);
    Vector2 s = view.WorldToScreen({2.5f, 1.f, 0.f});
    EXPECT_NEAR(s.x, 890.f, 1e-3f);
    EXPECT_NEAR(s.y, 460.f, 1e-3f);
    // A view without camera and page gives the zero vector instead of failing.
    EXPECT_EQ(DrawingView{}.ScreenToWorld({1, 1}), (Vector3{}));
}

TEST_F(StampCanvasTest, WorldSpaceRenderKeepsTheCanvasWhereItWasLaidOut) {
    zv::GameObject* go = nullptr;
    {
        zv::World::BuildGuard guard(world);
        go = zv::GameObject::CreateUI("StampCanvas", nullptr);
        go->AddComponent<zv::Canvas>();
        go->AddComponent<zv::CanvasScaler>()->Handle();
    }
    Step();
    auto* rt = static_cast<zv::RectTransform*>(go->transform());
    // Taken after a frame of normal layout and before the switch, since these are the values that
    // must survive it.
    Vector2 size = rt->sizeDelta(), position = rt->anchoredPosition();
    Vector3 scale = rt->localScale();
    {
        zv::World::BuildGuard guard(world);
        go->AddComponent<WorldSpaceRender>();
        go->AddComponent<StampDrawCanvas>();
    }
    Step();
    EXPECT_EQ(go->GetComponent<zv::Canvas>()->renderMode, zv::RenderMode::WorldSpace);
    EXPECT_EQ(rt->sizeDelta(), size);
    EXPECT_EQ(rt->anchoredPosition(), position);
    EXPECT_EQ(rt->localScale(), scale);
    // The scale is uniform enough to be read from x alone, and the canvas reports that same
    // number.
    EXPECT_EQ(StampDrawCanvas::Instance->CanvasScale(), scale.x);
    EXPECT_EQ(StampDrawCanvas::Instance->canvas.get(), go->GetComponent<zv::Canvas>());
}

}  // namespace
}  // namespace zorvani::testing
