#include "platform/backend/sw_triangles.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

// SDL interpolates with products of twice the fixed-point area (coordinates doubled, so up
// to 8 x the box's pixels) and a texel coordinate or colour channel, summed over two
// vertices, in an int. Half of INT_MAX keeps a margin for rounding and the third term.
constexpr double SAFE_PRODUCT = 1073741823.0 / 2.0;
constexpr int MAX_DEPTH = 12;

uint8_t Mid(uint8_t a, uint8_t b) {
    return static_cast<uint8_t>((a + b + 1) / 2);
}

SwVertex Mid(const SwVertex& p, const SwVertex& q) {
    return {(p.x + q.x) * 0.5f, (p.y + q.y) * 0.5f, Mid(p.r, q.r),      Mid(p.g, q.g),
            Mid(p.b, q.b),      Mid(p.a, q.a),      (p.u + q.u) * 0.5f, (p.v + q.v) * 0.5f};
}

struct Splitter {
    double factor;  // texel or colour range the rasteriser multiplies areas by
    float width, height;
    std::vector<SwVertex>& out;

    void Add(const SwVertex& a, const SwVertex& b, const SwVertex& c, int depth) {
        for (const SwVertex* p : {&a, &b, &c})
            if (!std::isfinite(p->x) || !std::isfinite(p->y)) return;
        float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
        float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
        if (x1 < 0.f || y1 < 0.f || x0 > width || y0 > height) return;
        double box = (static_cast<double>(x1 - x0) + 1.0) * (static_cast<double>(y1 - y0) + 1.0);
        if (depth >= MAX_DEPTH || box * 8.0 * factor < SAFE_PRODUCT) {
            out.push_back(a);
            out.push_back(b);
            out.push_back(c);
            return;
        }
        // Four halves-of-edges triangles, the same winding as the original.
        SwVertex ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
        Add(a, ab, ca, depth + 1);
        Add(ab, b, bc, depth + 1);
        Add(ca, bc, c, depth + 1);
        Add(ab, bc, ca, depth + 1);
    }
};

}  // namespace

bool SplitForSoftware(const SwVertex* vertices, const uint32_t* indices, int indexCount,
                      int textureSize, int width, int height, std::vector<SwVertex>& out) {
    out.clear();
    Splitter s{static_cast<double>(std::max(textureSize, 256)), static_cast<float>(width),
               static_cast<float>(height), out};
    for (int i = 0; i + 2 < indexCount; i += 3)
        s.Add(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], 0);
    return !out.empty();
}

bool MatchRect(const SwVertex* vertices, const uint32_t* six, SwRect& out) {
    const SwVertex& first = vertices[six[0]];
    float x0 = first.x, x1 = first.x, y0 = first.y, y1 = first.y;
    for (int i = 1; i < 6; ++i) {
        const SwVertex& p = vertices[six[i]];
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    if (!(x1 > x0 && y1 > y0)) return false;
    // Every vertex on a corner, with the corner's texture coordinate and the one colour.
    bool seen[2][2] = {};
    bool uvSet[2][2] = {};
    float cu[2] = {}, cv[2] = {};
    for (int i = 0; i < 6; ++i) {
        const SwVertex& p = vertices[six[i]];
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
        if (p.r != first.r || p.g != first.g || p.b != first.b || p.a != first.a) return false;
        int cx = p.x == x1, cy = p.y == y1;
        seen[cx][cy] = true;
        // u may depend on x only and v on y only, or the mapping is not a plain copy.
        if (uvSet[0][cx] && cu[cx] != p.u) return false;
        if (uvSet[1][cy] && cv[cy] != p.v) return false;
        uvSet[0][cx] = uvSet[1][cy] = true;
        cu[cx] = p.u;
        cv[cy] = p.v;
    }
    if (!(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1])) return false;
    // Two triangles on three corners each cover the rectangle only when each has area half of
    // it (a triangle on three corners of a rectangle always does) and they differ in a corner.
    auto corners = [&](int t) {
        int mask = 0;
        for (int i = 0; i < 3; ++i) {
            const SwVertex& p = vertices[six[t * 3 + i]];
            mask |= 1 << ((p.x == x1) * 2 + (p.y == y1));
        }
        return mask;
    };
    int a = corners(0), b = corners(1);
    auto three = [](int m) { return m == 0b0111 || m == 0b1011 || m == 0b1101 || m == 0b1110; };
    if (!three(a) || !three(b) || (a | b) != 0b1111) return false;
    out = {x0,    y0,    x1 - x0, y1 - y0, cu[0],   cv[0],
           cu[1], cv[1], first.r, first.g, first.b, first.a};
    return true;
}

}  // namespace zv
