/*
 * Checks how lines and trails become triangle strips, from bare geometry up to components in a
 * running world. The strip tests call BuildStrip through Build in pixel units and read vertices by
 * index, so they rely on the order in which sections are emitted. A section is four vertices
 * across the line, and its two outer ones are transparent to soften the edge. The LineRenderer
 * tests draw through a camera into a DrawList, and the TrailRenderer tests move an object and step
 * the world so that points are added and expire.
 */
#include "platform/render/line_renderer.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/render/trail_renderer.h"
#include "platform/world_fixture.h"

namespace zv {
namespace {

// Builds in pixel units: identity projection, one pixel per unit.
StripMesh Build(std::vector<Vector3> points, float startWidth, float endWidth,
                StripStyle style = {}, const Gradient& colors = Gradient::Solid(Color::white())) {
    // BuildStrip receives pointers to the curve and the gradient. Both outlive the call: widths is
    // local, and a defaulted gradient lives until the end of the caller's full expression.
    LinearCurve widths = LinearCurve::Linear(startWidth, endWidth);
    StripMesh mesh;
    BuildStrip({points, &widths, 1.f, &colors, Color::white()}, Matrix4x4::identity(), 1.f, style,
               mesh);
    return mesh;
}

// Tiling keeps its default here; a test that depends on it sets it on the returned style.
StripStyle Style(int caps, int corners = 0, LineTextureMode mode = LineTextureMode::Stretch) {
    StripStyle s;
    s.capVertices = caps;
    s.cornerVertices = corners;
    s.textureMode = mode;
    return s;
}

TEST(StripTest, RoundCapsAddTheirVerticesToBothEnds) {
    // Two sections of four, plus per end either a one-pixel fade section (flat) or a centre and
    // an inner and outer ring vertex per cap step (round).
    struct Case {
        int caps;
        std::size_t vertices;
    };
    // A round end has one centre plus two ring vertices per step: 4 steps give 1 + 2 * 4 = 9, and
    // the two ends give 18 on top of the 8 for the sections.
    for (Case c : {Case{0, 16}, Case{1, 8 + 2 * 3}, Case{4, 8 + 2 * 9}, Case{8, 8 + 2 * 17}}) {
        StripMesh m = Build({{0, 0}, {100, 0}}, 10, 10, Style(c.caps));
        EXPECT_EQ(m.vertices.size(), c.vertices) << c.caps << " cap vertices";
        EXPECT_EQ(m.indices.size() % 3, 0u);
        // An index past the end would make the renderer read outside the vertex array, so the
        // first bad one stops the test.
        for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    }
}

TEST(StripTest, RoundCapsReachHalfTheWidthBeyondTheEnds) {
    StripMesh m =
        Build({{0, 0}, {100, 0}}, 10, 10, Style(9));  // an odd count puts a vertex on the tip
    float lo = 1e9f, hi = -1e9f;
    for (const DrawVertex& v : m.vertices) {
        if (v.color.a == 0) continue;  // the fringe lies half a pixel further out
        lo = std::min(lo, v.position.x);
        hi = std::max(hi, v.position.x);
    }
    // Half the width is 5 and the opaque ring stops half a pixel short of it, hence 4.5 beyond
    // each end.
    EXPECT_NEAR(lo, -4.5f, 1e-3f);
    EXPECT_NEAR(hi, 104.5f, 1e-3f);
}

TEST(StripTest, WidthsInterpolateAlongTheLengthWithAOnePixelFringe) {
    // Width runs from 10 to 30, so halfway along it is 20 and the half width is 10.
    StripMesh m = Build({{0, 0}, {50, 0}, {100, 0}}, 10, 30);
    // Sections are (outer-left, inner-left, inner-right, outer-right), in the order start, start
    // fade, middle, end, end fade.
    struct Expect {
        std::size_t section;
        float halfWidth;
    };
    // Sections 1 and 4 are the fades at the ends and are passed over.
    for (Expect e : {Expect{0, 5}, Expect{2, 10}, Expect{3, 15}}) {
        const DrawVertex* s = &m.vertices[e.section * 4];
        // The line runs towards +x, so its left side is +y. Alpha falls from 255 to 0 across the
        // one pixel centred on the true edge.
        EXPECT_NEAR(s[0].position.y, e.halfWidth + 0.5f, 1e-3f);
        EXPECT_NEAR(s[1].position.y, e.halfWidth - 0.5f, 1e-3f);
        EXPECT_NEAR(s[2].position.y, -(e.halfWidth - 0.5f), 1e-3f);
        EXPECT_NEAR(s[3].position.y, -(e.halfWidth + 0.5f), 1e-3f);
        EXPECT_EQ(s[0].color.a, 0);
        EXPECT_EQ(s[1].color.a, 255);
        EXPECT_EQ(s[2].color.a, 255);
        EXPECT_EQ(s[3].color.a, 0);
    }
}

TEST(StripTest, LinesThinnerThanAPixelFadeByTheirCoverage) {
    StripMesh m = Build({{0, 0}, {100, 0}}, 0.5f, 0.5f);
    EXPECT_NEAR(m.vertices[1].color.a, 128, 1);  // half a pixel wide: half the coverage
    // 0.25 - 0.5 would put the inner vertex on the wrong side, so it is held at the centre line.
    EXPECT_FLOAT_EQ(m.vertices[1].position.y, 0.f);
}

TEST(StripTest, CornersMitreOrRoundAsAsked) {
    std::vector<Vector3> turn = {{0, 0}, {100, 0}, {100, 100}};
    StripMesh mitre = Build(turn, 10, 10, Style(0, 0));
    // Start, corner and end sections plus two end fades: 20 vertices. The first 8 are the start
    // and its fade, so the corner section begins at vertex 8.
    EXPECT_EQ(mitre.vertices.size(), 3u * 4 + 2 * 4) << "one mitred section at the corner";
    // The mitre's outer point sits at the corner of the two offset edges.
    EXPECT_NEAR(mitre.vertices[8 + 3].position.x, 105.5f, 1e-3f);
    // The path turns left, which puts the outer side on the right, at index 3. Both edges are
    // offset by 5 + 0.5, giving (105.5, -5.5).
    EXPECT_NEAR(mitre.vertices[8 + 3].position.y, -5.5f, 1e-3f);
    // Two steps need three sections at the corner, which with start and end makes five.
    StripMesh round = Build(turn, 10, 10, Style(0, 4));
    EXPECT_EQ(round.vertices.size(), 5u * 4 + 2 * 4) << "a quarter turn takes two of four steps";
    // The path nearly doubles back, turning by about 174 degrees, where a mitre point would lie
    // very far out. Two sections at the corner replace it.
    StripMesh sharp = Build({{0, 0}, {100, 0}, {0, 10}}, 10, 10, Style(0, 0));
    EXPECT_EQ(sharp.vertices.size(), 4u * 4 + 2 * 4)
        << "a sharp turn is bevelled, not a long spike";
    StripMesh gentle = Build({{0, 0}, {100, 0}, {200, 1}}, 10, 10, Style(0, 4));
    EXPECT_EQ(gentle.vertices.size(), 3u * 4 + 2 * 4) << "a gentle bend needs no extra steps";
}

TEST(StripTest, CoincidentPointsDrawADotOnlyWithRoundCaps) {
    EXPECT_TRUE(Build({{5, 5}, {5, 5}}, 10, 10, Style(0)).vertices.empty());
    StripMesh dot = Build({{5, 5}, {5, 5}, {5, 5}}, 10, 10, Style(4));
    // The points collapse to one section of 4, with a cap of 9 vertices on either side.
    EXPECT_EQ(dot.vertices.size(), 4u + 2 * 9);
    EXPECT_TRUE(Build({{5, 5}}, 10, 10, Style(4)).vertices.empty()) << "one position draws nothing";
}

TEST(StripTest, TiledTexturesRestartAtEveryWholeRepeat) {
    StripStyle style = Style(0, 0, LineTextureMode::Tile);
    style.tiling = 1.f;
    StripMesh m = Build({{0, 0}, {2.5f, 0}}, 1, 1, style);
    std::multiset<float> us;
    for (const DrawVertex& v : m.vertices) {
        EXPECT_GE(v.uv.x, 0.f);
        EXPECT_LE(v.uv.x, 1.f);
        // Skipping transparent vertices leaves two per section, which is the unit of the counts
        // below. The multiset compares floats exactly, so u must be exactly 1 or 0 at a cut.
        if (v.color.a) us.insert(v.uv.x);
    }
    // Start 0; cuts at 1 and 2 each end one repeat (u 1) and begin the next (u 0); end 0.5.
    EXPECT_EQ(us.count(1.f), 4u);
    EXPECT_EQ(us.count(0.f), 2u + 4u);  // the start and both restarts
    EXPECT_EQ(us.count(0.5f), 2u);
    // Middle sections (from vertex 8) of a three-point line in the other modes.
    StripMesh perSegment =
        Build({{0, 0}, {1, 0}, {3, 0}}, 1, 1, Style(0, 0, LineTextureMode::RepeatPerSegment));
    // The middle point is emitted twice: vertex 8 closes the first segment with u 1 and vertex 12
    // opens the second with u 0.
    EXPECT_EQ(perSegment.vertices[8].uv.x, 1.f);
    EXPECT_EQ(perSegment.vertices[12].uv.x, 0.f);
    StripMesh stretch = Build({{0, 0}, {1, 0}, {3, 0}}, 1, 1, Style(0));
    // Stretch goes by distance, 1 of 3 units; DistributePerSegment goes by point, 1 of 2 segments,
    // whatever their lengths.
    EXPECT_NEAR(stretch.vertices[8].uv.x, 1.f / 3.f, 1e-5f);
    StripMesh distribute =
        Build({{0, 0}, {1, 0}, {3, 0}}, 1, 1, Style(0, 0, LineTextureMode::DistributePerSegment));
    EXPECT_NEAR(distribute.vertices[8].uv.x, 0.5f, 1e-5f);
}

TEST(StripTest, ColoursFollowTheGradient) {
    Gradient g = Gradient::TwoColor(Color{1, 0, 0, 1}, Color{0, 0, 1, 0});
    StripMesh m = Build({{0, 0}, {50, 0}, {100, 0}}, 10, 10, Style(0), g);
    EXPECT_EQ(m.vertices[1].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(m.vertices[9].color, (Color32{128, 0, 128, 128}));
    // The colour stays full blue at alpha 0, so vertex colours are not multiplied by alpha.
    EXPECT_EQ(m.vertices[13].color, (Color32{0, 0, 255, 0}));
}

TEST(GradientTest, EvaluatesKeysInBlendAndFixedModes) {
    Gradient g({{Color{1, 0, 0, 1}, 0.2f}, {Color{0, 1, 0, 1}, 0.6f}}, {{1.f, 0.f}, {0.f, 1.f}});
    EXPECT_EQ(g.Evaluate(0.f).r, 1.f) << "before the first key";
    // 0.4 lies halfway between the colour keys at 0.2 and 0.6. Alpha has its own keys, and 0.4 of
    // the way from 1 to 0 gives 0.6.
    EXPECT_NEAR(g.Evaluate(0.4f).g, 0.5f, 1e-5f);
    EXPECT_NEAR(g.Evaluate(0.4f).a, 0.6f, 1e-5f);
    EXPECT_EQ(g.Evaluate(0.9f).g, 1.f) << "after the last key";
    g.mode = GradientMode::Fixed;
    // Fixed mode does not mix; between two keys it takes the colour of the later one.
    EXPECT_EQ(g.Evaluate(0.4f).g, 1.f);
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::white());
    EXPECT_FLOAT_EQ(LinearCurve({{0.5f, 2.f}, {0.f, 0.f}}).Evaluate(0.25f), 1.f)
        << "keys are sorted";
    EXPECT_FLOAT_EQ(LinearCurve().Evaluate(0.7f), 1.f);
}

// A 200-pixel-high screen showing 2 units gives 100 pixels per unit, with the world origin at
// pixel 100. The line starts at x = -0.5, which is pixel 50.
class LineRendererTest : public test::WorldTest {
  protected:
    LineRendererTest() {
        Screen::SetSize(200, 200);
        GameObject* cam = GameObject::Create("cam");
        cam->transform()->set_position({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->set_orthographicSize(1.f);  // 100 pixels per unit
        line = GameObject::Create("line")->AddComponent<LineRenderer>();
        line->SetPositions(std::vector<Vector3>{{-0.5f, 0, 0}, {0.5f, 0, 0}});
        line->set_startWidth(0.2f);
        line->set_endWidth(0.2f);
    }
    // The screen size is shared by all tests, so it is put back for whichever runs next.
    ~LineRendererTest() override { Screen::SetSize(1280, 720); }
    // Vertex 1 is the opaque left vertex of the first section, so its x is that of the line's
    // start.
    float FirstX() {
        DrawList list;
        line->Draw(list, *camera);
        return list.vertices().at(1).position.x;
    }
    Camera* camera;
    LineRenderer* line;
};

TEST_F(LineRendererTest, WorldSpaceIgnoresTheTransformAndLocalSpaceFollowsIt) {
    EXPECT_NEAR(FirstX(), 50.f, 1e-3f);
    line->transform()->set_position({0.5f, 0, 0});
    EXPECT_NEAR(FirstX(), 50.f, 1e-3f);
    line->set_useWorldSpace(false);
    // Local -0.5 plus the object's 0.5 is 0, the middle of the screen at pixel 100.
    EXPECT_NEAR(FirstX(), 100.f, 1e-3f);
    line->SetPosition(0, {-1.f, 0, 0});
    EXPECT_NEAR(FirstX(), 50.f, 1e-3f);
}

TEST_F(LineRendererTest, MaterialGivesTextureTintAndBlend) {
    auto tex = std::make_shared<Texture2D>(4, 4);
    auto mat = std::make_shared<Material>(tex);
    mat->set_color(Color{1, 0, 0, 1});
    mat->set_blendMode(BlendMode::Additive);
    line->set_material(mat);
    DrawList list;
    line->Draw(list, *camera);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].texture, tex.get());
    EXPECT_EQ(list.commands()[0].blend, BlendMode::Additive);
    EXPECT_EQ(list.vertices()[1].color, (Color32{255, 0, 0, 255}));
    mat->set_color(Color{0, 1, 0, 1});
    // Without clearing, vertex 1 would still be the one from the first draw.
    list.Clear();
    line->Draw(list, *camera);
    EXPECT_EQ(list.vertices()[1].color, (Color32{0, 255, 0, 255}))
        << "a material change rebuilds the strip";
}

TEST_F(LineRendererTest, OutOfRangePositionsAreIgnoredWithADiagnostic) {
    line->SetPosition(7, {1, 1, 1});
    EXPECT_TRUE(Logged("position index 7 out of range"));
    EXPECT_EQ(line->GetPosition(-1), Vector3{});
    // A single position is too few for a line, so the draw adds nothing.
    line->set_positionCount(1);
    DrawList list;
    line->Draw(list, *camera);
    EXPECT_TRUE(list.vertices().empty());
}

class TrailRendererTest : public test::WorldTest {
  protected:
    TrailRendererTest() {
        object = GameObject::Create("trail");
        trail = object->AddComponent<TrailRenderer>();
        trail->time = 0.5f;
        trail->minVertexDistance = 0.1f;
    }
    GameObject* object;
    TrailRenderer* trail;
};

TEST_F(TrailRendererTest, PointsFollowTheObjectAndAgeOut) {
    for (int i = 0; i < 10; ++i) {
        object->transform()->set_position({0.05f * static_cast<float>(i), 0, 0});
        Step();
    }
    // Moves of 0.05 add a point every other frame.
    EXPECT_EQ(trail->positionCount(), 5);
    EXPECT_EQ(trail->GetPosition(0), (Vector3{0, 0, 0}));
    StepSeconds(0.6f);
    // The old points are gone; only the resting object's own position remains.
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), object->transform()->position());
}

TEST_F(TrailRendererTest, NotEmittingAddsNothingAndClearEmpties) {
    Step();
    trail->set_emitting(false);
    object->transform()->set_position({1, 0, 0});
    Step();
    // The object moved 1 unit, ten times the minimum distance, yet no point is added. The first
    // one is still younger than 0.5 seconds.
    EXPECT_EQ(trail->positionCount(), 1);
    trail->set_emitting(true);
    Step();
    EXPECT_EQ(trail->positionCount(), 2);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

// A result of 0 means the world wants its next frame at once. That must hold while the trail emits
// or still has points to expire, and end after both.
TEST_F(TrailRendererTest, ATrailSleepsOnceItStopsAndItsPointsAgeOut) {
    Step();
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f) << "an emitting trail records";
    trail->set_emitting(false);
    EXPECT_EQ(world.SecondsUntilNextFrame(), 0.f) << "its point has yet to age out";
    StepSeconds(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);
    EXPECT_GT(world.SecondsUntilNextFrame(), 0.f);
}

}  // namespace
}  // namespace zv
