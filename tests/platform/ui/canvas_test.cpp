/*
 * Checks canvas scaling, draw order, group alpha, clipping and dirty tracking, and the meshes that
 * images build, by reading vertices and commands instead of rendered pixels. Most canvas tests
 * build a small tree with the fixture's helpers, call Step so that layout and scale take effect,
 * then draw into a DrawList and inspect it. Many image tests need no frame and ask the image for
 * its mesh directly. Expected numbers follow from a 1280 x 720 reference layout, at which one
 * canvas unit is one pixel.
 */
#include "platform/ui/canvas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/ui/ui_raycast.h"
#include "platform/ui_fixture.h"

namespace zv {
namespace {

using test::SolidTexture;
using test::UITest;

class CanvasTest : public UITest {
  protected:
    // The canvas's triangles as the display would get them.
    DrawList Drawn(Canvas* c) {
        DrawList list;
        // Drawing also clears the canvas's dirty state, which the dirty tests below rely on.
        c->Draw(list);
        return list;
    }
};

struct ScaleCase {
    int width, height;
    // 0 takes the width ratio alone, 1 the height ratio alone, and values between blend the two.
    float match;
    // Expected pixels per canvas unit.
    float scale;
};

TEST_F(CanvasTest, ScalerBlendsWidthAndHeightInLogSpace) {
    // For 2400 x 1080 the ratios are 2400/1280 = 1.875 and 1080/720 = 1.5. Half way in log space
    // is the square root of their product, 1.677051, where a plain average would give 1.6875. When
    // both ratios agree, as at 1920 x 1080, match has no effect.
    const ScaleCase cases[] = {
        {1280, 720, 0.f, 1.f},     {1280, 720, .5f, 1.f},        {1280, 720, 1.f, 1.f},
        {2400, 1080, 0.f, 1.875f}, {2400, 1080, .5f, 1.677051f}, {2400, 1080, 1.f, 1.5f},
        {2048, 1536, 0.f, 1.6f},   {2048, 1536, .5f, 1.847521f}, {2048, 1536, 1.f, 2.133333f},
        {1920, 1080, 0.f, 1.5f},   {1920, 1080, .5f, 1.5f},      {1920, 1080, 1.f, 1.5f},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    auto* root = canvas->rectTransform();
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::SetSize(c.width, c.height);
        scaler->matchWidthOrHeight = c.match;
        // The new screen size and match value reach the canvas during a frame, so the scale is
        // read after this.
        Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The root is measured in canvas units: 2400 pixels at 1.875 are 1280 units wide, and 1080
        // pixels are 576 high.
        EXPECT_NEAR(root->rect().width, c.width / c.scale, 1e-2f);
        EXPECT_NEAR(root->rect().height, c.height / c.scale, 1e-2f);
        // The root covers the screen exactly, in pixels.
        Rect screen = UIRaycast::ScreenRectOf(root);
        EXPECT_NEAR(screen.x, 0.f, 1e-2f);
        EXPECT_NEAR(screen.y, 0.f, 1e-2f);
        EXPECT_NEAR(screen.width, static_cast<float>(c.width), 1e-2f);
        EXPECT_NEAR(screen.height, static_cast<float>(c.height), 1e-2f);
    }
}

TEST_F(CanvasTest, ExpandAndShrinkPickTheSmallerAndLargerRatio) {
    // Not attached to a canvas: ScaleFor works from the scaler's own fields and the size passed
    // in.
    CanvasScaler scaler;
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // The ratios are 1.875 and 1.5. Expand takes the smaller, so the whole reference layout fits;
    // Shrink takes the larger, so the layout fills the screen and may run past it.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2400, 1080}), 1.5f);
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2400, 1080}), 1.875f);
    // In this mode the screen size plays no part and scaleFactor is returned as it is.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 3.f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2400, 1080}), 3.f);
}

TEST_F(CanvasTest, ReferenceLayoutLandsOnTheScaledScreen) {
    Screen::SetSize(2560, 1440);
    Canvas* canvas = MakeCanvas();
    // A 100 x 50 unit box centred on the layout's centre is 200 x 100 pixels on this screen.
    RectTransform* box = MakeRect("Box", canvas->transform(), {640, 360}, {100, 50});
    Step();
    Rect r = UIRaycast::ScreenRectOf(box);
    // The scale is 2, so the centre lies at (1280, 720) and the corner at 1280 - 100 = 1180 and
    // 720 - 50 = 670.
    EXPECT_FLOAT_EQ(r.x, 1180.f);
    EXPECT_FLOAT_EQ(r.y, 670.f);
    EXPECT_FLOAT_EQ(r.width, 200.f);
    EXPECT_FLOAT_EQ(r.height, 100.f);
}

TEST_F(CanvasTest, GraphicsDrawInHierarchyOrder) {
    Canvas* canvas = MakeCanvas();
    Image* red = MakeImage("Red", canvas->transform(), {100, 100}, {50, 50}, {1, 0, 0, 1});
    // Green is a child of Red, so it comes after its parent but before Red's sibling Blue.
    MakeImage("Green", red->transform(), {10, 10}, {20, 20}, {0, 1, 0, 1});
    MakeImage("Blue", canvas->transform(), {300, 100}, {50, 50}, {0, 0, 1, 1});
    Step();
    DrawList list = Drawn(canvas);
    // Four vertices for each of three images, so the images start at 0, 4 and 8.
    ASSERT_EQ(list.vertices().size(), 12u);
    EXPECT_EQ(list.vertices()[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(list.vertices()[4].color, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(list.vertices()[8].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(canvas->drawnGraphicCount(), 3u);
    // Screen pixels, bottom-left origin: the red square spans 75..125.
    EXPECT_FLOAT_EQ(list.vertices()[0].position.x, 75.f);
    EXPECT_FLOAT_EQ(list.vertices()[0].position.y, 75.f);
}

TEST_F(CanvasTest, NestedCanvasWithItsOwnOrderDrawsSeparately) {
    Canvas* canvas = MakeCanvas();
    MakeImage("Back", canvas->transform(), {100, 100}, {50, 50});
    RectTransform* popupRect = MakeRect("Popup", canvas->transform(), {640, 360}, {200, 200});
    auto* popup = popupRect->gameObject()->AddComponent<Canvas>();
    // With its own sorting the popup leaves its parent's draw and is ordered by its own number.
    popup->overrideSorting = true;
    popup->sortingOrder = 5;
    MakeImage("PopupImage", popupRect, {100, 100}, {10, 10});
    Step();
    EXPECT_FALSE(popup->isRootCanvas());
    // The popup has no scale of its own and takes that of the root canvas.
    EXPECT_EQ(popup->scaleFactor(), canvas->scaleFactor());
    // Called for its side effect: drawnGraphicCount describes a draw, so each canvas is drawn
    // before its count is read.
    Drawn(canvas);
    EXPECT_EQ(canvas->drawnGraphicCount(), 1u);
    Drawn(popup);
    EXPECT_EQ(popup->drawnGraphicCount(), 1u);
    EXPECT_EQ(popup->drawSortOrder(), 5);
}

TEST_F(CanvasTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {200, 200}, {200, 200});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* inner = MakeImage("Inner", panel, {50, 50}, {20, 20});
    RectTransform* own = MakeRect("Own", panel, {150, 150}, {20, 20});
    auto* ownGroup = own->gameObject()->AddComponent<CanvasGroup>();
    ownGroup->alpha = 0.8f;
    // Cuts this group off from the panel's 0.5; without it the alpha would be 0.8 x 0.5 = 0.4.
    ownGroup->ignoreParentGroups = true;
    own->gameObject()->AddComponent<Image>();
    inner->color = {1, 1, 1, 0.5f};
    Step();
    DrawList list = Drawn(canvas);
    // Two images of four vertices. The panel carries a group but no graphic, so it adds none.
    ASSERT_EQ(list.vertices().size(), 8u);
    // 0.25 x 255 is 63.75, rounded to 64. The other image has 0.8 x 255 = 204.
    EXPECT_EQ(list.vertices()[0].color.a, 64);   // 0.5 colour x 0.5 group
    EXPECT_EQ(list.vertices()[4].color.a, 204);  // its own group only
}

TEST_F(CanvasTest, RectMaskClipsAndCullsItsChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* mask = MakeRect("Mask", canvas->transform(), {200, 200}, {100, 100});
    mask->gameObject()->AddComponent<RectMask2D>();
    // The mask covers 150 to 250 on both axes. This image is centred on the mask's right edge and
    // spans 220 to 280 across, so it is cut but not culled.
    MakeImage("Partly", mask, {100, 50}, {60, 60});
    MakeImage("Outside", mask, {400, 400}, {10, 10});
    Image* loose = MakeImage("Loose", mask, {100, 50}, {60, 60});
    // Same place and size as the first image, so the flag alone accounts for the difference in
    // clipping.
    loose->maskable = false;
    Step();
    DrawList list = Drawn(canvas);
    EXPECT_EQ(canvas->drawnGraphicCount(), 2u) << "the image wholly outside is culled";
    // Clipped and unclipped triangles cannot share a command, so the two images need one each.
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_TRUE(list.commands()[0].clipped);
    EXPECT_EQ(list.commands()[0].clip, (RectInt{150, 150, 100, 100}));
    EXPECT_FALSE(list.commands()[1].clipped) << "non-maskable graphics ignore the mask";
}

TEST_F(CanvasTest, IdleCanvasIsNotDirtyUntilSomethingShownChanges) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("Img", canvas->transform(), {100, 100}, {50, 50});
    Step();
    Drawn(canvas);
    // Frames in which nothing changes must leave the canvas clean; a layout pass that marked it on
    // each frame would fail here.
    Step(3);
    EXPECT_FALSE(canvas->IsDirty());
    img->color = {1, 0, 0, 1};
    // The change is noticed without a Step in between. Each later change follows a new draw, so
    // that it is tested from a clean state.
    EXPECT_TRUE(canvas->IsDirty());
    Drawn(canvas);
    EXPECT_FALSE(canvas->IsDirty());
    img->rectTransform()->set_anchoredPosition({101, 100});
    EXPECT_TRUE(canvas->IsDirty());
    Drawn(canvas);
    // Hiding an image changes the picture as much as recolouring it, so it has to call for a
    // redraw.
    img->gameObject()->SetActive(false);
    EXPECT_TRUE(canvas->IsDirty());
}

TEST_F(CanvasTest, TextureChangesMakeTheCanvasDirty) {
    Canvas* canvas = MakeCanvas();
    auto* raw = MakeRect("Raw", canvas->transform(), {100, 100}, {50, 50})
                    ->gameObject()
                    ->AddComponent<RawImage>();
    raw->texture = SolidTexture(4, 4);
    Step();
    Drawn(canvas);
    EXPECT_FALSE(canvas->IsDirty());
    raw->texture->SetPixel(0, 0, Color::black());
    // The image still points at the same texture object, so the canvas has to notice new contents
    // and not just a new pointer.
    raw->texture->Apply();
    EXPECT_TRUE(canvas->IsDirty());
}

TEST_F(CanvasTest, CameraCanvasCoversTheCameraViewAndDrawsThroughIt) {
    GameObject* camObject = GameObject::Create("Camera");
    camObject->transform()->set_position({3, 2, -10});
    auto* cam = camObject->AddComponent<Camera>();
    // Half the view's height in world units: 7.2 units over 720 pixels give the 0.01 scale checked
    // below.
    cam->set_orthographicSize(3.6f);
    Canvas* canvas = MakeCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    // The camera is at z -10 and looks along +z, so the canvas ends up at z -5.
    canvas->planeDistance = 5.f;
    Image* img = MakeImage("Img", canvas->transform(), {640, 360}, {100, 100}, {0, 1, 0, 1});
    Step();
    EXPECT_EQ(canvas->eventCamera(), cam);
    Rect r = UIRaycast::ScreenRectOf(img->rectTransform());
    // Half of 100 off the centre (640, 360) gives 590 and 310. The camera's own offset of (3, 2)
    // does not show, because the canvas moves with it.
    EXPECT_NEAR(r.x, 590.f, 1e-3f);
    EXPECT_NEAR(r.y, 310.f, 1e-3f);
    EXPECT_NEAR(r.width, 100.f, 1e-3f);
    // The canvas sits planeDistance in front of the camera, one unit per 100 pixels here.
    EXPECT_NEAR(canvas->transform()->position().z, -5.f, 1e-4f);
    EXPECT_NEAR(canvas->transform()->lossyScale().x, 0.01f, 1e-6f);
    DrawList overlay;
    canvas->Draw(overlay);
    EXPECT_TRUE(overlay.vertices().empty()) << "camera canvases are not overlays";
    DrawList view;
    cam->DrawView(view);
    bool found = false;
    // Looks for the image by colour and left edge, so the test does not depend on its place in the
    // camera's list.
    for (const DrawVertex& v : view.vertices())
        found = found ||
                (v.color == Color32{0, 255, 0, 255} && std::fabs(v.position.x - 590.f) < 1e-2f);
    EXPECT_TRUE(found) << "the camera draws the canvas's image";
}

// ---- images ----

class ImageTest : public UITest {
  protected:
    ImageTest() { canvas = MakeCanvas(); }
    // Adds an image at the centre of the reference layout. The sprite may be null, which gives a
    // plain rectangle.
    Image* Make(Vector2 size, std::shared_ptr<Sprite> sprite) {
        Image* img = MakeImage("Img", canvas->transform(), {640, 360}, size);
        img->sprite = std::move(sprite);
        return img;
    }
    Canvas* canvas = nullptr;
};

TEST_F(ImageTest, NativeSizeUsesTheSpriteDensityOverTheCanvasReference) {
    Image* art = Make({10, 10}, Sprite::Create(SolidTexture(200, 100), 200.f));
    art->SetNativeSize();
    // 200 pixels at 200 per unit are one world unit, which the canvas reference of 100 turns into
    // 100 canvas units. At a density of 100 the same texture gives 200 x 100.
    EXPECT_EQ(art->rectTransform()->sizeDelta(), (Vector2{100, 50}));
    art->sprite = Sprite::Create(SolidTexture(200, 100), 100.f);
    art->SetNativeSize();
    EXPECT_EQ(art->rectTransform()->sizeDelta(), (Vector2{200, 100}));
    // Set while the ordinary sprite is still in place, so the size shows which of the two wins.
    art->overrideSprite = Sprite::Create(SolidTexture(50, 40), 100.f);
    art->SetNativeSize();
    EXPECT_EQ(art->rectTransform()->sizeDelta(), (Vector2{50, 40}))
        << "the override sprite is what shows";
}

TEST_F(ImageTest, SlicedImagesKeepTheirBordersAtSpriteSize) {
    auto sprite =
        Sprite::Create(SolidTexture(30, 30), {0, 0, 30, 30}, {.5f, .5f}, 100.f, {10, 10, 10, 10});
    Image* img = Make({200, 100}, sprite);
    img->type = Image::Type::Sliced;
    const UIMesh& mesh = img->Mesh(canvas->meshContext());
    // Three by three cells of four vertices each. Leaving out the centre below takes away one
    // cell, from 36 to 32.
    ASSERT_EQ(mesh.vertices.size(), 36u);
    // First cell: the bottom-left corner, 10 x 10 units from the rectangle's corner.
    EXPECT_EQ(mesh.vertices[0].position, (Vector2{-100, -50}));
    EXPECT_EQ(mesh.vertices[2].position, (Vector2{-90, -40}));
    img->fillCenter = false;
    // The mesh is fetched again after each change instead of being read through the earlier
    // reference.
    EXPECT_EQ(img->Mesh(canvas->meshContext()).vertices.size(), 32u);
    // Borders wider than the rectangle shrink to fit it.
    img->rectTransform()->set_sizeDelta({10, 10});
    // Borders of 10 + 10 do not fit into 10 units, so each shrinks to 5 and the corner cell runs
    // from -5 to 0.
    EXPECT_EQ(img->Mesh(canvas->meshContext()).vertices[2].position, (Vector2{0, 0}));
}

TEST_F(ImageTest, FilledAndAspectPreservingImages) {
    Image* img = Make({100, 100}, Sprite::Create(SolidTexture(200, 100), 100.f));
    img->preserveAspect = true;
    const UIMesh& kept = img->Mesh(canvas->meshContext());
    ASSERT_EQ(kept.vertices.size(), 4u);
    // The 2:1 sprite fills the width of 100 and gets a height of 50, centred, so it spans -25 to
    // 25.
    EXPECT_EQ(kept.vertices[0].position, (Vector2{-50, -25}));
    EXPECT_EQ(kept.vertices[2].position, (Vector2{50, 25}));

    img->preserveAspect = false;
    img->type = Image::Type::Filled;
    img->fillMethod = Image::FillMethod::Horizontal;
    // For a horizontal fill, 1 starts from the right edge, as the vertices below show.
    img->fillOrigin = 1;
    img->fillAmount = 0.25f;
    const UIMesh& right = img->Mesh(canvas->meshContext());
    EXPECT_EQ(right.vertices[0].position, (Vector2{25, -50})) << "a quarter from the right";
    // The texture is cropped along with the shape: the visible quarter starts at u 0.75 instead of
    // squeezing in the whole picture.
    EXPECT_FLOAT_EQ(right.vertices[0].uv.x, 0.75f);

    img->fillMethod = Image::FillMethod::Radial360;
    img->fillAmount = 1.f;
    // Fifteen indices make five triangles: three whole sides, and one side split in two where the
    // sweep begins.
    EXPECT_EQ(img->Mesh(canvas->meshContext()).indices.size(), 15u)
        << "full pie: five triangles round the corners";
    img->fillAmount = 0.f;
    // A fill of zero gives no geometry at all rather than triangles without area.
    EXPECT_TRUE(img->Mesh(canvas->meshContext()).empty());
}

TEST_F(ImageTest, ImageWithoutSpriteIsAPlainColouredRectangle) {
    Image* img = Make({40, 20}, nullptr);
    img->color = {0, 0, 1, 1};
    Step();
    DrawList list;
    canvas->Draw(list);
    ASSERT_EQ(list.commands().size(), 1u);
    // A missing sprite does not skip the image: it still gives a command, with no texture and the
    // colour carried by the vertices.
    EXPECT_EQ(list.commands()[0].texture, nullptr);
    EXPECT_EQ(list.vertices()[0].color, (Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace zv
