// The repaint planner on hand-made draw lists: what it repaints after each kind of change,
// what opaque quads hide, and which draws lose their blending.
#include "platform/render/frame_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/render/texture.h"

namespace zv {
namespace {

constexpr int W = 200;
constexpr int H = 100;

struct Quad {
    const Texture2D* texture = nullptr;
    RectInt at;
    uint8_t alpha = 255;
    BlendMode blend = BlendMode::Alpha;
};

class FrameCacheTest : public ::testing::Test {
  protected:
    // Textures are told apart by address here; the backend gives real identities.
    FrameCache::TextureQuery Query() {
        return [this](const Texture2D& t) {
            return TextureFacts{reinterpret_cast<uintptr_t>(&t), opaque.count(&t) > 0};
        };
    }

    static void Add(DrawList& list, const Quad& q) {
        auto x0 = static_cast<float>(q.at.x), y0 = static_cast<float>(q.at.y);
        auto x1 = static_cast<float>(q.at.x + q.at.width),
             y1 = static_cast<float>(q.at.y + q.at.height);
        const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        list.AddQuad(q.texture, q.blend, corners, {0, 0, 1, 1}, Color32{200, 100, 50, q.alpha});
    }

    const DrawList& Plan(std::initializer_list<Quad> quads, int width = W, int height = H) {
        frame.Clear();
        for (const Quad& q : quads) Add(frame, q);
        cache.Plan(frame, width, height, Query(), out);
        return out;
    }

    // The union of the repainted rectangles covers `r`.
    bool Repaints(RectInt r) const {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) {
                bool hit = false;
                for (RectInt p : cache.repainted())
                    hit = hit || (x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height);
                if (!hit) return false;
            }
        return true;
    }
    int64_t RepaintedArea() const {
        int64_t a = 0;
        for (RectInt p : cache.repainted()) a += int64_t{p.width} * p.height;
        return a;
    }
    bool Draws(const Texture2D* t) const {
        for (const DrawCommand& c : out.commands())
            if (c.texture == t && c.indexCount > 0) return true;
        return false;
    }
    BlendMode BlendOf(const Texture2D* t) const {
        for (const DrawCommand& c : out.commands())
            if (c.texture == t) return c.blend;
        ADD_FAILURE() << "texture not drawn";
        return BlendMode::Alpha;
    }

    Texture2D a{4, 4}, b{4, 4}, photo{4, 4, TextureFormat::RGB24};
    std::set<const Texture2D*> opaque{&photo};
    FrameCache cache;
    DrawList frame, out;
};

TEST_F(FrameCacheTest, FirstFrameRepaintsAllAndAnUnchangedOneNothing) {
    Plan({{&a, {10, 10, 20, 20}}, {&b, {50, 10, 20, 20}}});
    EXPECT_TRUE(cache.repaintedAll());
    EXPECT_TRUE(Draws(&a) && Draws(&b));
    Plan({{&a, {10, 10, 20, 20}}, {&b, {50, 10, 20, 20}}});
    EXPECT_FALSE(cache.repaintedAll());
    EXPECT_TRUE(cache.repainted().empty());
    EXPECT_TRUE(out.commands().empty());
}

// Each change repaints where the draw was and where it is, and not the far-away quad.
TEST_F(FrameCacheTest, AChangedDrawRepaintsItsOldAndNewPlace) {
    struct Case {
        const char* what;
        Quad before, after;
    };
    const Case cases[] = {
        {"moved", {&a, {10, 10, 20, 20}}, {&a, {16, 40, 20, 20}}},
        {"shrunk", {&a, {10, 10, 20, 20}}, {&a, {12, 12, 5, 5}}},
        {"faded", {&a, {10, 10, 20, 20}}, {&a, {10, 10, 20, 20}, 128}},
        {"other texture", {&a, {10, 10, 20, 20}}, {&photo, {10, 10, 20, 20}}},
        {"other blend", {&a, {10, 10, 20, 20}}, {&a, {10, 10, 20, 20}, 255, BlendMode::Additive}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameCache fresh;
        std::swap(cache, fresh);
        const Quad still{&b, {150, 50, 30, 30}};
        Plan({c.before, still});
        Plan({c.after, still});
        ASSERT_FALSE(cache.repaintedAll());
        EXPECT_TRUE(Repaints(c.before.at));
        EXPECT_TRUE(Repaints(c.after.at));
        EXPECT_FALSE(Repaints({155, 55, 20, 20}));
        // The repaint draws what overlaps it, clipped to it, over a cleared area.
        EXPECT_TRUE(Draws(c.after.texture));
        EXPECT_FALSE(Draws(&b));
        for (const DrawCommand& cmd : out.commands()) EXPECT_TRUE(cmd.clipped);
    }
}

TEST_F(FrameCacheTest, AppearingAndVanishingDrawsRepaintTheirPlace) {
    Plan({{&a, {10, 10, 20, 20}}});
    Plan({{&a, {10, 10, 20, 20}}, {&b, {100, 50, 10, 10}}});
    EXPECT_TRUE(Repaints({100, 50, 10, 10}));
    EXPECT_FALSE(Repaints({10, 10, 20, 20}));
    Plan({{&b, {100, 50, 10, 10}}});
    EXPECT_TRUE(Repaints({10, 10, 20, 20}));
    EXPECT_FALSE(Repaints({100, 50, 10, 10}));
}

TEST_F(FrameCacheTest, NewTextureContentsRepaintTheDrawsShowingThem) {
    Plan({{&a, {10, 10, 20, 20}}, {&b, {100, 10, 20, 20}}});
    a.SetPixel32(0, 0, {1, 2, 3, 255});
    a.Apply();
    Plan({{&a, {10, 10, 20, 20}}, {&b, {100, 10, 20, 20}}});
    EXPECT_TRUE(Repaints({10, 10, 20, 20}));
    EXPECT_FALSE(Repaints({100, 10, 20, 20}));
}

TEST_F(FrameCacheTest, APictureThatRepaintsChangesOnlyRepaintsTheChangedTexels) {
    // 100 x 50 texels over 200 x 100 pixels: two pixels per texel.
    Texture2D big(100, 50);
    big.repaintChangesOnly = true;
    Plan({{&big, {0, 0, 200, 100}}, {&b, {150, 60, 20, 20}}});
    big.MarkChanged({40, 10, 10, 10});
    big.Apply();
    Plan({{&big, {0, 0, 200, 100}}, {&b, {150, 60, 20, 20}}});
    // Rows count from the bottom in texels, from the bottom on the screen as well.
    EXPECT_TRUE(Repaints({80, 20, 20, 20}));
    EXPECT_LE(RepaintedArea(), 32 * 32) << "the changed spot and its filter margin only";
    EXPECT_FALSE(Repaints({150, 60, 20, 20}));
    EXPECT_TRUE(Draws(&big));

    // Two Applies between frames repaint both spots (and what lies between, as one rectangle);
    // a change of size everything the picture covers.
    big.MarkChanged({0, 0, 2, 2});
    big.Apply();
    big.MarkChanged({90, 40, 5, 5});
    big.Apply();
    Plan({{&big, {0, 0, 200, 100}}, {&b, {150, 60, 20, 20}}});
    EXPECT_TRUE(Repaints({0, 0, 4, 4}));
    EXPECT_TRUE(Repaints({180, 80, 10, 10}));
    big.Resize(100, 50);
    Plan({{&big, {0, 0, 200, 100}}, {&b, {150, 60, 20, 20}}});
    EXPECT_TRUE(cache.repaintedAll() || Repaints({0, 0, 200, 100}));
}

TEST(TextureChangesTest, ChangesAreKnownOnlyForAppliesTheTextureRemembers) {
    Texture2D t(64, 64);
    RectInt area;
    EXPECT_FALSE(t.ChangesSince(t.version(), area)) << "only when asked for";
    t.repaintChangesOnly = true;
    const uint64_t start = t.version();
    EXPECT_TRUE(t.ChangesSince(start, area));
    EXPECT_TRUE(IsEmpty(area));
    t.MarkChanged({1, 2, 3, 4});
    t.Apply();
    t.MarkChanged({10, 10, 2, 2});
    t.Apply();
    ASSERT_TRUE(t.ChangesSince(start, area));
    EXPECT_EQ(area, (RectInt{1, 2, 11, 10}));
    for (int i = 0; i < 20; ++i) {
        t.MarkChanged({0, 0, 1, 1});
        t.Apply();
    }
    EXPECT_FALSE(t.ChangesSince(start, area)) << "too long ago";
    const uint64_t now = t.version();
    t.Resize(32, 32);
    EXPECT_FALSE(t.ChangesSince(now, area));
}

TEST_F(FrameCacheTest, SwappedDrawOrderRepaintsWhereTheyOverlap) {
    Plan({{&a, {10, 10, 30, 30}}, {&b, {20, 20, 30, 30}}});
    Plan({{&b, {20, 20, 30, 30}}, {&a, {10, 10, 30, 30}}});
    EXPECT_TRUE(Repaints({20, 20, 20, 20}));
}

TEST_F(FrameCacheTest, ALargeChangeOrANewSizeRepaintsEverything) {
    Plan({{&a, {0, 0, 20, 20}}});
    Plan({{&a, {0, 0, 190, 90}}});
    EXPECT_TRUE(cache.repaintedAll());
    Plan({{&a, {0, 0, 190, 90}}}, W + 10, H);
    EXPECT_TRUE(cache.repaintedAll());
    cache.Reset();
    Plan({{&a, {0, 0, 190, 90}}}, W + 10, H);
    EXPECT_TRUE(cache.repaintedAll());
}

TEST_F(FrameCacheTest, ManySmallChangesRepaintFewRectangles) {
    std::vector<Quad> before, after;
    for (int i = 0; i < 40; ++i) {
        before.push_back({&a, {(i % 10) * 20, (i / 10) * 25, 3, 3}});
        after.push_back({&a, {(i % 10) * 20 + 1, (i / 10) * 25, 3, 3}});
    }
    frame.Clear();
    for (const Quad& q : before) Add(frame, q);
    cache.Plan(frame, W, H, Query(), out);
    frame.Clear();
    for (const Quad& q : after) Add(frame, q);
    cache.Plan(frame, W, H, Query(), out);
    EXPECT_LE(cache.repainted().size(), FrameCache::MAX_RECTS);
    for (const Quad& q : after) EXPECT_TRUE(Repaints(q.at));
}

TEST_F(FrameCacheTest, DrawsUnderALaterOpaqueQuadAreLeftOut) {
    const RectInt screen{0, 0, W, H};
    Plan({{&a, {10, 10, 20, 20}}, {&photo, screen}, {&b, {50, 50, 10, 10}}});
    EXPECT_FALSE(Draws(&a));
    EXPECT_TRUE(Draws(&photo) && Draws(&b));
    EXPECT_EQ(cache.culled(), 1u);
    EXPECT_FALSE(Draws(nullptr)) << "no clear under a full-screen opaque picture";

    // Not hidden: the cover is see-through, turned, or leaves part of the draw out.
    auto firstFrame = [&](std::initializer_list<Quad> quads) {
        cache.Reset();
        Plan(quads);
    };
    firstFrame({{&a, {10, 10, 20, 20}}, {&photo, screen, 254}});
    EXPECT_TRUE(Draws(&a));
    firstFrame({{&a, {10, 10, 20, 20}}, {&b, screen}});
    EXPECT_TRUE(Draws(&a));
    firstFrame({{&a, {10, 10, 20, 20}}, {&photo, {15, 0, 100, 100}}});
    EXPECT_TRUE(Draws(&a));
    frame.Clear();
    Add(frame, {&a, {10, 10, 20, 20}});
    const Vector2 turned[4] = {{100, -100}, {-100, 50}, {100, 200}, {300, 50}};
    frame.AddQuad(&photo, BlendMode::Alpha, turned, {0, 0, 1, 1}, Color32{});
    cache.Reset();
    cache.Plan(frame, W, H, Query(), out);
    EXPECT_TRUE(Draws(&a));
}

// A fading veil over most of a still picture: after a few frames the picture is kept in the
// base layer and each frame copies it instead of drawing what it is made of; a change to it
// drops the layer.
TEST_F(FrameCacheTest, StillDrawsAtTheBottomAreKeptInTheBaseLayer) {
    const RectInt screen{0, 0, W, H};
    auto frameWithVeil = [&](uint8_t veil, RectInt picture) {
        return Plan(
            {{&photo, picture}, {&a, {20, 20, 40, 40}}, {nullptr, {0, 0, W, H - 10}, veil}});
    };
    bool rebuilt = false;
    for (uint8_t veil = 10; veil < 60; veil += 10) {
        frameWithVeil(veil, screen);
        rebuilt = rebuilt || cache.baseRebuild();
    }
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(cache.baseDraws(), 2u);
    ASSERT_TRUE(cache.base());
    EXPECT_EQ(cache.base()->width(), W);
    frameWithVeil(70, screen);
    EXPECT_FALSE(cache.baseRebuild()) << "kept while the bottom holds still";
    EXPECT_TRUE(Draws(cache.base()->texture().get()));
    EXPECT_FALSE(Draws(&photo));
    EXPECT_FALSE(Draws(&a));
    frameWithVeil(80, {0, 0, W, H - 1});
    EXPECT_EQ(cache.baseDraws(), 0u);
    EXPECT_TRUE(Draws(&photo) && Draws(&a));
}

// Two cards bobbing side by side, a few pixels apart: each is repainted on its own, not with
// the strip of background between them.
TEST_F(FrameCacheTest, SeparateMovingDrawsRepaintApart) {
    const RectInt screen{0, 0, W, H};
    for (int y : {2, 4, 6})
        Plan({{&photo, screen}, {&a, {10, y, 30, 80}}, {&b, {56, 8 - y, 30, 80}}});
    EXPECT_EQ(cache.repainted().size(), 2u);
    EXPECT_TRUE(Repaints({10, 6, 30, 80}) && Repaints({56, 2, 30, 80}));
    EXPECT_FALSE(Repaints({42, 40, 12, 6})) << "the gap between them is left alone";
}

// A card that pauses for a few frames at the top of its swing is not folded into the base
// layer: that would redraw the whole layer now and drop it again when the card moves on.
TEST_F(FrameCacheTest, ADrawPausingBrieflyKeepsTheBaseLayer) {
    const RectInt screen{0, 0, W, H};
    auto frameAt = [&](int y) { return Plan({{&photo, screen}, {&a, {20, y, 40, 40}}}); };
    for (int y = 0; y < 5; ++y) frameAt(y);
    ASSERT_EQ(cache.baseDraws(), 1u);
    for (int y : {5, 5, 5, 5, 4, 3, 2}) {
        frameAt(y);
        EXPECT_FALSE(cache.baseRebuild()) << "at " << y;
        EXPECT_EQ(cache.baseDraws(), 1u);
    }
    // Still for long enough, the card joins the layer after all.
    bool grown = false;
    for (int i = 0; i < 100 && !grown; ++i) {
        frameAt(2);
        Plan({{&photo, screen}, {&a, {20, 2, 40, 40}}, {&b, {100, i % 2, 10, 10}}});
        grown = cache.baseDraws() == 2u;
    }
    EXPECT_TRUE(grown);
}

// A fade over the whole screen leaves the kept frame: nothing under it is repainted while only
// the fade changes, a draw moving under it still repaints its place, and when it ends the kept
// frame is already right.
TEST_F(FrameCacheTest, AFullScreenVeilBecomesAnOverlay) {
    const RectInt screen{0, 0, W, H};
    Plan({{&photo, screen}, {&a, {20, 20, 40, 40}}, {nullptr, screen, 100}});
    ASSERT_TRUE(cache.overlay());
    EXPECT_TRUE(Draws(&photo) && Draws(&a));
    EXPECT_FALSE(Draws(nullptr)) << "the veil is not in the kept frame";
    Plan({{&photo, screen}, {&a, {20, 20, 40, 40}}, {nullptr, screen, 120}});
    EXPECT_TRUE(out.items().empty());
    ASSERT_TRUE(cache.overlay());
    ASSERT_EQ(cache.overlay()->vertices().size(), 4u);
    EXPECT_EQ(cache.overlay()->vertices()[0].color.a, 120);
    Plan({{&photo, screen}, {&a, {24, 20, 40, 40}}, {nullptr, screen, 140}});
    EXPECT_FALSE(cache.repaintedAll());
    EXPECT_TRUE(Repaints({20, 20, 44, 40}));
    EXPECT_FALSE(Draws(nullptr));
    Plan({{&photo, screen}, {&a, {24, 20, 40, 40}}});
    EXPECT_FALSE(cache.overlay());
    EXPECT_TRUE(out.items().empty());
    // At rest the fade is fully transparent and changes nothing at all.
    Plan({{&photo, screen}, {&a, {24, 20, 40, 40}}, {nullptr, screen, 0}});
    EXPECT_FALSE(cache.overlay());
    EXPECT_TRUE(out.items().empty());

    // Not a fade: short of the whole screen, textured, opaque, or not the last draw.
    const std::initializer_list<Quad> others[] = {
        {{&photo, screen}, {nullptr, {0, 0, W, H - 1}, 100}},
        {{&photo, screen}, {&b, screen, 100}},
        {{&photo, screen}, {nullptr, screen, 255}},
        {{&photo, screen}, {nullptr, screen, 100}, {&a, {20, 20, 4, 4}}},
    };
    for (const auto& quads : others) {
        cache.Reset();
        Plan(quads);
        EXPECT_FALSE(cache.overlay());
    }
}

TEST_F(FrameCacheTest, OpaquePicturesDrawWithoutBlending) {
    Plan({{&photo, {0, 0, 50, 50}}, {&a, {60, 0, 20, 20}}, {&photo, {100, 0, 50, 50}, 200}});
    ASSERT_EQ(out.commands().size(), 4u);  // the clear, then the three draws
    EXPECT_EQ(out.commands()[0].texture, nullptr);
    EXPECT_EQ(out.commands()[0].blend, BlendMode::Opaque);
    EXPECT_EQ(out.commands()[1].blend, BlendMode::Opaque);
    EXPECT_EQ(out.commands()[2].blend, BlendMode::Alpha) << "a texture with transparency";
    EXPECT_EQ(out.commands()[3].blend, BlendMode::Alpha) << "a faded opaque picture";
    Plan({{&photo, {0, 0, 50, 50}, 255, BlendMode::Additive}});
    EXPECT_EQ(BlendOf(&photo), BlendMode::Additive);
}

TEST_F(FrameCacheTest, ClippedDrawsStayInsideTheirClipAndTheRepaint) {
    frame.Clear();
    frame.PushClip({0, 0, 40, 40});
    Add(frame, {&a, {10, 10, 60, 60}});
    frame.PopClip();
    cache.Plan(frame, W, H, Query(), out);
    frame.Clear();
    frame.PushClip({0, 0, 40, 40});
    Add(frame, {&a, {12, 10, 60, 60}});
    frame.PopClip();
    cache.Plan(frame, W, H, Query(), out);
    ASSERT_EQ(cache.repainted().size(), 1u);
    RectInt r = cache.repainted()[0];
    EXPECT_LE(r.x + r.width, 40) << "nothing outside the clip changed";
    EXPECT_LE(r.y + r.height, 40);
    for (const DrawCommand& c : out.commands()) {
        EXPECT_TRUE(c.clipped);
        EXPECT_LE(c.clip.x + c.clip.width, 40);
    }
}

}  // namespace
}  // namespace zv
