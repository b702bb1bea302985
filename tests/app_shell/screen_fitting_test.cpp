/*
 * Checks how canvases, safe-area panels and backgrounds fit themselves to different screen shapes.
 * The tests set the static screen state first, then build the objects, because several fits are
 * chosen once at the start and later changes are deliberately not followed. Expected sizes are in
 * canvas units, which the scaler derives from the pixel size, so most size checks come after a
 * Step. Tests that loop over screens destroy their canvas at the end of each round, so the next
 * one starts without it.
 */
#include <gtest/gtest.h>

#include "app_shell/auto_sizer_background.h"
#include "app_shell/canvas_reference.h"
#include "app_shell/canvas_regule.h"
#include "app_shell/canvas_setup.h"
#include "app_shell/safe_area.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {
namespace {

class ScreenFittingTest : public zv::test::UITest {
  protected:
    static zv::RectTransform* Rect(zv::GameObject* go) {
        return static_cast<zv::RectTransform*>(go->transform());
    }
    // A plain root canvas with a scaler of the given reference, fitted by CanvasRegule.
    zv::GameObject* ReguledCanvas(float referenceWidth) {
        zv::World::BuildGuard guard(world);
        zv::GameObject* go = zv::GameObject::CreateUI("Canvas", nullptr);
        go->AddComponent<zv::Canvas>();
        // The reference is set before CanvasRegule is added, since the match depends on it: a 1920
        // x 1080 screen gives 1 for a 1280 reference and 0 for a 2000 one.
        go->AddComponent<zv::CanvasScaler>()->referenceResolution = {referenceWidth, 720.f};
        go->AddComponent<CanvasRegule>();
        return go;
    }
    // A 1600 x 720 picture at the app's art density.
    static std::shared_ptr<zv::Sprite> WideArt() {
        // At a density of 10 each texture pixel counts for ten canvas units, so a small 160 x 72
        // texture stands for the 1600 x 720 picture.
        return zv::Sprite::Create(zv::test::SolidTexture(160, 72), 10.f);
    }
};

// One screen and reference width with the expected result. Match 1 fixes the canvas height at 720
// and lets the width follow the screen: 720 x 2400 / 1080 = 1600. Match 0 fixes the width at the
// reference and lets the height follow: 2000 x 1080 / 1920 = 1125.
struct MatchCase {
    int width, height;
    float referenceWidth;
    float match;
    zv::Vector2 canvasSize;  // in canvas units, once scaled
};

// The cases pin two conditions for matching by height: a shape wider than 1.7, and at least as
// many pixels across as the reference. 1280 x 720 with a 1280 reference still gets 1, so an equal
// width is enough, while 1700 x 1000 is exactly 1.7 and gets 0.
TEST_F(ScreenFittingTest, MatchFollowsTheScreenShape) {
    const MatchCase cases[] = {
        {2400, 1080, 1280.f, 1.f, {1600.f, 720.f}},   // long phone: full height
        {1920, 1080, 2000.f, 0.f, {2000.f, 1125.f}},  // 16:9 wider than 1.7 but fewer pixels than
                                                      // the layout
        {2048, 1536, 1280.f, 0.f, {1280.f, 960.f}},   // tablet: full width
        {1920, 1080, 1280.f, 1.f, {1280.f, 720.f}},
        {1280, 720, 1280.f, 1.f, {1280.f, 720.f}},
        {1700, 1000, 1280.f, 0.f, {1280.f, 752.94f}},  // exactly 1.7: still by width
        {1000, 500, 1280.f, 0.f, {1280.f, 640.f}},     // small wide window
    };
    for (const MatchCase& c : cases) {
        zv::Screen::SetSize(c.width, c.height);
        zv::GameObject* canvas = ReguledCanvas(c.referenceWidth);
        auto* scaler = canvas->GetComponent<zv::CanvasScaler>();
        // The match is already chosen and handed to the scaler when ReguledCanvas returns; the
        // canvas size below needs a frame to follow.
        EXPECT_EQ(canvas->GetComponent<CanvasRegule>()->MatchWidth(), c.match)
            << c.width << "x" << c.height;
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
        Step();
        zv::Vector2 size = Rect(canvas)->sizeDelta();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.5f) << c.width << "x" << c.height;
        zv::DestroyImmediate(canvas);
    }
}

// The main camera decides when there is one: here it sees only the left half of a long screen.
TEST_F(ScreenFittingTest, MatchReadsTheMainCamera) {
    zv::Screen::SetSize(2400, 1080);
    zv::GameObject* cameraObject = zv::GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    auto* camera = cameraObject->AddComponent<zv::Camera>();
    // Half of 2400 leaves a view of 1200 x 1080, a shape of about 1.11, so the match goes by width
    // although the whole screen is 2.22 wide.
    camera->set_rect({0.f, 0.f, 0.5f, 1.f});
    EXPECT_EQ(ReguledCanvas(1280.f)->GetComponent<CanvasRegule>()->MatchWidth(), 0.f);
    camera->set_rect({0.f, 0.f, 1.f, 1.f});
    // A second canvas is built because the first keeps the match it chose at its start.
    EXPECT_EQ(ReguledCanvas(1280.f)->GetComponent<CanvasRegule>()->MatchWidth(), 1.f);
}

// The anchors are the edges of the safe rectangle divided by the screen size. For the first case
// the left edge is 80 / 2400 = 1/30 and the right edge (80 + 2240) / 2400 = 29/30; the height is
// fully safe, so y runs from 0 to 1.
struct SafeCase {
    int width, height;
    zv::Rect safe;
    zv::Vector2 anchorMin, anchorMax;
};

TEST_F(ScreenFittingTest, SafeAreaAnchorsAreShareOfTheScreen) {
    const SafeCase cases[] = {
        {2400, 1080, {80, 0, 2240, 1080}, {1.f / 30.f, 0.f}, {29.f / 30.f, 1.f}},
        {1280, 720, {0, 0, 1280, 720}, {0.f, 0.f}, {1.f, 1.f}},
        {2048, 1536, {0, 48, 2048, 1440}, {0.f, 48.f / 1536.f}, {1.f, 1488.f / 1536.f}},
    };
    for (const SafeCase& c : cases) {
        zv::Screen::SetSize(c.width, c.height);
        zv::Screen::safeArea = c.safe;
        zv::GameObject* canvas = MakeStandardCanvas("Canvas");
        zv::GameObject* panel = MakeSafePanel(canvas->transform());
        auto* area = panel->GetComponent<SafeArea>();
        EXPECT_EQ(area->lastSafeArea, c.safe);
        EXPECT_NEAR(Rect(panel)->anchorMin().x, c.anchorMin.x, 1e-6f);
        EXPECT_NEAR(Rect(panel)->anchorMin().y, c.anchorMin.y, 1e-6f);
        EXPECT_NEAR(Rect(panel)->anchorMax().x, c.anchorMax.x, 1e-6f);
        EXPECT_NEAR(Rect(panel)->anchorMax().y, c.anchorMax.y, 1e-6f);
        // The fit is made once: a later change of the safe area is not followed.
        zv::Screen::safeArea = {0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
        Step();
        // In the first case a second fit would move this anchor from 1/30 to 0.
        EXPECT_NEAR(Rect(panel)->anchorMin().x, c.anchorMin.x, 1e-6f);
        zv::DestroyImmediate(canvas);
    }
}

TEST_F(ScreenFittingTest, SafeAreaWithoutARectangleDoesNothing) {
    zv::GameObject* plain = zv::GameObject::Create("Plain");
    auto* area = plain->AddComponent<SafeArea>();
    // A plain object has no rectangle to fit, so even a direct call must return without effect and
    // leave the reference empty.
    area->AdjustSafeArea();
    EXPECT_FALSE(area->SafePanelRect);
}

TEST_F(ScreenFittingTest, NarrowBackgroundIsWidenedOnItsFirstFrame) {
    zv::Screen::SetSize(2400, 1080);
    zv::GameObject* canvas = MakeStandardCanvas("Canvas");
    zv::GameObject *narrow, *wide;
    {
        zv::World::BuildGuard guard(world);
        narrow = zv::GameObject::CreateUI("Narrow", canvas->transform());
        // Anchored to the full height, so a sizeDelta.y of 0 means "as tall as the canvas": the
        // rectangle measures 720 while sizeDelta.y stays 0. Only the width is a size of its own
        // here.
        Rect(narrow)->SetAnchors({0.5f, 0.f}, {0.5f, 1.f});
        Rect(narrow)->set_sizeDelta({1280.f, 0.f});
        narrow->AddComponent<AutoSizerBackground>();
        wide = zv::GameObject::CreateUI("Wide", canvas->transform());
        Rect(wide)->set_sizeDelta({1800.f, 720.f});
        wide->AddComponent<AutoSizerBackground>();
    }
    // Nothing is widened while building; the fit belongs to the first frame.
    EXPECT_EQ(Rect(narrow)->sizeDelta(), zv::Vector2(1280.f, 0.f));
    Step();
    // The 2400 x 1080 screen gives a canvas 1600 units wide, so 1280 grows to 1600. The other
    // background is 1800 wide, already enough, and is never shrunk to the canvas.
    EXPECT_EQ(Rect(narrow)->sizeDelta(), zv::Vector2(1600.f, 0.f));
    EXPECT_EQ(Rect(narrow)->rect().height, 720.f);
    EXPECT_EQ(Rect(wide)->sizeDelta(), zv::Vector2(1800.f, 720.f));
}

TEST_F(ScreenFittingTest, CanvasReferenceNamesTheMainCanvasWhileItLives) {
    zv::GameObject* first = MakeStandardCanvas("First");
    ASSERT_TRUE(CanvasReference::Instance);
    EXPECT_EQ(CanvasReference::Instance->Canvas(), first->GetComponent<zv::Canvas>());
    EXPECT_EQ(CanvasReference::Instance->CanvasScaler(), first->GetComponent<zv::CanvasScaler>());
    // A canvas made with false as its last argument does not take over the reference.
    MakeStandardCanvas("Overlay", 10, false);
    EXPECT_EQ(CanvasReference::Instance->Canvas(), first->GetComponent<zv::Canvas>());
    zv::GameObject* second = MakeStandardCanvas("Second");
    zv::DestroyImmediate(first);
    ASSERT_TRUE(CanvasReference::Instance);
    // Destroying the first canvas must not clear the reference while a second main canvas is
    // alive.
    EXPECT_EQ(CanvasReference::Instance->Canvas(), second->GetComponent<zv::Canvas>());
    zv::DestroyImmediate(second);
    // The overlay canvas still exists here, yet it does not count as a main one, so the reference
    // ends up empty.
    EXPECT_FALSE(CanvasReference::Instance);
}

// The 1600 x 720 art covers the canvas at every screen shape without changing its proportions.
TEST_F(ScreenFittingTest, CoverBackgroundFillsEveryScreen) {
    struct Case {
        int width, height;
        zv::Vector2 size;
    };
    // The art is scaled by the larger of the two ratios between canvas and art. On 2048 x 1536 the
    // canvas is 1280 x 960: 1280 / 1600 = 0.8 and 960 / 720 = 1.333, so the size is 2133.33 x 960.
    // The other canvases are 720 high and at most 1600 wide, so the art keeps its own size.
    const Case cases[] = {{1280, 720, {1600, 720}},
                          {2400, 1080, {1600, 720}},
                          {2048, 1536, {2133.33f, 960}},
                          {1920, 1080, {1600, 720}}};
    for (const Case& c : cases) {
        zv::Screen::SetSize(c.width, c.height);
        zv::GameObject* canvas = MakeStandardCanvas("Canvas");
        zv::Image* background;
        {
            zv::World::BuildGuard guard(world);
            background = MakeCoverBackground(canvas->transform(), "Missing/Art");
            // The named picture does not exist, which is logged and checked at the end; the test
            // supplies its own art so that there are proportions to keep.
            background->sprite = WideArt();
        }
        Step();
        zv::Vector2 size = background->rectTransform()->sizeDelta();
        EXPECT_NEAR(size.x, c.size.x, 0.05f) << c.width << "x" << c.height;
        EXPECT_NEAR(size.y, c.size.y, 0.05f) << c.width << "x" << c.height;
        // First among its siblings, so that the other children of the canvas are drawn over it.
        EXPECT_EQ(background->transform()->GetSiblingIndex(), 0);
        zv::DestroyImmediate(canvas);
    }
    EXPECT_TRUE(Logged("Missing/Art"));
}

TEST_F(ScreenFittingTest, CoverBackgroundFollowsAResizedWindow) {
    zv::GameObject* canvas = MakeStandardCanvas("Canvas");
    zv::Image* background = MakeCoverBackground(canvas->transform(), "Missing/Art");
    background->sprite = WideArt();
    Step();
    EXPECT_EQ(background->rectTransform()->sizeDelta(), zv::Vector2(1600, 720));
    // The match stays as chosen at the start (by height): a window four times as wide as tall
    // shows 2880 x 720 units, which the art covers at 1.8 times its size.
    zv::Screen::SetSize(1280, 320);
    Step(2);
    EXPECT_NEAR(background->rectTransform()->sizeDelta().x, 2880.f, 0.1f);
    // The height follows the width's factor, 720 x 1.8 = 1296, and so runs past the 720 units
    // shown instead of squeezing the art.
    EXPECT_NEAR(background->rectTransform()->sizeDelta().y, 1296.f, 0.1f);
}

}  // namespace
}  // namespace zorvani::testing
