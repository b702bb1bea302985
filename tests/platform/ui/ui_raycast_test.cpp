/*
 * Builds small canvases with known geometry and checks which graphics a screen point hits, and in
 * what order. Most tests place images with the fixture's helpers, then compare the list of object
 * names found under a point with the expected one, topmost first. They change a flag, a component
 * or a rotation between queries to show that the same point then gives another answer. Canvas
 * units match screen pixels here, so the expected edges can be worked out by hand.
 */
#include "platform/ui/ui_raycast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/ui_fixture.h"

namespace zv {
namespace {

using test::SolidTexture;
using test::UITest;

class UIRaycastTest : public UITest {
  protected:
    // Returns names rather than results so that a failed comparison prints readable lists. The
    // order of the hits is kept, as the tests assert on it.
    std::vector<std::string> Under(Vector2 p) {
        // Tests query without stepping a frame, so the canvases have to be brought up to date
        // here. Otherwise a changed size, rotation or flag might not have reached the raycast yet.
        Canvas::ForceUpdateCanvases();
        std::vector<RaycastResult> hits;
        UIRaycast::RaycastAll(p, hits);
        std::vector<std::string> names;
        for (const RaycastResult& r : hits) names.push_back(r.gameObject->name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(UIRaycastTest, TopmostFirstByCanvasOrderThenDrawOrder) {
    Canvas* front = MakeCanvas("Front", 2);
    Canvas* back = MakeCanvas("Back", 1);
    MakeImage("BackImage", back->transform(), {100, 100}, {100, 100});
    Image* parent = MakeImage("Parent", front->transform(), {100, 100}, {100, 100});
    // A child's centre counts from its parent's bottom-left corner. Parent starts at 50, so {50,
    // 50} puts Child at 100, 100 on screen, covering 80..120.
    MakeImage("Child", parent->transform(), {50, 50}, {40, 40});
    MakeImage("Sibling", front->transform(), {120, 100}, {100, 100});
    // Sibling covers 70..170 across, so the point lies in all four images. Within a canvas the
    // later drawn comes first: Sibling follows Parent's whole subtree, and Child is drawn over
    // Parent.
    EXPECT_EQ(Under({100, 100}), (Names{"Sibling", "Child", "Parent", "BackImage"}));
    // Order 3 now beats Front's 2, which lifts BackImage above every graphic of the other canvas.
    back->sortingOrder = 3;
    EXPECT_EQ(Under({100, 100}).front(), "BackImage");
}

TEST_F(UIRaycastTest, OnlyActiveEnabledRaycastTargetsAreHit) {
    Canvas* canvas = MakeCanvas();
    Image* a = MakeImage("A", canvas->transform(), {100, 100}, {100, 100});
    Image* b = MakeImage("B", canvas->transform(), {100, 100}, {100, 100});
    Image* c = MakeImage("C", canvas->transform(), {100, 100}, {100, 100});
    // The three images cover the same square, so position cannot explain a miss. Each is ruled out
    // by a different switch: the target flag, the component's enabled state and the object's
    // active state.
    a->raycastTarget = false;
    b->set_enabled(false);
    EXPECT_EQ(Under({100, 100}), (Names{"C"}));
    c->gameObject()->SetActive(false);
    EXPECT_TRUE(Under({100, 100}).empty());
    EXPECT_TRUE(Under({300, 300}).empty());
}

TEST_F(UIRaycastTest, AlphaThresholdLetsTransparentCornersThrough) {
    // 8 x 8 pixels, opaque except 3 x 3 transparent corners.
    auto tex = SolidTexture(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x < 3 || x > 4) && (y < 3 || y > 4)) tex->SetPixel32(x, y, {255, 255, 255, 0});
    tex->Apply();
    Canvas* canvas = MakeCanvas();
    MakeImage("Behind", canvas->transform(), {100, 100}, {80, 80});
    Image* shape = MakeImage("Shape", canvas->transform(), {100, 100}, {80, 80});
    shape->sprite = Sprite::Create(tex, 100.f);
    shape->alphaHitTestMinimumThreshold = 0.5f;
    // The image spans 60..140; each texture pixel is 10 units.
    EXPECT_EQ(Under({100, 100}), (Names{"Shape", "Behind"}));
    // (65 - 60) / 10 = 0.5 falls in pixel 0 on both axes, a corner with alpha 0, below the 0.5
    // threshold. The ray goes on to Behind.
    EXPECT_EQ(Under({65, 65}), (Names{"Behind"})) << "bottom-left corner is transparent";
    EXPECT_EQ(Under({135, 135}), (Names{"Behind"})) << "top-right corner is transparent";
    EXPECT_EQ(Under({65, 100}), (Names{"Shape", "Behind"})) << "the left edge's middle is opaque";
    // A threshold of 0 lets even alpha 0 count as a hit, so the whole rectangle blocks again.
    shape->alphaHitTestMinimumThreshold = 0.f;
    EXPECT_EQ(Under({65, 65}), (Names{"Shape", "Behind"}));
}

TEST_F(UIRaycastTest, AlphaThresholdStillHitsOnceTheTextureGaveUpItsPixels) {
    auto tex = SolidTexture(8, 8);
    for (int x = 0; x < 4; ++x) tex->SetPixel32(x, 0, {255, 255, 255, 0});
    // The pixels must be written before this call, because the texture lets go of its CPU copy
    // once the upload is reported done. The assert below makes sure the test really runs without
    // that copy.
    tex->Apply(true);
    tex->UploadDone();
    ASSERT_TRUE(tex->rawData().empty());
    Canvas* canvas = MakeCanvas();
    Image* shape = MakeImage("Shape", canvas->transform(), {100, 100}, {80, 80});
    shape->sprite = Sprite::Create(tex, 100.f);
    shape->alphaHitTestMinimumThreshold = 0.5f;
    // y = 63 lies 3 units above the lower edge at 60, so it reads row 0. x = 65 gives the cleared
    // pixel 0, and x = 135 below gives pixel 7, which kept its alpha.
    EXPECT_EQ(Under({65, 63}), (Names{})) << "the transparent half of the bottom row";
    EXPECT_EQ(Under({135, 63}), (Names{"Shape"}));
}

TEST_F(UIRaycastTest, CanvasGroupsThatDoNotBlockLetHitsThrough) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Floor", canvas->transform(), {200, 200}, {300, 300});
    RectTransform* piece = MakeRect("Piece", canvas->transform(), {200, 200}, {200, 200});
    piece->gameObject()->AddComponent<Image>();
    auto* group = piece->gameObject()->AddComponent<CanvasGroup>();
    // Piece spans 100..300, so Inside is centred on 200, 200 and covers 175..225. Island is
    // centred on 250, 250 and covers 230..270. The two test points therefore each reach just one
    // of them.
    MakeImage("Inside", piece, {100, 100}, {50, 50});
    RectTransform* island = MakeRect("Island", piece, {150, 150}, {40, 40});
    island->gameObject()->AddComponent<Image>();
    auto* own = island->gameObject()->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;

    EXPECT_EQ(Under({200, 200}), (Names{"Inside", "Piece", "Floor"}));
    group->blocksRaycasts = false;
    // The group on Piece also governs its descendants, so Inside lets the ray through along with
    // Piece itself.
    EXPECT_EQ(Under({200, 200}), (Names{"Floor"}));
    EXPECT_EQ(Under({250, 250}), (Names{"Island", "Floor"}))
        << "a group that ignores its parents blocks again";
    // blocksRaycasts is still false here. The hits come back because a disabled group's settings
    // are ignored.
    group->set_enabled(false);
    EXPECT_EQ(Under({200, 200}), (Names{"Inside", "Piece", "Floor"}))
        << "a disabled group does nothing";
}

TEST_F(UIRaycastTest, RectMaskStopsHitsOutsideIt) {
    Canvas* canvas = MakeCanvas();
    RectTransform* mask = MakeRect("Mask", canvas->transform(), {200, 200}, {100, 100});
    mask->gameObject()->AddComponent<RectMask2D>();
    // The mask covers 150..250, while Wide runs from 50 to 350 across. x = 300 is thus inside the
    // image and 50 units past the mask's edge.
    MakeImage("Wide", mask, {50, 50}, {300, 40});
    EXPECT_EQ(Under({200, 200}), (Names{"Wide"}));
    EXPECT_TRUE(Under({300, 200}).empty()) << "inside the image but outside the mask";
    mask->GetComponent<RectMask2D>()->set_enabled(false);
    EXPECT_EQ(Under({300, 200}), (Names{"Wide"}));
}

TEST_F(UIRaycastTest, GraphicsTurnedAwayAreNotHit) {
    Canvas* canvas = MakeCanvas();
    Image* card = MakeImage("Card", canvas->transform(), {200, 200}, {100, 100});
    card->transform()->set_localEulerAngles({0, 180, 0});
    // Half a turn about the vertical axis leaves the same outline on screen, so the miss comes
    // from the facing and not from the shape.
    EXPECT_TRUE(Under({200, 200}).empty());
    card->transform()->set_localEulerAngles({0, 60, 0});
    // Half as wide on screen: 175..225.
    EXPECT_EQ(Under({220, 200}), (Names{"Card"}));
    // 240 would be inside the unturned card, which spans 150..250. The test must follow the
    // projected shape: 100 * cos 60° = 50 wide.
    EXPECT_TRUE(Under({240, 200}).empty());
}

TEST_F(UIRaycastTest, ScreenRectangleOfARotatedElementIsItsBoundingBox) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = MakeRect("Box", canvas->transform(), {300, 200}, {100, 40});
    box->set_localEulerAngles({0, 0, 90});
    // The quarter turn swaps the 100 x 40 sides around the centre 300, 200. That gives x from 280
    // to 320 and y from 150 to 250, with the rectangle's origin at its lower left.
    Rect r = UIRaycast::ScreenRectOf(box);
    EXPECT_NEAR(r.x, 280.f, 1e-3f);
    EXPECT_NEAR(r.y, 150.f, 1e-3f);
    EXPECT_NEAR(r.width, 40.f, 1e-3f);
    EXPECT_NEAR(r.height, 100.f, 1e-3f);
}

TEST_F(UIRaycastTest, CameraCanvasesAreHitThroughTheirCameraAndSitBelowOverlays) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->set_position({0, 0, -10});
    // Half the view height is 3.6 world units, so 7.2 units cover 720 pixels and one pixel is 0.01
    // units.
    cam->set_orthographicSize(3.6f);
    Canvas* world = MakeCanvas("CameraCanvas", 50);
    world->renderMode = RenderMode::ScreenSpaceCamera;
    world->worldCamera = cam;
    MakeImage("Stamp", world->transform(), {640, 360}, {100, 100});
    Canvas* overlay = MakeCanvas("Overlay", 0);
    MakeImage("Button", overlay->transform(), {660, 360}, {40, 40});
    // Button comes first although its canvas has order 0 against 50: an overlay is ranked above a
    // camera canvas before sorting orders are compared.
    EXPECT_EQ(Under({660, 360}), (Names{"Button", "Stamp"}));
    std::vector<RaycastResult> hits;
    // Button starts at x = 640, so only Stamp lies under this point. The raycast is called
    // directly because the world position is needed, and the canvases were updated by the query
    // above.
    UIRaycast::RaycastAll({600, 360}, hits);
    ASSERT_EQ(hits.size(), 1u);
    // The camera looks at x = 0 in the screen's middle, pixel 640. So 600 lies 40 pixels to the
    // left, which is -0.4 units.
    EXPECT_NEAR(hits[0].worldPosition.x, -0.4f, 1e-4f) << "world point on the camera canvas";
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        hits[0].gameObject->GetComponent<Image>()->rectTransform(), {600, 360}, cam, local));
    // Local coordinates are in canvas units from Stamp's centre, so the same 40 pixels read as -40
    // and not as -0.4.
    EXPECT_NEAR(local.x, -40.f, 1e-3f);
}

}  // namespace
}  // namespace zv
