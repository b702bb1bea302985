/*
 * Leaves a fading ribbon behind a moving object by keeping a queue of timestamped positions,
 * oldest at the front. LateUpdate drops expired points and appends new ones; Draw turns the queue
 * into a strip of positions for BuildStrip to mesh. Edits to the points raise _pointsVersion,
 * which seeds ContentSignature, while the style setters report through Touch.
 */
#include "platform/trail_renderer.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/texture.h"
#include "platform/time.h"

namespace zv {

void TrailRenderer::set_emitting(bool v) {
    if (v == _emitting) return;
    _emitting = v;
    Touch();
}

// The old end width is read before the multiplier is reset; the reset keeps an earlier multiplier
// from scaling w again.
void TrailRenderer::set_startWidth(float w) {
    _widths = LinearCurve::Linear(w, endWidth());
    _widthMultiplier = 1.f;
    Touch();
}

void TrailRenderer::set_endWidth(float w) {
    _widths = LinearCurve::Linear(startWidth(), w);
    _widthMultiplier = 1.f;
    Touch();
}

void TrailRenderer::set_widthCurve(LinearCurve c) {
    _widths = std::move(c);
    Touch();
}

void TrailRenderer::set_widthMultiplier(float m) {
    _widthMultiplier = m;
    Touch();
}

void TrailRenderer::set_colorGradient(Gradient g) {
    _colors = std::move(g);
    Touch();
}

void TrailRenderer::set_material(std::shared_ptr<Material> m) {
    _material = std::move(m);
    Touch();
}

void TrailRenderer::set_numCapVertices(int n) {
    _style.capVertices = std::clamp(n, 0, 90);
    Touch();
}

void TrailRenderer::set_numCornerVertices(int n) {
    _style.cornerVertices = std::clamp(n, 0, 90);
    Touch();
}

void TrailRenderer::set_textureMode(LineTextureMode m) {
    _style.textureMode = m;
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
    float now = Time::time;
    // Points are added in time order, so the loop can stop at the first young one. With time 5 and
    // now 12, a point born at 6.5 goes and one born at 7 stays. Expiry comes before the emitting
    // check so that a stopped trail still runs out.
    while (!_points.empty() && now - _points.front().born > time) {
        _points.pop_front();
        ++_pointsVersion;
    }
    if (!_emitting) return;
    Vector3 p = transform()->position();
    // Measured from the last recorded point, not from last frame, so slow movement adds up until
    // it earns a point.
    if (!_points.empty() && Vector3::Distance(p, _points.back().position) < minVertexDistance)
        return;
    _points.push_back({p, now});
    ++_pointsVersion;
}

uint64_t TrailRenderer::ContentSignature() const {
    uint64_t h = _pointsVersion;
    if (_material) {
        h = SignatureMix(h, _material->version());
        if (const auto& t = _material->mainTexture()) h = SignatureMix(h, t->version());
    }
    return h;
}

void TrailRenderer::Draw(DrawList& list, const Camera& camera) {
    _strip.clear();
    // Head first: the strip starts at the object and runs back through older points.
    if (_emitting && !_points.empty()) _strip.push_back(transform()->position());
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) _strip.push_back(it->position);
    StripStyle style = _style;
    if (_material) style.tiling = _material->mainTextureScale().x;
    Color tint = _material ? _material->color() : Color::white();
    BuildStrip({_strip, &_widths, _widthMultiplier, &_colors, tint}, camera.worldToScreenMatrix(),
               camera.pixelsPerUnit(), style, _mesh);
    AddStrip(list, _mesh, _material.get());
}

}  // namespace zv
