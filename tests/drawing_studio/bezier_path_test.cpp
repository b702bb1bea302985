/*
 * Checks the smoothing of a drawn stroke in two forms: BezierPath works on a whole list of points,
 * IncrementalBezier takes them one at a time. Smooth runs the first form and serves as the
 * reference that the second must equal exactly after every added point. Fixed cases cover the
 * control points, very short strokes, and the difference between straight and bent pieces.
 */
#include "drawing_studio/bezier_path.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/random.h"

namespace zorvani {
namespace {

using zv::Vector3;

// Starts from a new path on each call, so nothing carries over between strokes. IncrementalBezier
// is given no factor by the tests, so its own smoothing has to agree with the 0.3 used here.
std::vector<Vector3> Smooth(const std::vector<Vector3>& points) {
    BezierPath path;
    path.Interpolate(points, 0.3f);
    return path.GetDrawingPoints2();
}

TEST(BezierPathTest, ControlPointsFollowTheCatmullConstruction) {
    std::vector<Vector3> p = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    BezierPath path;
    path.Interpolate(p, 0.3f);
    // Three points plus two handles for each of the two curves make 3 + 4 = 7; the points
    // themselves sit at 0, 3 and 6.
    ASSERT_EQ(path.controlPoints().size(), 7u);  // 3n - 2
    EXPECT_EQ(path.curveCount(), 2);
    const auto& c = path.controlPoints();
    EXPECT_EQ(c[0], p[0]);
    EXPECT_NEAR(c[1].x, 0.3f, 1e-6f);
    // The middle point's tangent runs from p0 to p2, scaled by each side's length.
    float s = 0.3f / std::sqrt(2.f);
    // Both sides have length 1 and p2 - p0 is (1, 1), so s is about 0.212. The handles are (0.788,
    // -0.212) and (1.212, 0.212), in line with p1, which keeps the curve free of a corner there.
    EXPECT_NEAR(c[2].x, 1.f - s, 1e-6f);
    EXPECT_NEAR(c[2].y, -s, 1e-6f);
    EXPECT_EQ(c[3], p[1]);
    EXPECT_NEAR(c[4].x, 1.f + s, 1e-6f);
    EXPECT_NEAR(c[4].y, s, 1e-6f);
    // The last handle lies on the straight side, 0.3 of its length before the end: 1 - 0.3 = 0.7.
    EXPECT_NEAR(c[5].y, 0.7f, 1e-6f);
    EXPECT_EQ(c[6], p[2]);
}

struct ShortStroke {
    const char* name;
    std::vector<Vector3> points;
    std::size_t expected;
};

TEST(BezierPathTest, ShortStrokes) {
    const ShortStroke cases[] = {
        {"one point gives nothing", {{1, 1, 0}}, 0},
        {"two points closer than 0.1 keep their ends", {{0, 0, 0}, {0.05f, 0, 0}}, 2},
        {"two points 0.1 or more apart get their midpoint", {{0, 0, 0}, {0.5f, 0, 0}}, 3},
        {"two coincident points", {{2, 2, 0}, {2, 2, 0}}, 2},
    };
    for (const ShortStroke& c : cases) {
        std::vector<Vector3> out = Smooth(c.points);
        EXPECT_EQ(out.size(), c.expected) << c.name;
        if (c.expected == 3) {
            EXPECT_NEAR(out[1].x, 0.25f, 1e-6f) << c.name;
        }
    }
}

TEST(BezierPathTest, StraightPiecesSplitOnceAndBendsUntilNearlyStraight) {
    // Three points in a line: each curve is split at its middle only.
    std::vector<Vector3> straight = Smooth({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    ASSERT_EQ(straight.size(), 5u);
    for (std::size_t i = 0; i < straight.size(); ++i) EXPECT_NEAR(straight[i].y, 0.f, 1e-6f);
    // A right angle of the same length needs many more points.
    std::vector<Vector3> bend = Smooth({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    EXPECT_GT(bend.size(), 10u);
    EXPECT_EQ(bend.front(), (Vector3{0, 0, 0}));
    EXPECT_EQ(bend.back(), (Vector3{1, 1, 0}));
}

TEST(IncrementalBezierTest, MatchesTheFullSmoothingPointForPointOnRandomStrokes) {
    // The fixed seed repeats the same strokes on each run, so a failure can be found again from
    // the numbers in its message.
    zv::Random::InitState(77);
    for (int stroke = 0; stroke < 40; ++stroke) {
        IncrementalBezier smooth;
        std::vector<Vector3> points;
        Vector3 p{zv::Random::Range(-5.f, 5.f), zv::Random::Range(-3.f, 3.f), 0.f};
        int n = zv::Random::Range(1, 120);
        for (int i = 0; i < n; ++i) {
            // Wandering steps from tiny to long, with the odd repeated point.
            if (zv::Random::value() > 0.05f)
                p = p + Vector3{zv::Random::Range(-0.6f, 0.6f), zv::Random::Range(-0.6f, 0.6f), 0};
            points.push_back(p);
            smooth.Add(p);
            std::vector<Vector3> expected = Smooth(points);
            // Sizes are compared first, because the loop below indexes both lists up to
            // expected.size().
            ASSERT_EQ(smooth.drawingPoints().size(), expected.size())
                << "stroke " << stroke << " point " << i;
            for (std::size_t k = 0; k < expected.size(); ++k)
                ASSERT_EQ(smooth.drawingPoints()[k], expected[k])
                    << "stroke " << stroke << " point " << i << " index " << k;
        }
    }
}

TEST(IncrementalBezierTest, ClearStartsAnewStroke) {
    IncrementalBezier smooth;
    smooth.Add({0, 0, 0});
    smooth.Add({1, 0, 0});
    smooth.Clear();
    smooth.Add({5, 5, 0});
    // A single point gives nothing; one left over from before Clear would already make a longer
    // stroke.
    EXPECT_TRUE(smooth.drawingPoints().empty());
    smooth.Add({5, 6, 0});
    EXPECT_EQ(smooth.drawingPoints(), Smooth({{5, 5, 0}, {5, 6, 0}}));
}

}  // namespace
}  // namespace zorvani
