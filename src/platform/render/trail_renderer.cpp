/*
 * Records where a moving object has been and draws those places as a strip. LateUpdate drops
 * expired points from the front and appends new ones at the back, so they stay in order of birth
 * and Draw can walk them backwards. Any edit to _points must also raise _pointsVersion, because
 * ContentSignature sees changes to the points only through it.
 */
#include "platform/render/trail_renderer.h"

#include "platform/core/time.h"
#include "platform/render/camera.h"

namespace zv {

void TrailRenderer::set_emitting(bool v) {
    if (v == _emitting) return;
    _emitting = v;
    Touch();
}

void TrailRenderer::Clear() {
    _points.clear();
    ++_pointsVersion;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return _points[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::LateUpdate() {
    double now = Time::time;
    while (!_points.empty() && now - _points.front().born > time) {
        _points.pop_front();
        ++_pointsVersion;
    }
    if (!_emitting) return;
    Vector3 p = transform()->position();
    // Measured from the last recorded point, so slow movement adds up: at 0.1, steps of 0.04
    // record on the third.
    if (!_points.empty() && Vector3::Distance(p, _points.back().position) < minVertexDistance)
        return;
    _points.push_back({p, now});
    ++_pointsVersion;
}

uint64_t TrailRenderer::ContentSignature() const {
    return SignatureMix(_pointsVersion, MaterialSignature());
}

void TrailRenderer::Draw(DrawList& list, const Camera& camera) {
    _strip.clear();
    // Head first: the strip starts at the object and runs back through older points.
    if (_emitting && !_points.empty()) _strip.push_back(transform()->position());
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) _strip.push_back(it->position);
    BuildMesh(_strip, camera.worldToScreenMatrix(), camera.pixelsPerUnit());
    AddMesh(list);
}

}  // namespace zv
