#include "platform/backend/sw_triangles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zv {
namespace {

// Twice the signed area, to check that pieces cover the original exactly and keep winding.
double Area2(const SwVertex& a, const SwVertex& b, const SwVertex& c) {
    return static_cast<double>(b.x - a.x) * (c.y - a.y) -
           static_cast<double>(c.x - a.x) * (b.y - a.y);
}

struct Quad {
    SwVertex v[4];
    uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    Quad(float x0, float y0, float x1, float y1) {
        v[0] = {x0, y1, 255, 255, 255, 255, 0, 0};
        v[1] = {x0, y0, 255, 255, 255, 255, 0, 1};
        v[2] = {x1, y0, 255, 255, 255, 255, 1, 1};
        v[3] = {x1, y1, 255, 255, 255, 255, 1, 0};
    }
};

TEST(SwTriangles, SmallTrianglesPassThroughUnchanged) {
    Quad q(10, 10, 50, 40);
    std::vector<SwVertex> out;
    ASSERT_TRUE(SplitForSoftware(q.v, q.idx, 6, 64, 1280, 720, out));
    ASSERT_EQ(out.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(out[i].x, q.v[q.idx[i]].x);
        EXPECT_EQ(out[i].u, q.v[q.idx[i]].u);
    }
}

// The games menu's background strip: full-screen pieces of a 7680x1440 picture crashed SDL's
// rasteriser. They come back cut small, with the same texture mapping and winding.
TEST(SwTriangles, LargeTexturedTrianglesAreCutWithTheSameMapping) {
    Quad q(0, 0, 3840, 720);
    std::vector<SwVertex> out;
    ASSERT_TRUE(SplitForSoftware(q.v, q.idx, 6, 7680, 1280, 720, out));
    ASSERT_GT(out.size(), 6u);
    ASSERT_EQ(out.size() % 3, 0u);
    double covered = 0;
    for (std::size_t i = 0; i < out.size(); i += 3) {
        const SwVertex &a = out[i], &b = out[i + 1], &c = out[i + 2];
        float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
        EXPECT_LT((x1 - x0 + 1.0) * (y1 - y0 + 1.0) * 8.0 * 7680.0, 1073741823.0 / 2.0);
        EXPECT_LE(x0, 1280.f);           // pieces right of the screen are dropped
        EXPECT_GT(Area2(a, b, c), 0.0);  // the winding of the quad's triangles
        covered += std::fabs(Area2(a, b, c)) / 2.0;
        for (const SwVertex* p : {&a, &b, &c}) {
            EXPECT_NEAR(p->u, p->x / 3840.f, 1e-5f);
            EXPECT_NEAR(p->v, 1.f - p->y / 720.f, 1e-5f);
        }
    }
    // At least the visible part of the quad is covered, and never more than the quad.
    EXPECT_GE(covered, 1280.0 * 720.0);
    EXPECT_LE(covered, 3840.0 * 720.0);
}

TEST(SwTriangles, NothingLeftOffScreenOrWithBadCoordinates) {
    struct Case {
        float x0, y0, x1, y1;
    };
    for (Case c : {Case{-3840, 0, -1, 720}, Case{0, 800, 100, 900}, Case{NAN, 0, 10, 10}}) {
        Quad q(c.x0, c.y0, c.x1, c.y1);
        std::vector<SwVertex> out;
        EXPECT_FALSE(SplitForSoftware(q.v, q.idx, 6, 7680, 1280, 720, out)) << c.x0 << "," << c.y0;
        EXPECT_TRUE(out.empty());
    }
}

TEST(SwTriangles, PlainRectanglesAreFoundAndAnythingElseIsNot) {
    struct Case {
        const char* what;
        uint32_t idx[6];
        bool flipU;
        float turn;     // moves one corner: no longer a rectangle
        bool uvAlongY;  // u follows y: a quarter turn of the picture
        bool twoColours;
        bool found;
    };
    const Case cases[] = {
        {"two triangles, one diagonal", {0, 1, 2, 0, 2, 3}, false, 0.f, false, false, true},
        {"the other diagonal", {0, 1, 3, 1, 2, 3}, false, 0.f, false, false, true},
        {"mirrored picture", {0, 1, 2, 0, 2, 3}, true, 0.f, false, false, true},
        {"one triangle twice", {0, 1, 2, 0, 1, 2}, false, 0.f, false, false, false},
        {"a corner moved", {0, 1, 2, 0, 2, 3}, false, 3.f, false, false, false},
        {"picture turned", {0, 1, 2, 0, 2, 3}, false, 0.f, true, false, false},
        {"colour gradient", {0, 1, 2, 0, 2, 3}, false, 0.f, false, true, false},
    };
    for (const Case& c : cases) {
        Quad q(10, 20, 50, 40);
        if (c.flipU)
            for (SwVertex& v : q.v) v.u = 1.f - v.u;
        q.v[2].x += c.turn;
        if (c.uvAlongY) std::swap(q.v[0].u, q.v[2].u);
        if (c.twoColours) q.v[3].r = 10;
        SwRect r{};
        ASSERT_EQ(MatchRect(q.v, c.idx, r), c.found) << c.what;
        if (!c.found) continue;
        EXPECT_EQ(r.x, 10.f) << c.what;
        EXPECT_EQ(r.y, 20.f) << c.what;
        EXPECT_EQ(r.w, 40.f) << c.what;
        EXPECT_EQ(r.h, 20.f) << c.what;
        EXPECT_EQ(r.u0, c.flipU ? 1.f : 0.f) << c.what;
        EXPECT_EQ(r.u1, c.flipU ? 0.f : 1.f) << c.what;
        EXPECT_EQ(r.v0, 1.f) << "v at the top edge (y = 20) " << c.what;
        EXPECT_EQ(r.v1, 0.f) << c.what;
    }
}

}  // namespace
}  // namespace zv
