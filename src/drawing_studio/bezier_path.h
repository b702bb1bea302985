// Smoothing of recorded finger points into cubic Bezier curves with adaptive subdivision, from
// scratch (BezierPath) or point by point (IncrementalBezier, same points, constant cost per add).
// Leaves out drawing: strokes hand the points to their line renderers.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace zorvani {

class BezierPath {
  public:
    static constexpr int SEGMENTS_PER_CURVE = 10;
    static constexpr float MINIMUM_SQR_DISTANCE = 0.01f;
    static constexpr float DIVISION_THRESHOLD = -0.99f;

    // Catmull-style control points through `segmentPoints`, four per curve with shared ends.
    void Interpolate(std::span<const zv::Vector3> segmentPoints, float scale);
    // The subdivided points of every curve, shared ends once.
    std::vector<zv::Vector3> GetDrawingPoints2() const;

    const std::vector<zv::Vector3>& controlPoints() const { return _controlPoints; }
    int curveCount() const { return _curveCount; }

    // Appends curve `curveIndex` of `controls` subdivided, without its first point when
    // `skipFirst`. Shared with the incremental smoother so both give the same bits.
    static void AppendCurve(std::span<const zv::Vector3> controls, int curveIndex, bool skipFirst,
                            std::vector<zv::Vector3>& out);
    // The control points of point `i` of `p` (2 at the ends, 3 inside), written from
    // `controls[first]` on, where first is 0 for i = 0 and 3i - 1 otherwise.
    static void PointControls(std::span<const zv::Vector3> p, std::size_t i, float scale,
                              std::vector<zv::Vector3>& controls);

  private:
    std::vector<zv::Vector3> _controlPoints;
    int _curveCount = 0;
};

// The same smoothing kept up to date as points arrive: a new point moves only the control
// points of the point before it, so only the last two curves are subdivided again and the
// points of every earlier curve stay as they are.
class IncrementalBezier {
  public:
    explicit IncrementalBezier(float scale = 0.3f) : _scale(scale) {}

    void Add(zv::Vector3 point);
    void Clear();
    // Equal, point for point, to BezierPath::GetDrawingPoints2 over every added point.
    const std::vector<zv::Vector3>& drawingPoints() const { return _drawing; }
    std::size_t pointCount() const { return _points.size(); }

  private:
    float _scale;
    std::vector<zv::Vector3> _points;
    std::vector<zv::Vector3> _controls;
    std::vector<zv::Vector3> _drawing;
    std::vector<std::size_t> _curveStart;  // where each curve's points begin in _drawing
};

}  // namespace zorvani
