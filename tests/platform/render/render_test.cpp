// Frames drawn headless by the real backend (OpenGL on Mesa where available) and read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/image_codec.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_mask.h"
#include "platform/render/sprite_renderer.h"
#include "platform/services/files.h"
#include "platform/test_support.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/world_fixture.h"

namespace zv {
namespace {

// At 16 pixels per unit this screen shows 20 x 11.25 units, and the world origin falls on pixel
// (160, 90). The pixel positions written out in the tests are worked out from these two numbers.
constexpr int W = 320;
constexpr int H = 180;

// The side in world units is size / ppu, and the camera of RenderTest shows 16 pixels per unit.
// The defaults give one unit or 16 pixels; ppu 4 gives four units or 64 pixels, one texel over 4 x
// 4 pixels.
std::shared_ptr<Sprite> SolidSprite(Color32 c, int size = 16, float ppu = 16.f) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->Fill(c);
    t->Apply();
    return Sprite::Create(t, ppu);
}

// A white disc of alpha with a soft rim and a transparent outline: mask shapes, round sprites.
std::shared_ptr<Sprite> DiscSprite(int size, float ppu) {
    auto t = std::make_shared<Texture2D>(size, size);
    // The radius stops one texel short of the border, so the outermost texels stay transparent.
    // For size 64 the centre is 32 and the radius 31.
    float c = static_cast<float>(size) * 0.5f, r = c - 1.f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The half texel measures from texel centres, which keeps the disc symmetric about the
            // middle of an even-sized texture.
            float d =
                std::hypot(static_cast<float>(x) + 0.5f - c, static_cast<float>(y) + 0.5f - c);
            // Alpha falls from 1 to 0 over the last texel of the radius. With radius 31, a
            // distance of 30 or less is opaque, 30.5 gives 0.5, and 31 or more gives 0.
            t->SetPixel(x, y, Color::white().WithAlpha(Mathf::Clamp01(r - d)));
        }
    }
    t->Apply();
    return Sprite::Create(t, ppu);
}

// Fixture that gives each test a headless display, a main camera looking at the origin and a blue
// background. Tests add sprites, then read pixels back; most do so without calling Render, since a
// read brings the frame up to date first.
class RenderTest : public test::WorldTest {
  protected:
    void SetUp() override {
        DisplayConfig config;
        config.width = W;
        config.height = H;
        config.headless = true;
        // Runs before Create, so a derived fixture can still change how the display is built.
        Configure(config);
        std::string error;
        display = Display::Create(config, &error);
        // The skip leaves SetUp at once, so the camera stays null. The test body does not run
        // then, but TearDown still does.
        if (!display) GTEST_SKIP() << "no renderer could be created: " << error;
        GameObject* go = GameObject::Create("Main Camera");
        go->set_tag("MainCamera");
        go->transform()->set_position({0, 0, -10});
        camera = go->AddComponent<Camera>();
        // The orthographic size is half the view height in units: 180 / 2 / 16 = 5.625, so 11.25
        // units fill 180 pixels.
        camera->set_orthographicSize(H / 2.f / 16.f);  // 16 pixels per unit
        // Blue is the sign of "nothing drawn here" in most tests, so their sprites use colours
        // that stand apart from it.
        camera->set_backgroundColor(Color{0, 0, 1, 1});
    }
    void TearDown() override {
        // The world is cleared while the display still exists. After a skipped SetUp the display
        // is null, and resetting it does nothing.
        world.Clear();
        display.reset();
    }
    // Hook for derived fixtures; whatever it changes is what Display::Create receives.
    virtual void Configure(DisplayConfig&) {}

    // The position is the sprite's centre in world units. A higher order draws later and so on
    // top. The returned pointer is not owned by the caller; the component belongs to its game
    // object.
    SpriteRenderer* AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vector3 at,
                              int order = 0) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(at);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->set_sprite(std::move(sprite));
        r->set_sortingOrder(order);
        return r;
    }

    // Coordinates count from the bottom-left corner of the screen. The null target means the
    // screen. Tests call this straight after changing the scene and expect the change to be
    // visible in the result.
    Color32 Pixel(int x, int y) {
        std::vector<Color32> out;
        EXPECT_TRUE(RenderDevice::Current()->ReadPixels(nullptr, {x, y, 1, 1}, out));
        // EXPECT_TRUE does not stop the test, so a failed read can get here with an empty vector;
        // the fallback keeps out[0] from being touched then.
        return out.empty() ? Color32{} : out[0];
    }

    // Compares red, green and blue separately and leaves alpha out. The tolerance is inclusive:
    // wanting 255 with tolerance 8 accepts 247 and up.
    static void ExpectNear(Color32 got, Color32 want, int tolerance, const char* where) {
        EXPECT_NEAR(got.r, want.r, tolerance) << where;
        EXPECT_NEAR(got.g, want.g, tolerance) << where;
        EXPECT_NEAR(got.b, want.b, tolerance) << where;
    }

    // Some tests reset this and create another display in mid-test while the world lives on, so
    // don't hold on to a raw pointer to it.
    std::unique_ptr<Display> display;
    // Not owned: the camera belongs to the "Main Camera" object and goes with it.
    Camera* camera = nullptr;
};

TEST(DisplayTest, WithoutAScreenCreateFailsWithAHint) {
    test::LogCapture log;
    // Picks the X11 driver and points it at a display number where no server is expected, so the
    // outcome does not depend on the desktop the test runs on.
    test::ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    test::ScopedEnv x("DISPLAY", ":987");
    DisplayConfig config;
    std::string error;
    // Headless is not requested in this config, so creation needs a real screen. It must return
    // null and fill the error rather than throw or abort.
    EXPECT_FALSE(Display::Create(config, &error));
    EXPECT_EQ(error, "No display found: run with --headless (or set DISPLAY)");
}

TEST_F(RenderTest, DisplaySetsTheScreenSize) {
    EXPECT_EQ(display->size(), (Vector2Int{W, H}));
    // The static Screen values must follow the display from its creation on, before a frame has
    // been asked for.
    EXPECT_EQ(Screen::width, W);
    EXPECT_EQ(Screen::height, H);
}

TEST_F(RenderTest, ScreenshotOfAFixtureSceneHasTheExpectedColours) {
    AddSprite("red", SolidSprite({255, 0, 0, 255}), {-4, 0, 0});
    SpriteRenderer* green = AddSprite("green", SolidSprite({0, 255, 0, 255}), {4, 0, 0});
    green->transform()->set_rotation(Quaternion::Euler(0, 0, 45));
    // Two sprites side by side, edges on the same pixel column: no seam may show between them.
    AddSprite("left", SolidSprite({255, 255, 0, 255}, 16, 16.f), {-0.5f, -3.5f, 0});
    // The left sprite ends and the right one begins at x = 0, which is pixel column 160. Both are
    // centred on row 90 - 3.5 * 16 = 34.
    AddSprite("right", SolidSprite({255, 255, 0, 255}, 16, 16.f), {0.5f, -3.5f, 0});
    GameObject* lineObject = GameObject::Create("line");
    auto* line = lineObject->AddComponent<LineRenderer>();
    // The apex at y = 4.5 lies 72 pixels above the centre, on row 162. A width of 0.4 units is 6.4
    // pixels, so the tested pixel is well inside the line.
    line->SetPositions(std::vector<Vector3>{{-8, 3.5f, 0}, {0, 4.5f, 0}, {8, 3.5f, 0}});
    line->set_startWidth(0.4f);
    line->set_endWidth(0.4f);
    line->set_numCapVertices(6);
    line->set_numCornerVertices(4);
    line->set_colorGradient(Gradient::Solid(Color::white()));

    test::TempDir dir;
    // The picture goes through a PNG file and back, so this covers the encoder, the decoder and
    // the row order as well as the drawing.
    ASSERT_TRUE(display->Screenshot((dir / "scene.png").string()));
    auto shot = Texture2D::FromFile(dir / "scene.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), W);
    // Centre pixels of the screen are (160, 90); one unit is 16 pixels.
    ExpectNear(shot->GetPixel32(160 - 64, 90), {255, 0, 0, 255}, 8, "red sprite");
    ExpectNear(shot->GetPixel32(160 + 64, 90), {0, 255, 0, 255}, 8, "green sprite");
    // Upright, the square reaches 8 pixels from its centre and would miss this pixel. Turned by 45
    // degrees its corner reaches 8 * 1.414 = 11.3 pixels, so green here proves the rotation.
    ExpectNear(shot->GetPixel32(160 + 64 + 8, 90), {0, 255, 0, 255}, 8,
               "rotated corner reaches further");
    ExpectNear(shot->GetPixel32(10, 10), {0, 0, 255, 255}, 8, "background");
    // These 32 columns are the full width of both yellow sprites, 16 pixels on either side of
    // column 160.
    for (int x = 144; x < 176; ++x)
        ExpectNear(shot->GetPixel32(x, 90 - 56), {255, 255, 0, 255}, 8, "no seam");
    ExpectNear(shot->GetPixel32(160, 90 + 72), {255, 255, 255, 255}, 8, "line apex");
}

// The first frame drawn on the CPU before the GPU renderer exists, then the same frame drawn
// on the GPU: the window must not change visibly when one replaces the other.
class EarlyPictureTest : public RenderTest {
  protected:
    void Configure(DisplayConfig& config) override { config.earlyFirstPicture = true; }
};

TEST_F(EarlyPictureTest, TheCpuPictureMatchesTheGpuFrameThatReplacesIt) {
    test::TempDir dir;
    std::vector<Color32> px(16 * 16, Color32{30, 140, 220, 255});
    // Rows are given from the bottom, so the first 128 pixels are the lower half of the picture:
    // translucent yellow. The upper half stays opaque blue.
    for (int i = 0; i < 16 * 8; ++i) px[static_cast<std::size_t>(i)] = {250, 200, 40, 160};
    std::string error;
    auto png = EncodePng(std::span(reinterpret_cast<const uint8_t*>(px.data()), px.size() * 4), 16,
                         16, TextureFormat::RGBA32, error);
    ASSERT_TRUE(WriteOutputFile(dir / "asset.png", png));
    // An asset picture gives its pixels up after upload: the GPU must still get them.
    auto asset = LoadTextureAsset(dir.path(), "asset");
    ASSERT_TRUE(asset);
    AddSprite("asset", Sprite::Create(asset, 16.f), {-5, 1, 0});
    AddSprite("veiled", SolidSprite({255, 0, 0, 255}, 16, 8.f), {3, 0, 0});
    // The veil is 4 units wide around x = 4 and the red sprite 2 units wide around x = 3, so the
    // veil covers it completely. This compares the blending of the CPU and GPU paths, not just
    // their placement.
    AddSprite("veil", SolidSprite({255, 255, 255, 110}, 16, 4.f), {4, 0, 0}, 1);
    SpriteRenderer* turned = AddSprite("turned", SolidSprite({0, 200, 0, 255}), {-2, -3, 0});
    turned->transform()->set_rotation(Quaternion::Euler(0, 0, 30));

    display->Render(false);
    std::vector<Color32> early, gpu;
    // Holds the picture drawn on the CPU, while the ReadPixels below returns what the GPU drew for
    // the same scene. Both have W * H entries in the same row order.
    ASSERT_TRUE(display->ReadEarlyPicture(early));
    ASSERT_TRUE(RenderDevice::Current()->ReadPixels(nullptr, {0, 0, W, H}, gpu));
    ASSERT_EQ(early.size(), gpu.size());
    EXPECT_NE(display->rendererName(), "software") << "the GPU renderer took over";
    // Counts pixels where at least one colour channel differs by more than 6.
    int off = 0;
    for (std::size_t i = 0; i < gpu.size(); ++i)
        if (std::abs(early[i].r - gpu[i].r) > 6 || std::abs(early[i].g - gpu[i].g) > 6 ||
            std::abs(early[i].b - gpu[i].b) > 6)
            ++off;
    // Nearest against bilinear sampling differs only along the turned sprite's edges.
    EXPECT_LT(off, static_cast<int>(gpu.size()) / 100) << off << " pixels differ";
    // The asset sprite spans x 72-87 and y 98-113 (from the bottom); its opaque half is
    // there in its own blue, not the camera's.
    ExpectNear(gpu[static_cast<std::size_t>(H / 2 + 20) * W + W / 2 - 80], {30, 140, 220, 255}, 4,
               "the asset picture on the GPU");
}

TEST_F(EarlyPictureTest, ATargetDrawnBeforeTheFirstFrameIsDrawnOnTheGpu) {
    auto target = std::make_shared<RenderTexture>(16, 16);
    // The list is empty, so the call does nothing but clear the target to magenta. That is enough
    // to need the GPU before the first frame.
    ASSERT_TRUE(Renderer::DrawInto(*target, DrawList{}, Color{1, 0, 1, 1}));
    AddSprite("target", Sprite::Create(target->texture(), 16.f), {0, 0, 0});
    display->Render(false);
    std::vector<Color32> early;
    // With the GPU already needed for the target, no CPU picture is made, and the read must report
    // that instead of handing back an old or blank one.
    EXPECT_FALSE(display->ReadEarlyPicture(early));
    ExpectNear(Pixel(W / 2, H / 2), {255, 0, 255, 255}, 4, "the target, drawn into on the GPU");
}

TEST_F(RenderTest, SpriteMaskShowsMaskedSpritesOnlyInsideItsShape) {
    GameObject* figure = GameObject::Create("figure");
    GameObject* maskObject = GameObject::Create("mask", figure->transform());
    auto* mask = maskObject->AddComponent<SpriteMask>();
    // At 64 texels and 16 per unit the sprite is 4 units wide, the same as the square it masks.
    // The disc ends 31 pixels from the centre, the square 32 pixels along each axis.
    mask->set_sprite(DiscSprite(64, 16.f));  // a disc of radius 2 units at the origin
    SpriteRenderer* fill =
        AddSprite("fill", SolidSprite({255, 0, 0, 255}, 16, 4.f), {0, 0, 0});  // 4 x 4 units
    // Puts the sprite under the same parent as the mask, which brings it into the mask's reach.
    fill->transform()->SetParent(figure->transform());
    fill->set_maskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    SpriteRenderer* outside =
        AddSprite("outside", SolidSprite({0, 255, 0, 255}, 16, 4.f), {6, 0, 0});
    outside->set_maskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    GameObject* maskObject2 = GameObject::Create("mask2");
    maskObject2->transform()->set_position({6, 0, 0});
    // This mask has no parent, so it reaches every renderer, the red fill included. Its disc lies
    // about 4 to 8 units to the right and does not touch the fill.
    maskObject2->AddComponent<SpriteMask>()->set_sprite(DiscSprite(64, 16.f));

    ExpectNear(Pixel(160, 90), {255, 0, 0, 255}, 8, "inside the disc");
    // An offset of (28, 28) is 39.6 pixels from the centre: outside the 31 pixel disc but still
    // inside the square, so blue here can come only from masking.
    ExpectNear(Pixel(160 + 28, 90 + 28), {0, 0, 255, 255}, 8, "square corner outside the disc");
    ExpectNear(Pixel(160 + 96, 90), {0, 0, 255, 255}, 8, "visible-outside hides the disc");
    ExpectNear(Pixel(160 + 96 + 28, 90 + 28), {0, 255, 0, 255}, 8,
               "visible-outside keeps the corner");
    // The masks only reach renderers under their own parent (or everything for a root mask).
    fill->transform()->SetParent(nullptr);
    // Without its parent the fill is reached by the root mask alone. That disc covers none of the
    // fill's -2 to 2 units, so a sprite visible only inside a mask vanishes completely.
    ExpectNear(Pixel(160, 90), {0, 0, 255, 255}, 8, "out of the mask's reach: nothing inside");
}

TEST_F(RenderTest, ReadPixelsCopiesAKnownSceneIntoATexture) {
    // Four one-unit squares around the centre: red top-left, green top-right, white bottom-left,
    // black bottom-right.
    AddSprite("tl", SolidSprite({255, 0, 0, 255}), {-0.5f, 0.5f, 0});
    AddSprite("tr", SolidSprite({0, 255, 0, 255}), {0.5f, 0.5f, 0});
    AddSprite("bl", SolidSprite({255, 255, 255, 255}), {-0.5f, -0.5f, 0});
    AddSprite("br", SolidSprite({0, 0, 0, 255}), {0.5f, -0.5f, 0});
    Texture2D t(40, 40, TextureFormat::RGB24);
    // The source is the 32 x 32 pixels around the screen centre: 160 - 16 = 144 and 90 - 16 = 74.
    // Copied to (4, 4) in a 40 x 40 texture, it leaves a border of 4 texels on each side.
    ASSERT_TRUE(t.ReadPixels({144, 74, 32, 32}, 4, 4));
    // Rows count from the bottom in the texture too, so the large y is the top of the scene. A
    // flipped copy would swap red with white here.
    ExpectNear(t.GetPixel32(4 + 4, 4 + 28), {255, 0, 0, 255}, 4, "top-left");
    ExpectNear(t.GetPixel32(4 + 28, 4 + 28), {0, 255, 0, 255}, 4, "top-right");
    ExpectNear(t.GetPixel32(4 + 4, 4 + 4), {255, 255, 255, 255}, 4, "bottom-left");
    ExpectNear(t.GetPixel32(4 + 28, 4 + 4), {0, 0, 0, 255}, 4, "bottom-right");
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 255}))
        << "outside the destination stays untouched";
    // A rectangle partly off the screen reads what is on it.
    std::vector<Color32> part;
    // Columns 318 to 321 are asked for and the screen ends at 319. The result still has four
    // entries: two with the background and two with alpha 0.
    ASSERT_TRUE(RenderDevice::Current()->ReadPixels(nullptr, {W - 2, 0, 4, 1}, part));
    ExpectNear(part[0], {0, 0, 255, 255}, 4, "on screen");
    EXPECT_EQ(part[3].a, 0) << "off screen";
}

TEST_F(RenderTest, SpriteTurnedAboutTheVerticalAxisNarrows) {
    SpriteRenderer* card =
        AddSprite("card", SolidSprite({255, 0, 0, 255}, 16, 4.f), {0, 0, 0});  // 64 px wide
    // Counts the red pixels on the row through the sprite's centre. The limits of 128 leave out
    // the blue background and put an edge pixel on one side or the other.
    auto redInRow = [&]() {
        std::vector<Color32> row;
        EXPECT_TRUE(RenderDevice::Current()->ReadPixels(nullptr, {0, 90, W, 1}, row));
        return std::count_if(row.begin(), row.end(),
                             [](Color32 c) { return c.r > 128 && c.b < 128; });
    };
    EXPECT_NEAR(redInRow(), 64, 1);
    card->transform()->set_rotation(Quaternion::Euler(0, 60, 0));
    // The camera is orthographic, so turning about the vertical axis scales the width by the
    // cosine: 64 * cos 60 = 32 pixels.
    EXPECT_NEAR(redInRow(), 32, 1);
    card->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    // Edge on, the sprite has no width, and not even a one pixel sliver may remain.
    EXPECT_EQ(redInRow(), 0);
}

TEST_F(RenderTest, TurnedOpaqueSpritesGetSmoothEdgesAndStraightOnesStayCrisp) {
    SpriteRenderer* s = AddSprite("card", SolidSprite({255, 0, 0, 255}, 16, 4.f), {0, 0, 0});
    // Counts pixels that are neither background nor full red, within columns 100 to 219 of row 80.
    // That stretch takes in both sides of the sprite, upright or turned.
    auto blendedInRow = [&]() {
        std::vector<Color32> row;
        EXPECT_TRUE(RenderDevice::Current()->ReadPixels(nullptr, {100, 80, 120, 1}, row));
        return std::count_if(row.begin(), row.end(),
                             [](Color32 c) { return c.r > 24 && c.r < 231; });
    };
    EXPECT_EQ(blendedInRow(), 0) << "an upright sprite on whole pixels has hard edges";
    s->transform()->set_rotation(Quaternion::Euler(0, 0, 30));
    EXPECT_GE(blendedInRow(), 2) << "a turned sprite fades over its edge on both sides";
    // A sprite whose outline is transparent already fades under filtering: no extra edge.
    SpriteRenderer* disc = AddSprite("disc", DiscSprite(32, 8.f), {6, 0, 0});
    disc->transform()->set_rotation(Quaternion::Euler(0, 0, 30));
    DrawList list;
    disc->Draw(list, *camera);
    // Four vertices are a single plain quad. Geometry added for a smooth edge would raise the
    // number, so this checks the drawing path directly instead of judging it from pixels.
    EXPECT_EQ(list.vertices().size(), 4u);
}

TEST_F(RenderTest, CameraRendersIntoItsTargetForReadBack) {
    auto target = std::make_shared<RenderTexture>(64, 32);
    GameObject* go = GameObject::Create("share camera");
    // At x = 20 this camera and its sprite lie outside the main camera's view, which covers x from
    // -10 to 10. The two pictures therefore share nothing.
    go->transform()->set_position({20, 0, -10});
    auto* shareCamera = go->AddComponent<Camera>();
    shareCamera->set_orthographicSize(1.f);  // 16 pixels per unit in a 32-pixel-high target
    shareCamera->set_backgroundColor(Color{1, 0, 0, 1});
    shareCamera->set_targetTexture(target);
    AddSprite("far", SolidSprite({0, 255, 0, 255}), {20, 0, 0});
    shareCamera->Render();
    // ReadPixels without an explicit source reads from the active target, or from the screen when
    // that is null.
    RenderTexture::active = target;
    Texture2D t(64, 32, TextureFormat::RGB24);
    ASSERT_TRUE(t.ReadPixels({0, 0, 64, 32}, 0, 0));
    // The active target is static and would carry over into later reads and tests if it were not
    // cleared.
    RenderTexture::active = nullptr;
    ExpectNear(t.GetPixel32(32, 16), {0, 255, 0, 255}, 4, "sprite in the target");
    ExpectNear(t.GetPixel32(2, 2), {255, 0, 0, 255}, 4, "target background");
    ExpectNear(Pixel(160, 90), {0, 0, 255, 255}, 4, "the screen does not show the target camera");
}

// A 2 x 1 unit sprite at 16 pixels per unit.
std::shared_ptr<Sprite> BarSprite(Color32 c) {
    auto t = std::make_shared<Texture2D>(32, 16);
    t->Fill(c);
    t->Apply();
    return Sprite::Create(t, 16.f);
}

TEST_F(RenderTest, RenderTargetsAreShownBySpritesAndRawImagesTheRightWayUp) {
    // A camera far to the right renders a red view with a green bar over its upper half.
    auto target = std::make_shared<RenderTexture>(32, 32);
    GameObject* go = GameObject::Create("target camera");
    go->transform()->set_position({100, 0, -10});
    auto* targetCamera = go->AddComponent<Camera>();
    // Shows 2 x 2 units on 32 x 32 pixels. The bar is 2 x 1 units centred at y = 0.5, so it fills
    // exactly the upper half, which is what makes a flipped target visible.
    targetCamera->set_orthographicSize(1.f);
    targetCamera->set_backgroundColor(Color{1, 0, 0, 1});
    targetCamera->set_targetTexture(target);
    SpriteRenderer* bar = AddSprite("bar", BarSprite({255, 255, 255, 255}), {100, 0.5f, 0});
    // The bar's texture is white and the sprite colour multiplies it, so the test can recolour it
    // later without touching the texture.
    bar->set_color(Color{0, 1, 0, 1});
    // The screen shows the target on a sprite (2 x 2 units around the centre) and a RawImage.
    AddSprite("shows target", Sprite::Create(target->texture(), 16.f), {0, 0, 0});
    GameObject* canvasObject = GameObject::CreateUI("Canvas", nullptr);
    canvasObject->AddComponent<Canvas>();
    auto* rect = static_cast<RectTransform*>(
        GameObject::CreateUI("raw", canvasObject->transform())->transform());
    // Anchored to the bottom-left corner of the canvas, so the position below counts in screen
    // pixels: the image covers 32 pixels around (260, 90).
    rect->SetAnchors({0, 0});
    rect->set_sizeDelta({32, 32});
    rect->set_anchoredPosition({260, 90});
    rect->gameObject()->AddComponent<RawImage>()->texture = target->texture();

    ExpectNear(Pixel(160, 100), {0, 255, 0, 255}, 8, "sprite: upper half");
    ExpectNear(Pixel(160, 80), {255, 0, 0, 255}, 8, "sprite: lower half");
    ExpectNear(Pixel(260, 100), {0, 255, 0, 255}, 8, "raw image: upper half");
    ExpectNear(Pixel(260, 80), {255, 0, 0, 255}, 8, "raw image: lower half");
    // The first call may still have work to do; the second has nothing new to draw and must be
    // idle.
    display->Render(false);
    display->Render(false);
    EXPECT_TRUE(display->idle()) << "showing a target does not keep the frame busy";

    // A change seen by the target camera reaches the screen without any explicit render.
    bar->set_color(Color{0, 0, 1, 1});
    display->Render(false);
    // Only something seen by the target camera has changed. The frame must still count as busy,
    // because the main view shows that target on a sprite and in an image.
    EXPECT_FALSE(display->idle());
    ExpectNear(Pixel(160, 100), {0, 0, 255, 255}, 8, "sprite follows the target");
    // Reading the target back, rows from the bottom, catches up with changes on its own.
    bar->set_color(Color::white());
    Texture2D read(32, 32, TextureFormat::RGB24);
    ASSERT_TRUE(read.ReadPixels(target.get(), {0, 0, 32, 32}, 0, 0));
    ExpectNear(read.GetPixel32(16, 24), {255, 255, 255, 255}, 4, "read back: upper half");
    ExpectNear(read.GetPixel32(16, 8), {255, 0, 0, 255}, 4, "read back: lower half");
    // ReadPixels writes the texels and marks them as changed. The mark stays pending because Apply
    // has not been called.
    EXPECT_EQ(read.pendingChange(), (RectInt{0, 0, 32, 32}));
}

TEST_F(RenderTest, ListsAndChosenRenderersDrawIntoATargetWithoutItsCamera) {
    auto target = std::make_shared<RenderTexture>(16, 16);
    DrawList list;
    // Corners are in target pixels with the origin at the bottom left, going bottom-left,
    // top-left, top-right, bottom-right. The quad covers rows 0 to 7 of 16.
    const Vector2 lowerHalf[4] = {{0, 0}, {0, 8}, {16, 8}, {16, 0}};
    list.AddQuad(nullptr, BlendMode::Alpha, lowerHalf, Rect{0, 0, 1, 1}, {0, 255, 0, 255});
    uint64_t before = target->version();
    ASSERT_TRUE(Renderer::DrawInto(*target, list, Color{0, 0, 1, 1}));
    // The version must grow with each drawing into the target, so that a change of its contents
    // can be noticed by comparing numbers.
    EXPECT_GT(target->version(), before);
    Texture2D read(16, 16);
    ASSERT_TRUE(read.ReadPixels(target.get(), {0, 0, 16, 16}, 0, 0));
    ExpectNear(read.GetPixel32(8, 3), {0, 255, 0, 255}, 4, "the quad");
    ExpectNear(read.GetPixel32(8, 12), {0, 0, 255, 255}, 4, "the clear colour");

    // Only the renderers handed over are drawn, as a camera fitted to the target maps them.
    GameObject* go = GameObject::Create("fitted");
    go->transform()->set_position({50, 0, -10});
    auto* fitted = go->AddComponent<Camera>();
    fitted->set_orthographicSize(0.5f);  // 16 pixels per unit
    fitted->set_targetTexture(target);
    fitted->set_enabled(false);  // no automatic renders: this test draws by hand
    SpriteRenderer* red = AddSprite("red", SolidSprite({255, 0, 0, 255}), {50, 0, 0}, 0);
    AddSprite("green on top", SolidSprite({0, 255, 0, 255}), {50, 0, 0}, 1);
    // The green sprite has the same place and size and a higher order, so it would cover the red
    // one if the whole scene were drawn. Red in the result proves that just this list was used.
    WorldRenderer* chosen[] = {red};
    ASSERT_TRUE(Renderer::DrawInto(*target, *fitted, chosen, Color::clear()));
    ASSERT_TRUE(read.ReadPixels(target.get(), {0, 0, 16, 16}, 0, 0));
    ExpectNear(read.GetPixel32(8, 8), {255, 0, 0, 255}, 4, "the chosen renderer only");
}

// Uses no fixture, so there is no display here. The target itself can be created without one;
// drawing must return false and log the reason.
TEST(RenderTargetTest, DrawingIntoATargetWithoutADisplayIsRefused) {
    test::LogCapture log;
    RenderTexture target(8, 8);
    DrawList list;
    EXPECT_FALSE(Renderer::DrawInto(target, list));
    EXPECT_TRUE(log.Contains("without a display"));
}

TEST_F(RenderTest, OnlyTheChangedRectangleIsUploaded) {
    auto tex = std::make_shared<Texture2D>(16, 16);
    tex->filterMode = FilterMode::Point;  // single texels keep their colour on screen
    tex->Fill({255, 0, 0, 255});
    tex->Apply();
    AddSprite("s", Sprite::Create(tex, 4.f), {0, 0, 0});  // 4 screen pixels per texel
    // The sprite's lower left corner is at pixel (160 - 32, 90 - 32) = (128, 58). The extra 2 aims
    // at the middle of the 4 x 4 pixels a texel covers.
    auto texel = [&](int x, int y) { return Pixel(128 + x * 4 + 2, 58 + y * 4 + 2); };
    // This read also draws the frame, which uploads the whole texture once. The dirty rectangle
    // checked further down therefore holds nothing but the later change.
    ExpectNear(texel(2, 5), {255, 0, 0, 255}, 4, "before");
    // Texel (2, 5) changes in memory without being marked; (10, 5) in the same row is marked.
    std::span<uint8_t> raw = tex->mutableRawData();
    // Texel (2, 5) starts at byte (5 * 16 + 2) * 4 = 328. Three bytes set red, green and blue;
    // alpha is already 255.
    std::fill_n(raw.begin() + (5 * 16 + 2) * 4, 3, uint8_t{255});
    tex->SetPixel32(10, 5, {255, 255, 255, 255});
    tex->Apply();
    // Apply publishes the rectangle but the upload waits for the next draw, so the rectangle can
    // still be inspected here.
    EXPECT_EQ(tex->gpuSlot().dirty, (RectInt{10, 5, 1, 1}));
    ExpectNear(texel(10, 5), {255, 255, 255, 255}, 4, "the marked texel is uploaded");
    // The texel is white in memory and red on screen: writing through the raw data is invisible
    // until the area is marked.
    ExpectNear(texel(2, 5), {255, 0, 0, 255}, 4, "the rest of its row is not");
    tex->MarkChanged({0, 0, 16, 16});
    tex->Apply();
    ExpectNear(texel(2, 5), {255, 255, 255, 255}, 4, "a whole upload brings it");
}

TEST_F(RenderTest, IdleFramesSkipDrawingUntilSomethingChanges) {
    SpriteRenderer* s = AddSprite("s", SolidSprite({255, 0, 0, 255}), {0, 0, 0});
    display->Render(false);
    // Idle describes the last Render call: false when it drew a frame, true when it found nothing
    // to do.
    EXPECT_FALSE(display->idle());
    display->Render(false);
    EXPECT_TRUE(display->idle());
    s->transform()->set_position({1, 0, 0});
    display->Render(false);
    EXPECT_FALSE(display->idle());
    display->Render(true);
    EXPECT_FALSE(display->idle()) << "a forced frame is drawn";
    // Forcing applies to one call only and leaves nothing behind that would keep the next frame
    // busy.
    display->Render(false);
    EXPECT_TRUE(display->idle());
}

// Frames drawn piecemeal (only the changed rectangles) must equal a frame drawn whole: a
// sprite moving over an opaque background and under a translucent disc leaves no trail.
TEST_F(RenderTest, PartlyRedrawnFramesMatchWholeOnes) {
    // 16 texels at 0.8 per unit are 20 units, or 320 pixels, so this one opaque sprite covers the
    // whole screen.
    AddSprite("background", SolidSprite({40, 120, 60, 255}, 16, 0.8f), {0, 0, 0}, -1);
    SpriteRenderer* mover = AddSprite("mover", SolidSprite({250, 200, 0, 255}), {-6, 0, 0});
    AddSprite("disc", DiscSprite(32, 8.f), {0, 1, 0}, 1)->set_color(Color{1, 0, 1, 0.5f});
    auto readAll = [&] {
        std::vector<Color32> out;
        EXPECT_TRUE(RenderDevice::Current()->ReadPixels(nullptr, {0, 0, W, H}, out));
        return out;
    };
    for (int step = 0; step < 12; ++step) {
        // A step of 1.1 units is 17.6 pixels, so the sprite lands on fractions of pixels and its
        // partly covered edges must be cleaned up too. The path passes under the disc.
        mover->transform()->set_position({-6.f + static_cast<float>(step) * 1.1f, 0.3f * step, 0});
        display->Render(true);
    }
    std::vector<Color32> piecemeal = readAll();
    // A new display keeps nothing of the old frame, so it draws the frame whole.
    display.reset();
    DisplayConfig config;
    config.width = W;
    config.height = H;
    config.headless = true;
    std::string error;
    display = Display::Create(config, &error);
    ASSERT_TRUE(display) << error;
    std::vector<Color32> whole = readAll();
    ASSERT_EQ(piecemeal.size(), whole.size());
    std::size_t differing = 0;
    // The comparison is exact: a difference of one step in one channel counts, since both ways of
    // drawing should arrive at the same pixels.
    for (std::size_t i = 0; i < whole.size(); ++i) differing += piecemeal[i] == whole[i] ? 0 : 1;
    EXPECT_EQ(differing, 0u);
    ExpectNear(Pixel(160 - 96 + 8, 90), {40, 120, 60, 255}, 2, "where the sprite started");
}

// A fade (a translucent colour over the whole screen) is blended over the copy of the kept
// frame, not kept in it: a sprite moving under it leaves no trail, a read shows the fade once
// however often it is read, and once the fade is gone the frame shows none of it.
TEST_F(RenderTest, FadesOverPartlyRedrawnFramesMatchWholeOnes) {
    AddSprite("background", SolidSprite({40, 120, 60, 255}, 16, 0.8f), {0, 0, 0}, -1);
    SpriteRenderer* mover = AddSprite("mover", SolidSprite({250, 200, 0, 255}), {-6, 0, 0});
    GameObject* canvasObject = GameObject::CreateUI("Canvas", nullptr);
    canvasObject->AddComponent<Canvas>();
    GameObject* veilObject = GameObject::CreateUI("veil", canvasObject->transform());
    // Stretched over the whole canvas, so a change of the veil's colour touches every pixel of the
    // screen.
    static_cast<RectTransform*>(veilObject->transform())->Stretch();
    auto* veil = veilObject->AddComponent<Image>();
    auto readAll = [&] {
        std::vector<Color32> out;
        EXPECT_TRUE(RenderDevice::Current()->ReadPixels(nullptr, {0, 0, W, H}, out));
        return out;
    };
    // Replaces the display with a new one and reads its first frame, which cannot reuse earlier
    // pixels. The new display stays in the fixture, so the frames that follow are drawn by it.
    auto wholeFrame = [&] {
        display.reset();
        DisplayConfig config;
        config.width = W;
        config.height = H;
        config.headless = true;
        std::string error;
        display = Display::Create(config, &error);
        EXPECT_TRUE(display) << error;
        return readAll();
    };
    auto differing = [](const std::vector<Color32>& x, const std::vector<Color32>& y) {
        // Different sizes give the sum of both, which is never 0 here, so a missing frame cannot
        // pass as a match.
        if (x.size() != y.size()) return x.size() + y.size();
        std::size_t n = 0;
        for (std::size_t i = 0; i < x.size(); ++i) n += x[i] == y[i] ? 0 : 1;
        return n;
    };
    for (int step = 0; step < 12; ++step) {
        // Alpha rises from 0.1 to 0.1 + 11 * 0.05 = 0.65, so each frame has both a new fade and a
        // moved sprite.
        veil->color = Color{0, 0, 0, 0.1f + 0.05f * static_cast<float>(step)};
        mover->transform()->set_position({-6.f + static_cast<float>(step) * 1.1f, 0.3f * step, 0});
        display->Render(true);
    }
    std::vector<Color32> piecemeal = readAll();
    // The scene does not change between the two reads. If the fade were blended into the kept
    // frame, the second read would come out darker.
    EXPECT_EQ(differing(piecemeal, readAll()), 0u) << "a second read blends the fade again";
    std::vector<Color32> whole = wholeFrame();
    EXPECT_EQ(differing(piecemeal, whole), 0u);
    // Black at 0.65 leaves 0.35 of the background: 40, 120, 60 become 14, 42, 21. The corner lies
    // away from the moving sprite, so nothing else contributes.
    ExpectNear(Pixel(8, 8), {14, 42, 21, 255}, 2, "the background under a fade at 0.65");

    // The fade ends over frames drawn piecemeal again.
    display->Render(true);
    // The fade ends in the same frame in which the sprite moves, so the whole screen must lose the
    // fade, not just the rectangles the sprite touched.
    veilObject->SetActive(false);
    mover->transform()->set_position({2, 1, 0});
    display->Render(true);
    display->Render(true);
    piecemeal = readAll();
    whole = wholeFrame();
    EXPECT_EQ(differing(piecemeal, whole), 0u);
    ExpectNear(Pixel(8, 8), {40, 120, 60, 255}, 2, "no fade left");
}

TEST_F(RenderTest, ChangedTextureRowsReachTheScreen) {
    auto tex = std::make_shared<Texture2D>(16, 16);
    tex->Fill({255, 0, 0, 255});
    tex->Apply();
    AddSprite("s", Sprite::Create(tex, 4.f),
              {0, 0, 0});  // 4 units: 4 screen pixels per texel, from y 58
    // Texel rows 4 to 6 turn white; row 5's middle samples only white texels.
    ExpectNear(Pixel(160, 58 + 5 * 4 + 1), {255, 0, 0, 255}, 4, "before");
    for (int y = 4; y <= 6; ++y)
        for (int x = 0; x < 16; ++x) tex->SetPixel32(x, y, {255, 255, 255, 255});
    // SetPixel32 changes the texture in memory only; the screen keeps the old rows until Apply.
    ExpectNear(Pixel(160, 58 + 5 * 4 + 1), {255, 0, 0, 255}, 4, "not applied yet");
    tex->Apply();
    // The rectangle is the union of the 48 changed texels: full width, starting at row 4, three
    // rows high.
    EXPECT_EQ(tex->gpuSlot().dirty, (RectInt{0, 4, 16, 3}));
    ExpectNear(Pixel(160, 58 + 5 * 4 + 1), {255, 255, 255, 255}, 4, "rows changed");
    ExpectNear(Pixel(160, 58 + 8 * 4 + 2), {255, 0, 0, 255}, 4, "row 8 kept");
}

TEST_F(RenderTest, LineEdgesFadeOverOnePixel) {
    camera->set_backgroundColor(Color::black());
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    float y = 0.25f / 16.f;  // the centre a quarter pixel above row 90's centre line
    line->SetPositions(std::vector<Vector3>{{-8, y, 0}, {8, y, 0}});
    // Three pixels wide around y = 90.25, the line covers 88.75 to 91.75: a quarter of row 88, all
    // of 89 and 90, and three quarters of row 91.
    line->set_startWidth(3.f / 16.f);
    line->set_endWidth(3.f / 16.f);
    std::vector<Color32> column;
    ASSERT_TRUE(RenderDevice::Current()->ReadPixels(nullptr, {160, 86, 1, 9}, column));
    // Rows 86..94. Sampled at pixel centres (as OpenGL does) rows 89 and 90 are core and rows
    // 88 and 91 are a quarter and three quarters covered; whatever the sampling point, each
    // side of the core has a partly covered row.
    auto core = std::find_if(column.begin(), column.end(), [](Color32 c) { return c.r > 247; });
    // Without a core row the searches on either side of it would say nothing about the fringes, so
    // the test stops here.
    ASSERT_NE(core, column.end());
    auto partial = [](Color32 c) { return c.r > 8 && c.r < 247; };
    EXPECT_TRUE(std::any_of(column.begin(), core, partial)) << "lower fringe";
    EXPECT_TRUE(std::any_of(core, column.end(), partial)) << "upper fringe";
    // The outermost rows, 86 and 94, must stay black, which limits how far the fade may spread.
    EXPECT_LT(column.front().r, 8);
    EXPECT_LT(column.back().r, 8);
}

TEST_F(RenderTest, TransparentTexelsDoNotDarkenScaledEdges) {
    for (const std::string& l : logs)
        if (l.find("software renderer") != std::string::npos)
            GTEST_SKIP() << "the software renderer blends unpremultiplied";
    // On white, a correct blend is white everywhere. Halfway between a white and a transparent
    // black texel, filtering gives 0.5 colour and 0.5 alpha: premultiplied, that is 0.5 + 0.5 = 1.
    // Multiplying by alpha again would give 0.25 + 0.5 = 0.75, a grey fringe.
    camera->set_backgroundColor(Color::white());
    auto t = std::make_shared<Texture2D>(4, 4);  // a white square inside transparent black
    for (int y = 1; y < 3; ++y)
        for (int x = 1; x < 3; ++x) t->SetPixel32(x, y, {255, 255, 255, 255});
    t->Apply();
    AddSprite("soft", Sprite::Create(t, 4.f / 16.f), {0, 0, 0});  // 16 screen pixels per texel
    std::vector<Color32> row;
    ASSERT_TRUE(RenderDevice::Current()->ReadPixels(nullptr, {120, 90, 80, 1}, row));
    for (Color32 c : row)
        ASSERT_GT(c.r, 250) << "no dark fringe where the edge blends into the background";
}

TEST_F(RenderTest, AnAssetPictureHalvedForTheScreenDrawsAsAtFullSize) {
    // Twice the screen in both directions, drawn at half a screen pixel per texel: fine
    // stripes, a translucent band and an opaque block that each land on whole screen pixels.
    std::vector<uint8_t> px(static_cast<std::size_t>(4 * W * 4 * H));
    for (int y = 0; y < 2 * H; ++y)
        for (int x = 0; x < 2 * W; ++x) {
            uint8_t* p =
                &px[(static_cast<std::size_t>(y) * 2 * W + static_cast<std::size_t>(x)) * 4];
            uint8_t a = y < H / 2 ? 128 : 255;  // the bottom quarter half transparent
            // Columns alternate between red and green. Each screen pixel spans one of each, so
            // both runs should show the same even mix, whether the halving happens before the
            // upload or while sampling.
            uint8_t v = x % 2 == 0 ? 255 : 0;
            // The block fills the upper right quarter, where alpha is 255 anyway, and has no
            // stripes.
            bool block = x >= W && y >= H;
            // Premultiplied, as the asset build writes them.
            p[0] = block ? 40 : static_cast<uint8_t>(v * a / 255);
            p[1] = block ? 200 : static_cast<uint8_t>((255 - v) * a / 255);
            p[2] = block ? 90 : 0;
            p[3] = block ? 255 : a;
        }
    std::string error;
    std::vector<uint8_t> png =
        test::WithPremultipliedMarker(EncodePng(px, 2 * W, 2 * H, TextureFormat::RGBA32, error));
    ASSERT_FALSE(png.empty()) << error;
    test::TempDir dir;
    ASSERT_TRUE(WriteFileAtomic(dir / "wide.png", png));

    // Draws the same file under the given asset display settings and returns the whole screen. The
    // settings must be in place before the sprite is loaded, since they decide the size at which
    // the picture is uploaded.
    auto shoot = [&](AssetDisplay display) {
        SetAssetDisplay(display);
        auto sprite = LoadSpriteAsset(dir.path(), "wide", 32.f);  // 16 screen pixels per unit
        EXPECT_TRUE(sprite);
        SpriteRenderer* shown = AddSprite("wide", sprite, {0, 0, 0});
        std::vector<Color32> out;
        EXPECT_TRUE(RenderDevice::Current()->ReadPixels(nullptr, {0, 0, W, H}, out));
        // Hides this sprite so that the next run is not drawn together with it.
        shown->gameObject()->SetActive(false);
        // The settings are global and would otherwise affect the next run and later tests.
        SetAssetDisplay({});
        return out;
    };
    std::vector<Color32> full = shoot({});
    std::vector<Color32> halved = shoot({W, H, 0.5f});
    ASSERT_EQ(AssetUploadLevel(2 * W, 2 * H), 0) << "reset";
    ASSERT_EQ(full.size(), halved.size());
    int off = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        // A difference of up to 2 per channel is allowed, as the two paths round at different
        // points.
        const Color32 a = full[i], b = halved[i];
        if (std::abs(a.r - b.r) > 2 || std::abs(a.g - b.g) > 2 || std::abs(a.b - b.b) > 2) ++off;
    }
    EXPECT_EQ(off, 0) << "of " << full.size() << " pixels";
}

class ParticleSystemTest : public test::WorldTest {
  protected:
    // Systems play as soon as they are created. The emission rate is zero, so particles appear
    // only through bursts or Emit, and each lives one second. With play false, the system is
    // stopped and emptied.
    ParticleSystem* Make(bool play = true) {
        GameObject* go = GameObject::Create("particles");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.startLifetime = 1.f;
        ps->emission.rateOverTime = 0.f;
        if (!play) ps->Stop(true);
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstsAndRatesEmitOnTime) {
    ParticleSystem* ps = Make();
    // The second burst emits 3 particles twice, 0.1 seconds apart: at 0.5 and at 0.6 seconds. By
    // 0.7 seconds that makes 12 + 3 + 3 = 18, and none has reached its full second yet.
    ps->emission.bursts = {{0.f, 12}, {0.5f, 3, 2, 0.1f}};
    Step();
    EXPECT_EQ(ps->particleCount(), 12);
    StepSeconds(0.7f);
    EXPECT_EQ(ps->particleCount(), 18) << "the second burst fires twice";
    StepSeconds(1.f);
    EXPECT_EQ(ps->particleCount(), 0) << "each lives one second";
    ps->Stop(true);
    ps->emission.bursts.clear();
    ps->emission.rateOverTime = 30.f;
    // Longer than the measured second, so no particle dies and the count equals the number
    // emitted: 30 per second for one second, give or take one for step boundaries.
    ps->main.startLifetime = 10.f;
    ps->Play();
    StepSeconds(1.f);
    EXPECT_NEAR(ps->particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, OnlyAStoppedSystemWithoutParticlesLetsTheAppSleep) {
    ParticleSystem* ps = Make(false);
    Step();
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.f);
    ps->Play();
    // Zero means the next frame is wanted at once. A playing system asks for it even before it has
    // a particle.
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f);
    ps->Emit(3);
    // Stop without an argument ends emission but keeps the live particles, unlike Stop(true),
    // which removes them.
    ps->Stop();
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f) << "live particles still move";
    StepSeconds(1.1f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.f);
}

TEST_F(ParticleSystemTest, SimulationRepeatsWithTheSameSeed) {
    auto run = [&]() {
        // Seeded before the system is made, so each random draw, from creation to emission,
        // repeats in the second run.
        Random::InitState(77);
        ParticleSystem* ps = Make();
        ps->main.startSpeed = {1.f, 4.f};
        ps->main.startSize = {0.1f, 0.3f};
        ps->shape.shapeType = ParticleShapeType::Circle;
        ps->Emit(20);
        ps->Simulate(0.25f);
        std::vector<Vector3> at;
        for (auto& p : ps->particles()) at.push_back(p.position);
        Destroy(ps->gameObject());
        Step();
        return at;
    };
    std::vector<Vector3> a = run(), b = run();
    ASSERT_EQ(a.size(), 20u);
    EXPECT_EQ(a, b);
    // Guards the comparison above: if all particles sat in one spot, two runs would match without
    // the random values being used.
    EXPECT_NE(a[0], a[1]);
}

TEST_F(ParticleSystemTest, GravityPullsDownAndSpacesDiffer) {
    ParticleSystem* local = Make();
    ParticleSystem* global = Make();
    global->main.simulationSpace = ParticleSystemSimulationSpace::World;
    for (ParticleSystem* ps : {local, global}) {
        ps->main.startSpeed = 0.f;
        ps->main.gravityModifier = 1.f;
        ps->main.startLifetime = 5.f;
        // With no shape and no start speed the particle starts at the system's position and
        // gravity alone moves it.
        ps->shape.enabled = false;
        ps->Emit(1);
    }
    StepSeconds(1.f);
    // After one second the fall is half of 9.81, about 4.9 units. The tolerance allows for
    // movement in steps.
    EXPECT_NEAR(local->particles()[0].position.y, -0.5f * 9.81f, 0.1f);
    // Local particles are drawn through the moved transform; world ones stay where they were.
    Screen::SetSize(1280, 720);
    GameObject* cam = GameObject::Create("cam");
    cam->transform()->set_position({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    // Moved only after the particles exist; this is what tells the two simulation spaces apart.
    for (ParticleSystem* ps : {local, global}) ps->transform()->set_position({3, 0, 0});
    auto centreX = [&](ParticleSystem* ps) {
        DrawList list;
        ps->Draw(list, *c);
        EXPECT_EQ(list.vertices().size(), 4u);
        // Vertices 0 and 2 are opposite corners of the quad, so their mean is its centre.
        return (list.vertices()[0].position.x + list.vertices()[2].position.x) / 2.f;
    };
    // The camera maps one unit to 72 pixels on the 720 pixel high screen, so moving by 3 units
    // shifts the local particle by 216 pixels from the middle at 640.
    EXPECT_NEAR(centreX(local), 640.f + 3.f * 72.f, 0.5f);
    EXPECT_NEAR(centreX(global), 640.f, 0.5f);
}

TEST_F(ParticleSystemTest, StopPlayAndLifetimeModules) {
    ParticleSystem* ps = Make();
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.maxParticles = 5;
    // Asking for more than maxParticles is not an error: the first five are made and the rest
    // dropped.
    ps->Emit(9);
    EXPECT_EQ(ps->particleCount(), 5) << "capped";
    StepSeconds(0.6f);
    EXPECT_FALSE(ps->isEmitting()) << "a one-shot system stops emitting after its duration";
    EXPECT_TRUE(ps->isPlaying()) << "while its particles live";
    // 1.1 seconds have now passed, more than the one second lifetime, so the system counts as
    // stopped once its last particle is gone.
    StepSeconds(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());

    ps->main.startLifetime = 2.f;
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = LinearCurve::Linear(1.f, 0.f);
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.color = Gradient::TwoColor(Color::white(), Color::white().WithAlpha(0.f));
    ps->shape.enabled = false;
    ps->main.startSpeed = 0.f;
    ps->Emit(1);
    // One second of a two second life puts the particle at its midpoint, where the size curve
    // gives 0.5 and the gradient an alpha of 0.5.
    ps->Simulate(1.f);
    GameObject* cam = GameObject::Create("cam");
    cam->transform()->set_position({0, 0, -10});
    Screen::SetSize(1280, 720);
    DrawList list;
    ps->Draw(list, *cam->AddComponent<Camera>());
    ASSERT_EQ(list.vertices().size(), 4u);
    // A full-size particle would be 72 pixels wide here, so half of it is 36. The alpha check that
    // follows expects half of 255 in the same way.
    EXPECT_NEAR(list.vertices()[2].position.x - list.vertices()[0].position.x, 36.f, 0.1f)
        << "half size at half life";
    EXPECT_NEAR(list.vertices()[0].color.a, 128, 1);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
}  // namespace zv
