// A strip that follows its object and fades out behind it as its points age.
// Leaves out per-point width and colour overrides; the head of the strip is the object itself.
#pragma once

#include <deque>

#include "platform/render/line_renderer.h"

namespace zv {

// Width and colour run from the head (0, at the object) to the tail (1, the oldest point).
class TrailRenderer : public StripRenderer {
  public:
    // Seconds a point lives (scaled game time).
    float time = 5.f;
    // A new point is added once the object moved this far (world units) from the last one.
    float minVertexDistance = 0.1f;

    bool emitting() const { return _emitting; }
    void set_emitting(bool v);

    // Drops every point; the trail starts again from where the object is.
    void Clear();
    // Recorded points, oldest first (the head is added when drawing).
    int positionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;

    void Draw(DrawList& list, const Camera& camera) override;

  protected:
    void LateUpdate() override;
    // A trail that neither records nor has points left to age out changes nothing.
    bool Idle() const override { return !_emitting && _points.empty(); }
    uint64_t ContentSignature() const override;

  private:
    struct Point {
        Vector3 position;
        double born;
    };
    std::deque<Point> _points;
    std::vector<Vector3> _strip;
    bool _emitting = true;
    uint64_t _pointsVersion = 1;
};

}  // namespace zv
