/*
 * Turns recorded points into smooth cubic curves through them, then flattens each curve into a
 * polyline. PointControls places the handles around a point from its neighbours, and AppendCurve
 * splits a curve recursively where it bends. Both classes go through these two functions, which is
 * why their results agree. The incremental one also remembers where each curve starts in its
 * output, so it can cut off the tail and redo only that.
 */
#include "drawing_studio/bezier_path.h"

#include <cmath>

namespace zorvani {

using zv::Vector3;

namespace {

// Vectors of length 0.00001 or less have no direction.
Vector3 Normalise(Vector3 v) {
    float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector3{};
}

Vector3 CalculateBezierPoint(float t, Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) {
    float u = 1.f - t;
    float tt = t * t, uu = u * u;
    float uuu = uu * u, ttt = tt * t;
    Vector3 p = p0 * uuu;
    p = p + p1 * (3.f * uu * t);
    p = p + p2 * (3.f * u * tt);
    p = p + p3 * ttt;
    return p;
}

// Neighbouring curves share an end, so curve k starts at control 3k: curve 2 reads controls 6 to
// 9.
Vector3 CurvePoint(std::span<const Vector3> c, int k, float t) {
    auto i = static_cast<std::size_t>(k) * 3;
    return CalculateBezierPoint(t, c[i], c[i + 1], c[i + 2], c[i + 3]);
}

// Splits the piece [t0, t1] while it bends, inserting midpoints into `list`; returns how many.
int FindDrawingPoints(std::span<const Vector3> c, int k, float t0, float t1,
                      std::vector<Vector3>& list, std::size_t insertionIndex) {
    Vector3 left = CurvePoint(c, k, t0);
    Vector3 right = CurvePoint(c, k, t1);
    // Ends closer than 0.1 (0.01 squared) are not split further, which also stops the recursion.
    if ((left - right).sqrMagnitude() < BezierPath::MINIMUM_SQR_DISTANCE) return 0;
    float tm = (t0 + t1) / 2.f;
    Vector3 mid = CurvePoint(c, k, tm);
    Vector3 u = Normalise(left - mid);
    Vector3 v = Normalise(right - mid);
    // On a straight piece the two directions are opposite and their dot product is -1; above -0.99
    // the piece bends by more than about 8 degrees. The middle of the whole curve is split
    // regardless, since an S-shaped curve can have its midpoint right on the chord.
    if (Vector3::Dot(u, v) > BezierPath::DIVISION_THRESHOLD || std::fabs(tm - 0.5f) < 0.0001f) {
        int a = FindDrawingPoints(c, k, t0, tm, list, insertionIndex);
        // The left half has already put `a` points in front, so the midpoint goes after them. With
        // insertionIndex 1 and a = 2, the left points sit at 1 and 2, the midpoint at 3, and the
        // right half starts at 4.
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(insertionIndex) + a, mid);
        int b =
            FindDrawingPoints(c, k, tm, t1, list, insertionIndex + static_cast<std::size_t>(a) + 1);
        return a + 1 + b;
    }
    return 0;
}

}  // namespace

void BezierPath::PointControls(std::span<const Vector3> p, std::size_t i, float scale,
                               std::vector<Vector3>& controls) {
    std::size_t n = p.size();
    std::size_t first = i == 0 ? 0 : 3 * i - 1;
    if (i == 0) {
        controls[first] = p[0];
        controls[first + 1] = p[0] + (p[1] - p[0]) * scale;
    } else if (i == n - 1) {
        controls[first] = p[i] - (p[i] - p[i - 1]) * scale;
        controls[first + 1] = p[i];
    } else {
        // The handles lie along the line between the two neighbours, each scaled by the distance
        // to its own side. For x values 0, 1, 4 and scale 0.3 they land at 0.7 and 1.9. If the
        // neighbours coincide the tangent is zero and both handles fall on the point.
        Vector3 tangent = Normalise(p[i + 1] - p[i - 1]);
        controls[first] = p[i] - tangent * scale * (p[i] - p[i - 1]).magnitude();
        controls[first + 1] = p[i];
        controls[first + 2] = p[i] + tangent * scale * (p[i + 1] - p[i]).magnitude();
    }
}

void BezierPath::Interpolate(std::span<const Vector3> segmentPoints, float scale) {
    _controlPoints.clear();
    std::size_t n = segmentPoints.size();
    if (n < 2) return;
    // Two controls for each end point and three for each inner one: 4 points give 10 controls and
    // 3 curves.
    _controlPoints.resize(3 * n - 2);
    for (std::size_t i = 0; i < n; ++i) PointControls(segmentPoints, i, scale, _controlPoints);
    _curveCount = static_cast<int>((_controlPoints.size() - 1) / 3);
}

void BezierPath::AppendCurve(std::span<const Vector3> controls, int curveIndex, bool skipFirst,
                             std::vector<Vector3>& out) {
    std::size_t start = out.size();
    // Both ends go in first, so the subdivision can insert the inner points between them at start
    // + 1.
    out.push_back(CurvePoint(controls, curveIndex, 0.f));
    out.push_back(CurvePoint(controls, curveIndex, 1.f));
    FindDrawingPoints(controls, curveIndex, 0.f, 1.f, out, start + 1);
    if (skipFirst) out.erase(out.begin() + static_cast<std::ptrdiff_t>(start));
}

std::vector<Vector3> BezierPath::GetDrawingPoints2() const {
    std::vector<Vector3> points;
    for (int k = 0; k < _curveCount; ++k) AppendCurve(_controlPoints, k, k > 0, points);
    return points;
}

void IncrementalBezier::Clear() {
    _points.clear();
    _controls.clear();
    _drawing.clear();
    _curveStart.clear();
}

void IncrementalBezier::Add(Vector3 point) {
    _points.push_back(point);
    std::size_t n = _points.size();
    if (n < 2) return;
    _controls.resize(3 * n - 2);
    // The point before the new one gets its inner tangents; the new one is the last.
    BezierPath::PointControls(_points, n - 2, _scale, _controls);
    BezierPath::PointControls(_points, n - 1, _scale, _controls);
    // Curves up to n - 4 keep their points; n - 3 (ending at the moved point) and the new
    // n - 2 are subdivided again.
    std::size_t firstDirty = n >= 3 ? n - 3 : 0;
    // With n = 5, curves 2 and 3 are redone: the output is cut back to where curve 2 began, and
    // its old start entry goes too, so the loop can push both afresh.
    if (firstDirty < _curveStart.size()) {
        _drawing.resize(_curveStart[firstDirty]);
        _curveStart.resize(firstDirty);
    }
    for (std::size_t k = firstDirty; k + 1 < n; ++k) {
        _curveStart.push_back(_drawing.size());
        BezierPath::AppendCurve(_controls, static_cast<int>(k), k > 0, _drawing);
    }
}

}  // namespace zorvani
