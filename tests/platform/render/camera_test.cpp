/*
 * Checks the camera's mapping between world, viewport and screen, and the draw lists the renderer
 * builds from cameras and sprites. The mapping tests compare hand-computed pixels on a 1280 by 720
 * screen; the drawing tests call BuildFrame without a window and read back textures or vertices
 * from the list. Textures serve as identities there, so each sprite that must be told apart gets
 * its own. BuildFrame also settles the renderer's dirty state, which the last test relies on
 * between changes.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/world_fixture.h"

namespace zv {
namespace {

class CameraTest : public test::WorldTest {
  protected:
    // The screen size is static and the expected pixel values depend on it, so it is set before
    // each test and put back afterwards; one test here leaves it at 800 by 600.
    CameraTest() { Screen::SetSize(1280, 720); }
    ~CameraTest() override { Screen::SetSize(1280, 720); }

    // `size` is half the visible height: 5 shows 10 units from bottom to top.
    Camera* MakeCamera(const char* name, Vector3 at, float size = 5.f) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(at);
        auto* c = go->AddComponent<Camera>();
        c->set_orthographicSize(size);
        return c;
    }

    // Successive calls also fix the creation order, which decides between sprites of equal sorting
    // order.
    SpriteRenderer* MakeSprite(const char* name, std::shared_ptr<Texture2D> tex, int order) {
        auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        r->set_sprite(Sprite::Create(std::move(tex)));
        r->set_sortingOrder(order);
        return r;
    }
};

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, WorldAndScreenMeetAtKnownPoints) {
    Camera* c = MakeCamera("cam", {0, 0, -10});
    // 720 pixels show 10 units: 72 pixels per unit, the centre at (640, 360).
    EXPECT_FLOAT_EQ(c->pixelsPerUnit(), 72.f);
    EXPECT_FLOAT_EQ(c->aspect(), 1280.f / 720.f);
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {640, 360, 10});
    // One unit right is 640 + 72 = 712 and five up is 360 + 5 * 72 = 720, the top edge. The z of
    // 10 is the distance from the camera at -10 to the point at 0.
    ExpectNear(c->WorldToScreenPoint({1, 5, 0}), {712, 720, 10});
    ExpectNear(c->ViewportToWorldPoint({1, 1, 10}), {5.f * 1280.f / 720.f, 5, 0});
    ExpectNear(c->ScreenToWorldPoint({0, 0, 10}), {-5.f * 1280.f / 720.f, -5, 0});
}

TEST_F(CameraTest, ScreenWorldRoundTripWithAMovedRotatedCamera) {
    Camera* c = MakeCamera("cam", {3, -2, -10}, 3.5f);
    c->transform()->set_rotation(Quaternion::Euler(0, 0, 30));
    // Includes a point off the screen and one at zero distance, since the mapping must invert
    // there as well and not just inside the picture.
    for (Vector3 p :
         {Vector3{0, 0, 5}, Vector3{100, 650, 5}, Vector3{1279, 1, 0}, Vector3{-40, 900, 20}}) {
        Vector3 world = c->ScreenToWorldPoint(p);
        ExpectNear(c->WorldToScreenPoint(world), p, 2e-3f);
    }
    // Screen z is the distance in front of the camera.
    EXPECT_NEAR(c->ScreenToWorldPoint({640, 360, 10}).z, 0.f, 1e-4f);
}

TEST_F(CameraTest, ViewportRectAndTargetSizeDecideThePixels) {
    Camera* c = MakeCamera("cam", {0, 0, -10});
    c->set_rect({0.5f, 0.f, 0.5f, 1.f});
    EXPECT_EQ(c->pixelRect(), (Rect{640, 0, 640, 720}));
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {960, 360, 10});
    // Back to the full rectangle, so the target texture's size alone accounts for the next
    // results: 200 / 100 gives aspect 2 and the centre falls on (100, 50).
    c->set_rect({0, 0, 1, 1});
    c->set_targetTexture(std::make_shared<RenderTexture>(200, 100));
    EXPECT_FLOAT_EQ(c->aspect(), 2.f);
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {100, 50, 10});
}

TEST_F(CameraTest, MainPrefersTheTaggedCamera) {
    Camera* low = MakeCamera("low", {0, 0, -10});
    low->set_depth(-1);
    EXPECT_EQ(Camera::main(), low) << "without a tag the lowest depth wins";
    Camera* tagged = MakeCamera("tagged", {0, 0, -10});
    tagged->gameObject()->set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), tagged);
    // An inactive camera must lose its claim despite the tag, which hands the choice back to the
    // depth rule.
    tagged->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), low);
}

TEST_F(CameraTest, RendererDrawOrderIsSortingOrderThenCreation) {
    MakeCamera("cam", {0, 0, -10});
    auto a = std::make_shared<Texture2D>(2, 2), b = std::make_shared<Texture2D>(2, 2),
         c = std::make_shared<Texture2D>(2, 2);
    MakeSprite("a", a, 5);
    MakeSprite("b", b, -3);
    MakeSprite("c", c, 5);
    DrawList list;
    Renderer::BuildFrame(list);
    std::vector<const Texture2D*> order;
    for (const DrawCommand& cmd : list.commands())
        if (cmd.texture) order.push_back(cmd.texture);
    EXPECT_EQ(order, (std::vector<const Texture2D*>{b.get(), a.get(), c.get()}));
}

TEST_F(CameraTest, CamerasDrawByDepthAndCullByLayer) {
    Camera* front = MakeCamera("front", {0, 0, -10});
    // The camera that must draw last is created first, so creation order cannot produce the
    // expected result by accident.
    front->set_depth(2);
    front->set_clearFlags(CameraClearFlags::Depth);
    // Bit n of the mask admits layer n, so this camera sees layer 5 and not the sprite on layer 0.
    front->set_cullingMask(1u << 5);
    Camera* back = MakeCamera("back", {0, 0, -10});
    back->set_cullingMask(1u << 0);
    auto t0 = std::make_shared<Texture2D>(2, 2), t5 = std::make_shared<Texture2D>(2, 2);
    MakeSprite("on0", t0, 0);
    MakeSprite("on5", t5, 0)->gameObject()->layer = 5;
    DrawList list;
    Renderer::BuildFrame(list);
    std::vector<const Texture2D*> order;
    // Untextured commands are kept here, unlike in the test above: the single nullptr expected
    // shows that the camera clearing only depth paints no background.
    for (const DrawCommand& cmd : list.commands()) order.push_back(cmd.texture);
    // The back camera paints its background, draws layer 0; then the front camera draws layer 5.
    EXPECT_EQ(order, (std::vector<const Texture2D*>{nullptr, t0.get(), t5.get()}));
}

TEST_F(CameraTest, SpriteRotatedAboutItsVerticalAxisNarrowsToAnEdge) {
    MakeCamera("cam", {0, 0, -10});
    auto* r = MakeSprite("card", std::make_shared<Texture2D>(200, 100), 0);
    // Measures the horizontal extent in pixels of the last quad in a freshly built list. The
    // sprite must be in the list even when seen edge-on; were it dropped, the last four vertices
    // would be the background's and the width that of the screen.
    auto width = [&]() {
        DrawList list;
        Renderer::BuildFrame(list);
        // The sprite's four vertices come after the background quad.
        float lo = 1e9f, hi = -1e9f;
        for (std::size_t i = list.vertices().size() - 4; i < list.vertices().size(); ++i) {
            lo = std::min(lo, list.vertices()[i].position.x);
            hi = std::max(hi, list.vertices()[i].position.x);
        }
        return hi - lo;
    };
    EXPECT_NEAR(width(), 144.f, 1e-3f);  // 2 units at 72 pixels per unit
    r->transform()->set_rotation(Quaternion::Euler(0, 60, 0));
    // The width shrinks with the cosine of the turn: 144 * cos 60° = 72, nothing at 90°, and the
    // full width again at 180°.
    EXPECT_NEAR(width(), 72.f, 1e-2f);
    r->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
    EXPECT_NEAR(width(), 0.f, 1e-2f);
    r->transform()->set_rotation(Quaternion::Euler(0, 180, 0));
    EXPECT_NEAR(width(), 144.f, 1e-2f) << "the back of the card is as wide as the front";
}

TEST_F(CameraTest, FramesAreDirtyOnlyWhenSomethingVisibleChanged) {
    Camera* cam = MakeCamera("cam", {0, 0, -10});
    auto tex = std::make_shared<Texture2D>(4, 4);
    SpriteRenderer* r = MakeSprite("s", tex, 0);
    DrawList list;
    // Nothing has been drawn yet, so the first frame must count as dirty.
    EXPECT_TRUE(Renderer::AnythingDirty());
    Renderer::BuildFrame(list);
    EXPECT_FALSE(Renderer::AnythingDirty());

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Applied in this order to one shared scene, each on top of those before it: "shown" needs the
    // "hidden" before it, and the red set by "recoloured" lasts until the check after the loop.
    const Change changes[] = {
        {"moved",
         [&] {
             r->transform()->set_position({1, 0, 0});
         }},
        {"recoloured",
         [&] {
             r->set_color(Color{1, 0, 0, 1});
         }},
        {"texture applied",
         [&] {
             tex->SetPixel(0, 0, Color::black());
             tex->Apply();
         }},
        {"camera zoomed", [&] { cam->set_orthographicSize(3); }},
        {"camera moved",
         [&] {
             cam->transform()->set_position({0, 1, -10});
         }},
        {"hidden", [&] { r->gameObject()->SetActive(false); }},
        {"shown", [&] { r->gameObject()->SetActive(true); }},
        {"screen resized", [&] { Screen::SetSize(800, 600); }},
        {"new renderer", [&] { MakeSprite("t", tex, 1); }},
        {"invalidated", [&] { Renderer::Invalidate(); }},
    };
    for (const Change& c : changes) {
        c.apply();
        EXPECT_TRUE(Renderer::AnythingDirty()) << c.what;
        Renderer::BuildFrame(list);
        // Building the frame must use up the change; otherwise the next entry would find the
        // renderer dirty already and prove nothing.
        EXPECT_FALSE(Renderer::AnythingDirty()) << "after drawing: " << c.what;
    }
    r->set_color(Color{1, 0, 0, 1});
    // Without Apply the new pixel is not yet part of what is drawn, so it must not ask for a
    // frame.
    tex->SetPixel(1, 1, Color::white());
    EXPECT_FALSE(Renderer::AnythingDirty()) << "same colour again, and pixels not yet applied";
}

}  // namespace
}  // namespace zv
