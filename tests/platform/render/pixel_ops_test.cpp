/*
 * Checks the pixel painting, erasing, masking and scaling functions, mostly on small textures seen
 * through the views that PixelsOf returns. Paint calls report how many pixels changed and the
 * rectangle around them, and a texture gathers the same rectangles in pendingChange until Apply
 * passes them on for upload. Expected values come from whole-number geometry or from a separate
 * distance calculation in double precision. Brush strokes are compared with single shapes, because
 * a stroke remembers what it has already covered and single shapes do not.
 */
#include "platform/render/pixel_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/texture.h"
#include "platform/test_support.h"

namespace zv {
namespace {

constexpr Color32 CLEAR{0, 0, 0, 0};
constexpr Color32 WHITE{255, 255, 255, 255};
constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};

// Apply empties the pending change left by Fill, so a test afterwards sees only the changes it
// makes itself.
std::unique_ptr<Texture2D> Filled(int w, int h, Color32 c,
                                  TextureFormat format = TextureFormat::RGBA32) {
    auto t = std::make_unique<Texture2D>(w, h, format);
    t->Fill(c);
    t->Apply();
    return t;
}

// Distance from the centre of pixel (x, y) to the segment a-b.
double DistanceToSegment(int x, int y, Vector2 a, Vector2 b) {
    // Pixels are measured at their centres, hence the 0.5, and relative to a.
    double px = x + 0.5 - a.x, py = y + 0.5 - a.y, dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point between a and b. A segment of no length gives t = 0, which
    // turns this into the distance to a.
    double t = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - t * dx, py - t * dy);
}

// Needs at least one point. Measuring the first point against itself makes a one-point polyline
// work as a dot.
double DistanceToPolyline(int x, int y, const std::vector<Vector2>& points) {
    double best = DistanceToSegment(x, y, points[0], points[0]);
    for (std::size_t i = 1; i < points.size(); ++i)
        best = std::min(best, DistanceToSegment(x, y, points[i - 1], points[i]));
    return best;
}

TEST(PixelOpsTest, DiscEdgePixelsAreCoveredByDistanceFromTheirCentres) {
    // Radius 3 centred on pixel (4, 4): centres lie at whole-number offsets from the centre.
    auto t = Filled(9, 9, CLEAR);
    // Coverage is radius + 0.5 - distance, held between 0 and 1. At distance 2.83 that is 3.5 -
    // 2.83 = 0.67, and 0.67 * 255 gives the 171 expected below.
    PaintResult r = FillDisc(PixelsOf(*t), {4.5f, 4.5f}, 3.f, WHITE);
    EXPECT_EQ(t->GetPixel32(4, 4), WHITE) << "centre";
    EXPECT_EQ(t->GetPixel32(4, 6), WHITE) << "inside: distance 2";
    EXPECT_EQ(t->GetPixel32(4, 7), (Color32{255, 255, 255, 128})) << "on the radius: half";
    EXPECT_EQ(t->GetPixel32(6, 6), (Color32{255, 255, 255, 171})) << "distance 2.83: 0.67";
    EXPECT_EQ(t->GetPixel32(7, 5), (Color32{255, 255, 255, 86})) << "distance 3.16: 0.34";
    EXPECT_EQ(t->GetPixel32(4, 8), CLEAR) << "distance 4: outside";
    EXPECT_EQ(t->GetPixel32(7, 6), CLEAR) << "distance 3.61: outside";
    // Offsets with dx^2 + dy^2 <= 12 are touched: 49 minus the 12 corner offsets.
    EXPECT_EQ(r.pixels, 37);
    EXPECT_EQ(r.rect, (RectInt{1, 1, 7, 7}));
    EXPECT_EQ(t->pendingChange(), r.rect) << "only what changed is marked for upload";
}

// Over mixes by paint alpha times coverage: alpha 128 on a half-covered pixel acts like 64, so red
// gains 64 of green and blue. Replace moves all four channels towards the paint by coverage alone,
// so alpha goes halfway from 255 to 100, about 177.
TEST(PixelOpsTest, DiscBlendsOverOrWritesWithItsAlpha) {
    struct Case {
        const char* what;
        PaintMode mode;
        Color32 paint, centre, edge;  // edge: pixel (4, 7), half covered
    };
    const Case cases[] = {
        {"half-transparent white over red",
         PaintMode::Over,
         {255, 255, 255, 128},
         {255, 128, 128, 255},
         {255, 64, 64, 255}},
        {"written blue of alpha 100",
         PaintMode::Replace,
         {0, 0, 255, 100},
         {0, 0, 255, 100},
         {127, 0, 128, 177}},
        {"opaque paint covers", PaintMode::Over, GREEN, GREEN, {127, 128, 0, 255}},
    };
    for (const Case& c : cases) {
        auto t = Filled(9, 9, RED);
        FillDisc(PixelsOf(*t), {4.5f, 4.5f}, 3.f, c.paint, c.mode);
        EXPECT_EQ(t->GetPixel32(4, 4), c.centre) << c.what;
        EXPECT_EQ(t->GetPixel32(4, 7), c.edge) << c.what;
        EXPECT_EQ(t->GetPixel32(4, 8), RED) << c.what;
    }
    // Over onto half-transparent paint keeps the colours in proportion to what shows.
    auto t = Filled(1, 1, {0, 0, 255, 128});
    // Two layers at about 0.5 give alpha 0.5 + 0.5 * 0.5 = 0.75, or 192. The new red supplies two
    // thirds of that and the old blue one third, hence 170 and 85.
    FillDisc(PixelsOf(*t), {0.5f, 0.5f}, 2.f, {255, 0, 0, 128});
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{170, 0, 85, 192}));
}

TEST(PixelOpsTest, ShapesClipToTheCanvasAndBadInputChangesNothing) {
    auto t = Filled(9, 9, CLEAR);
    PaintResult corner = FillDisc(PixelsOf(*t), {0.5f, 0.5f}, 3.f, WHITE);
    // The disc reaches 3 pixels each way from pixel (0, 0); only columns and rows 0 to 3 are on
    // the canvas.
    EXPECT_EQ(corner.rect, (RectInt{0, 0, 4, 4}));
    EXPECT_EQ(t->GetPixel32(0, 0), WHITE);
    auto u = Filled(9, 9, CLEAR);
    // Off the canvas, zero radius, negative radius, then NaN in the centre and in the radius. All
    // share one canvas, whose pending change must still be empty after the loop.
    for (auto [centre, radius] : {std::pair{Vector2{-20.f, 4.f}, 3.f},
                                  {Vector2{4.f, 4.f}, 0.f},
                                  {Vector2{4.f, 4.f}, -2.f},
                                  {Vector2{NAN, 4.f}, 3.f},
                                  {Vector2{4.f, 4.f}, NAN}}) {
        PaintResult r = FillDisc(PixelsOf(*u), centre, radius, WHITE);
        EXPECT_FALSE(r.changed());
        EXPECT_TRUE(IsEmpty(r.rect));
    }
    EXPECT_TRUE(IsEmpty(u->pendingChange()));
    // 1e30 squared does not fit in a float, so the brush must cope with sizes far beyond the
    // canvas without losing or overrunning pixels.
    PaintResult huge = FillCapsule(PixelsOf(*u), {-1e9f, 4.f}, {1e9f, 4.f}, 1e30f, WHITE);
    EXPECT_EQ(huge.pixels, 81) << "a huge brush covers the canvas and nothing more";
}

TEST(PixelOpsTest, SweptDiscsLeaveNoGapsAndStayWithinTheirRadius) {
    struct Case {
        Vector2 a, b;
        float radius;
    };
    const Case cases[] = {
        {{2.3f, 3.1f}, {60.7f, 40.2f}, 2.5f},  // long diagonal
        {{5.f, 20.5f}, {58.f, 20.5f}, 0.75f},  // thin horizontal
        {{31.2f, 1.f}, {31.9f, 46.f}, 4.f},    // nearly vertical
        {{20.f, 20.f}, {20.f, 20.f}, 6.3f},    // a disc
        {{-10.f, -5.f}, {70.f, 60.f}, 3.f},    // ends off the canvas
    };
    for (const Case& c : cases) {
        auto t = Filled(64, 48, CLEAR);
        FillCapsule(PixelsOf(*t), c.a, c.b, c.radius, WHITE);
        for (int y = 0; y < 48; ++y) {
            for (int x = 0; x < 64; ++x) {
                double d = DistanceToSegment(x, y, c.a, c.b);
                uint8_t a = t->GetPixel32(x, y).a;
                // The soft edge is one pixel wide and centred on the radius: full coverage up to
                // half a pixel inside, none from half a pixel outside. On the radius coverage is a
                // half, 127.5, so 127 is accepted.
                if (d <= c.radius - 0.5) {
                    ASSERT_EQ(a, 255) << x << "," << y;
                }
                if (d <= c.radius) {
                    ASSERT_GE(a, 127) << x << "," << y;
                }
                if (d >= c.radius + 0.5) {
                    ASSERT_EQ(a, 0) << x << "," << y;
                }
            }
        }
    }
}

TEST(PixelOpsTest, AStrokeOfFarApartPointsIsOneContinuousBand) {
    std::vector<Vector2> points = {{3, 3}, {40, 9}, {12, 30}, {60, 44}, {61, 44.5f}};
    auto t = Filled(64, 48, CLEAR);
    BrushStroke stroke;
    stroke.Begin(64, 48, {2.f, WHITE, PaintMode::Over});
    RectInt all;
    // The first LineTo has no earlier point and paints a dot; each later one sweeps from the point
    // before. The union starts from an empty rectangle, which must add nothing to the result.
    for (Vector2 p : points) all = UnionRect(all, stroke.LineTo(PixelsOf(*t), p).rect);
    stroke.End();
    EXPECT_EQ(all, t->pendingChange());
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            double d = DistanceToPolyline(x, y, points);
            uint8_t a = t->GetPixel32(x, y).a;
            // With radius 2 the edge lies between 1.5 and 2.5, and pixels in that ring are left
            // unchecked.
            if (d <= 1.5) {
                ASSERT_EQ(a, 255) << x << "," << y;
            }
            if (d >= 2.5) {
                ASSERT_EQ(a, 0) << x << "," << y;
            }
        }
    }
}

TEST(PixelOpsTest, HalfTransparentStrokesShowNoSeamsWhereSegmentsOverlap) {
    // A wavy stroke sampled every 1.3 pixels: each pixel lies under several segments.
    std::vector<Vector2> points;
    // Steps of 1.3 pixels are short against the radius of 4, so neighbouring segments share most
    // of their area.
    for (int i = 0; i < 40; ++i)
        points.push_back({6.f + i * 1.3f, 24.f + 8.f * std::sin(static_cast<float>(i) * 0.2f)});
    Color32 paint{0, 0, 255, 128};
    auto stroked = Filled(64, 48, CLEAR);
    auto stamped = Filled(64, 48, CLEAR);
    BrushStroke stroke;
    stroke.Begin(64, 48, {4.f, paint, PaintMode::Over});
    for (std::size_t i = 0; i < points.size(); ++i) {
        stroke.LineTo(PixelsOf(*stroked), points[i]);
        // The first capsule runs from the point to itself, to match the dot that begins the
        // stroke.
        FillCapsule(PixelsOf(*stamped), points[i > 0 ? i - 1 : 0], points[i], 4.f, paint);
    }
    int maxStamped = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Only pixels at full coverage are compared, 4 - 0.5 = 3.5 or less from the line.
            if (DistanceToPolyline(x, y, points) > 3.5) continue;
            ASSERT_NEAR(stroked->GetPixel32(x, y).a, 128, 1) << x << "," << y;
            maxStamped = std::max<int>(maxStamped, stamped->GetPixel32(x, y).a);
        }
    }
    // Repeated blends of alpha 128 climb to 128, 192 and then 224, so passing 200 shows that at
    // least three segments hit one pixel.
    EXPECT_GT(maxStamped, 200) << "separate blends pile up where segments overlap";
    // The next stroke starts from clear coverage.
    stroke.Begin(64, 48, {4.f, paint, PaintMode::Over});
    stroke.LineTo(PixelsOf(*stroked), points[0]);
    // Begin has forgotten the old coverage, so this pixel takes a second layer: 128 + 128 * 0.5 =
    // 192.
    EXPECT_NEAR(stroked->GetPixel32(6, 24).a, 192, 1) << "a new stroke blends over the old one";
}

TEST(PixelOpsTest, EraseLowersAlphaOnlyAndSkipsClearPixels) {
    auto t = Filled(9, 9, {10, 20, 30, 200});
    for (int y = 0; y < 9; ++y) t->SetPixel32(4, y, {1, 2, 3, 0});  // a column already clear
    t->Apply();
    PaintResult r = EraseDisc(PixelsOf(*t), {4.5f, 4.5f}, 3.f);
    // A pixel counts only if its value changes. The disc touches 37, and seven of them, rows 1 to
    // 7 of column 4, had no alpha to lose.
    EXPECT_EQ(r.pixels, 37 - 7) << "the clear column is not counted";
    EXPECT_EQ(t->GetPixel32(3, 4), (Color32{10, 20, 30, 0})) << "inside: colour kept";
    // Distance 3 is on the radius, so half of the 200 goes.
    EXPECT_EQ(t->GetPixel32(7, 4), (Color32{10, 20, 30, 100})) << "half covered";
    EXPECT_EQ(t->GetPixel32(4, 4), (Color32{1, 2, 3, 0})) << "clear stays as it was";
    EXPECT_EQ(t->GetPixel32(8, 4), (Color32{10, 20, 30, 200})) << "outside";
    // Scratching where everything is already clear reports no change and marks nothing.
    t->Apply();
    // Radius 2 touches centres closer than 2.5. The earlier pass of radius 3 fully covered those,
    // since 3 + 0.5 - 2.5 = 1, so no alpha is left there to remove.
    PaintResult again = EraseDisc(PixelsOf(*t), {4.5f, 4.5f}, 2.f);
    EXPECT_FALSE(again.changed());
    EXPECT_TRUE(IsEmpty(t->pendingChange()));
    // Half strength halves the alpha; along a segment the same holds.
    auto u = Filled(16, 4, {10, 20, 30, 200});
    PaintResult line = EraseCapsule(PixelsOf(*u), {2.f, 2.f}, {14.f, 2.f}, 1.5f, 0.5f);
    EXPECT_EQ(u->GetPixel32(8, 1), (Color32{10, 20, 30, 100}));
    // This centre is 2.12 from the segment's start and the brush ends at 1.5 + 0.5 = 2.
    EXPECT_EQ(u->GetPixel32(0, 3).a, 200) << "beyond the reach of the start";
    // Row 0 has its centre 1.5 from the line, exactly on the radius, so it is half covered and
    // belongs to the changed area.
    EXPECT_EQ(line.rect.y, 0);
    // Without an alpha channel there is nothing to erase.
    test::LogCapture log;
    auto rgb = Filled(4, 4, WHITE, TextureFormat::RGB24);
    EXPECT_FALSE(EraseDisc(PixelsOf(*rgb), {2.f, 2.f}, 2.f).changed());
    EXPECT_TRUE(log.Contains("erasing needs an alpha channel"));
}

TEST(PixelOpsTest, AnEraserStrokeRemovesNoMoreWherePassesOverlap) {
    auto t = Filled(32, 8, {10, 20, 30, 200});
    BrushStroke stroke;
    // For an eraser the paint's alpha is its strength: 128 of 255 takes about half of the 200.
    stroke.Begin(32, 8, {2.5f, {0, 0, 0, 128}, PaintMode::Erase});
    EXPECT_TRUE(stroke.LineTo(PixelsOf(*t), {4, 4.25f}).changed());
    EXPECT_TRUE(stroke.LineTo(PixelsOf(*t), {28, 4.25f}).changed());
    EXPECT_EQ(t->GetPixel32(16, 4), (Color32{10, 20, 30, 100})) << "half the alpha";
    // Going over the same ground adds no coverage, so every repeat must report no change, not
    // merely the same final alpha.
    for (Vector2 p : {Vector2{4, 4.25f}, Vector2{28, 4.25f}, Vector2{16, 4.25f}})
        EXPECT_FALSE(stroke.LineTo(PixelsOf(*t), p).changed())
            << "passing again within the stroke removes nothing more";
    EXPECT_EQ(t->GetPixel32(16, 4), (Color32{10, 20, 30, 100}));
    // The stroke's own total must equal what the texture has gathered since Filled.
    EXPECT_EQ(stroke.changed(), t->pendingChange());
}

TEST(PixelOpsTest, MaskedBlendShowsTheSourceThroughTheMaskAlpha) {
    auto dst = Filled(4, 4, BLUE);
    auto src = Filled(2, 2, RED);
    Texture2D mask(2, 2);
    mask.SetPixel32(0, 0, {0, 0, 0, 255});
    mask.SetPixel32(1, 0, {0, 0, 0, 128});
    mask.SetPixel32(0, 1, {0, 0, 0, 0});
    mask.SetPixel32(1, 1, {0, 0, 0, 64});
    // The offset places source pixel (0, 0) on destination (1, 1). The mask's alpha decides the
    // mix: 64 of 255 leaves 64 red and 191 blue.
    PaintResult r = BlendMasked(PixelsOf(*dst), PixelsOf(*src), PixelsOf(mask), {1, 1});
    EXPECT_EQ(dst->GetPixel32(1, 1), RED);
    EXPECT_EQ(dst->GetPixel32(2, 1), (Color32{128, 0, 127, 255}));
    EXPECT_EQ(dst->GetPixel32(1, 2), BLUE);
    EXPECT_EQ(dst->GetPixel32(2, 2), (Color32{64, 0, 191, 255}));
    EXPECT_EQ(dst->GetPixel32(0, 0), BLUE);
    // The pixel under zero mask alpha is not counted, yet the rectangle still spans it because its
    // neighbours changed.
    EXPECT_EQ(r.pixels, 3);
    EXPECT_EQ(r.rect, (RectInt{1, 1, 2, 2}));
    EXPECT_EQ(dst->pendingChange(), (RectInt{1, 1, 2, 2}));

    // Source alpha, mask alpha and opacity multiply; a source hanging over the edge is cut.
    auto dst2 = Filled(2, 2, BLUE);
    auto halfRed = Filled(2, 2, {255, 0, 0, 128});
    auto full = Filled(2, 2, WHITE);
    PaintResult cut =
        BlendMasked(PixelsOf(*dst2), PixelsOf(*halfRed), PixelsOf(*full), {1, -1}, 0.5f);
    // At offset (1, -1) only source pixel (0, 1) lands inside, on destination (1, 0).
    EXPECT_EQ(cut.rect, (RectInt{1, 0, 1, 1}));
    // 128 / 255 for the source, 1 for the mask and 0.5 opacity make about 0.25, so red is 64.
    EXPECT_EQ(dst2->GetPixel32(1, 0), (Color32{64, 0, 191, 255}));

    test::LogCapture log;
    auto small = Filled(1, 1, WHITE);
    EXPECT_FALSE(BlendMasked(PixelsOf(*dst), PixelsOf(*src), PixelsOf(*small)).changed());
    EXPECT_TRUE(log.Contains("the mask must have the size of the source"));
}

// Four colours whose averages are whole numbers; rows count from the bottom.
constexpr Color32 TOP_LEFT{200, 0, 0, 255};
constexpr Color32 TOP_RIGHT{0, 100, 0, 255};
constexpr Color32 BOTTOM_LEFT{0, 0, 40, 255};
constexpr Color32 BOTTOM_RIGHT{120, 120, 120, 255};

// With an even size the four quadrants are equal, which the expected averages depend on.
std::unique_ptr<Texture2D> Quadrants(int size) {
    auto t = std::make_unique<Texture2D>(size, size);
    int h = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel32(
                x, y,
                y >= h ? (x < h ? TOP_LEFT : TOP_RIGHT) : (x < h ? BOTTOM_LEFT : BOTTOM_RIGHT));
    return t;
}

TEST(PixelOpsTest, AreaAveragingGivesExactAveragesOfKnownPatterns) {
    Texture2D checker(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.SetPixel32(x, y, (x + y) % 2 ? WHITE : Color32{0, 0, 0, 255});
    auto grey = ScaledCopy(checker, 4, 4, ScaleFilter::AreaAverage);
    ASSERT_TRUE(grey);
    // Each 2 x 2 block holds two white and two black pixels, an average of 127.5 that rounds up.
    for (Color32 c : grey->GetPixels32()) ASSERT_EQ(c, (Color32{128, 128, 128, 255}));

    auto quad = Quadrants(8);
    auto half = ScaledCopy(*quad, 2, 2, ScaleFilter::AreaAverage);
    EXPECT_EQ(half->GetPixel32(0, 1), TOP_LEFT);
    EXPECT_EQ(half->GetPixel32(1, 1), TOP_RIGHT);
    EXPECT_EQ(half->GetPixel32(0, 0), BOTTOM_LEFT);
    EXPECT_EQ(half->GetPixel32(1, 0), BOTTOM_RIGHT);
    // Thirds do not divide 8: the middle pixel takes a quarter of each quadrant, the bottom
    // middle one half of each bottom quadrant.
    auto third = ScaledCopy(*quad, 3, 3, ScaleFilter::AreaAverage);
    // The middle pixel spans 2.67 to 5.33, split evenly at 4. Red is (200 + 0 + 0 + 120) / 4 = 80;
    // the bottom middle one has (0 + 120) / 2 = 60.
    EXPECT_EQ(third->GetPixel32(1, 1), (Color32{80, 55, 40, 255}));
    EXPECT_EQ(third->GetPixel32(1, 0), (Color32{60, 60, 80, 255}));
    EXPECT_EQ(third->GetPixel32(0, 0), BOTTOM_LEFT);
    EXPECT_EQ(quad->GetPixel32(0, 0), BOTTOM_LEFT) << "the source stays";
    EXPECT_EQ(quad->width(), 8);
}

TEST(PixelOpsTest, BilinearSamplesBetweenSourceCentres) {
    auto quad = Quadrants(8);
    auto half = ScaledCopy(*quad, 4, 4, ScaleFilter::Bilinear);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->GetPixel32(0, 3), TOP_LEFT);
    // Target pixel 1 samples at 1.5 * 2 - 0.5 = 2.5, between source columns 2 and 3, both in the
    // left half, so no colours mix.
    EXPECT_EQ(half->GetPixel32(1, 3), TOP_LEFT);
    EXPECT_EQ(half->GetPixel32(2, 0), BOTTOM_RIGHT);
    EXPECT_EQ(half->GetPixel32(0, 0), BOTTOM_LEFT);
    Texture2D ramp(4, 1);
    for (int x = 0; x < 4; ++x) ramp.SetPixel32(x, 0, {static_cast<uint8_t>(x * 80), 0, 0, 255});
    auto two = ScaledCopy(ramp, 2, 1, ScaleFilter::Bilinear);
    EXPECT_EQ(two->GetPixel32(0, 0).r, 40) << "halfway between pixels 0 and 1";
    // The second sample falls at 2.5, between 160 and 240.
    EXPECT_EQ(two->GetPixel32(1, 0).r, 200);
}

TEST(PixelOpsTest, ScalingWeighsColoursByAlphaAndSlicesGiveTheSamePixels) {
    for (ScaleFilter f : {ScaleFilter::AreaAverage, ScaleFilter::Bilinear}) {
        Texture2D edge(2, 1);
        edge.SetPixel32(0, 0, RED);
        edge.SetPixel32(1, 0, {0, 0, 0, 0});
        auto one = ScaledCopy(edge, 1, 1, f);
        // The clear pixel has weight 0, so it halves the alpha but does not pull the red towards
        // black.
        EXPECT_EQ(one->GetPixel32(0, 0), (Color32{255, 0, 0, 128})) << "no dark fringe";
        auto clear = Filled(2, 2, {40, 80, 120, 0});
        // With every weight at zero there is nothing to divide by, and the plain colours are kept.
        EXPECT_EQ(ScaledCopy(*clear, 1, 1, f)->GetPixel32(0, 0), (Color32{40, 80, 120, 0}));
    }
    Texture2D noisy(37, 23);
    // A fixed seed and unsigned arithmetic that wraps give the same noise on each run, so a
    // failure can be repeated.
    uint32_t s = 12345;
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            s = s * 1664525u + 1013904223u;
            noisy.SetPixel32(x, y,
                             {static_cast<uint8_t>(s >> 24), static_cast<uint8_t>(s >> 16),
                              static_cast<uint8_t>(s >> 8), static_cast<uint8_t>(s >> 4)});
        }
    for (ScaleFilter f : {ScaleFilter::AreaAverage, ScaleFilter::Bilinear}) {
        // Neither 11 nor 7 is a multiple of 3, so slices of equal size are impossible and a
        // mistake where two slices meet would show.
        auto single = ScaledCopy(noisy, 11, 7, f, 1);
        auto sliced = ScaledCopy(noisy, 11, 7, f, 3);
        EXPECT_EQ(single->GetPixels32(), sliced->GetPixels32());
    }
    auto rgb = Filled(4, 4, GREEN, TextureFormat::RGB24);
    auto small = ScaledCopy(*rgb, 2, 2, ScaleFilter::AreaAverage);
    EXPECT_EQ(small->format(), TextureFormat::RGB24);
    EXPECT_EQ(small->GetPixel32(1, 1), GREEN);

    test::LogCapture log;
    EXPECT_FALSE(ScaledCopy(*rgb, 0, 2, ScaleFilter::Bilinear));
    std::vector<uint8_t> buffer;
    // The buffer's view has four channels and the source three, so the call is refused; nothing is
    // converted.
    EXPECT_FALSE(ScalePixels(PixelsOf(*rgb), PixelsOf(buffer, 2, 2), ScaleFilter::AreaAverage));
    EXPECT_TRUE(log.Contains("same 3 or 4 channels"));
    rgb->Apply(true);
    rgb->UploadDone();
    // After Apply(true) and UploadDone the texture can no longer serve as a source, and the result
    // is null.
    EXPECT_FALSE(ScaledCopy(*rgb, 2, 2, ScaleFilter::Bilinear));
}

TEST(PixelOpsTest, TheTextureUploadsTheUnionOfWhatChanged) {
    auto t = Filled(64, 48, CLEAR);
    // Marks the current version as uploaded, so that dirty afterwards holds only the two shapes
    // painted below.
    t->gpuSlot().Uploaded(t->version());
    PaintResult a = FillDisc(PixelsOf(*t), {10.5f, 10.5f}, 2.f, WHITE);
    PaintResult b = FillCapsule(PixelsOf(*t), {30.f, 40.f}, {50.f, 38.f}, 1.f, WHITE);
    EXPECT_EQ(a.rect, (RectInt{8, 8, 5, 5}));
    t->Apply();
    EXPECT_EQ(t->gpuSlot().dirty, UnionRect(a.rect, b.rect));
    // A plain buffer has no texture to mark.
    std::vector<uint8_t> buffer;
    PixelView v = PixelsOf(buffer, 8, 8);
    // PixelsOf sizes the empty vector itself, at four bytes per pixel.
    EXPECT_EQ(buffer.size(), 8u * 8u * 4u);
    // The centre is a corner shared by four pixels, each 0.71 away. The next centres out are at
    // least 1.58 away, past 1 + 0.5, so the area is 2 x 2.
    EXPECT_EQ(FillDisc(v, {4.f, 4.f}, 1.f, WHITE).rect, (RectInt{3, 3, 2, 2}));
}

}  // namespace
}  // namespace zv
