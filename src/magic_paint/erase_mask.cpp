/*
 * Turns pointer input into transparent pixels on a private copy of a cover texture. A press or
 * drag gives screen points, ScreenToCover maps them to pixels around the texture's centre, Scratch
 * lowers alpha in the copy, and Finish counts, uploads and raises the events. Awake has to make
 * the copy first; without it the mapping fails and the scratches return empty results. One pointer
 * at a time owns the stroke, from its press to its release.
 */
#include "magic_paint/erase_mask.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "magic_paint/effect_emitter.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_raycast.h"

namespace zorvani {
namespace {

// The copy shows straight colours whatever the source keeps, so clearing alpha keeps colour.
std::shared_ptr<zv::Texture2D> WritableCopy(const zv::Texture2D& source) {
    // RGBA32 puts alpha in the last of four bytes per pixel, the layout Scratch writes through
    // directly.
    auto copy =
        std::make_shared<zv::Texture2D>(source.width(), source.height(), zv::TextureFormat::RGBA32);
    if (source.format() == zv::TextureFormat::RGBA32) {
        std::span<const uint8_t> from = source.rawData();
        std::span<uint8_t> to = copy->mutableRawData();
        if (from.size() == to.size()) std::memcpy(to.data(), from.data(), to.size());
        copy->MarkChanged({0, 0, source.width(), source.height()});
    } else {
        copy->SetPixels32(source.GetPixels32());
    }
    copy->Apply();
    // Each scratch changes a brush-sized spot: the screen repaints just that spot.
    copy->repaintChangesOnly = true;
    return copy;
}

zv::Camera* EventCameraOf(const zv::Component& component) {
    zv::Canvas* canvas = component.GetComponentInParent<zv::Canvas>();
    return canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
}

}  // namespace

void EraseMask::Awake() {
    zv::RawImage* image = uiTex.get();
    if (!image) image = GetComponent<zv::RawImage>();
    // Storing the fallback lets ScreenToCover find the same image later.
    uiTex = image;
    tex = image ? image->texture : nullptr;
    if (!tex || tex->width() <= 0 || tex->height() <= 0) {
        zv::Log("EraseMask " + name() + ": the cover has no texture to scratch");
        // No copy is made on this path, so ScreenToCover returns false: presses scratch nothing,
        // though they still move and start the effects.
        tex.reset();
        return;
    }
    if (!tex->isReadable()) {
        zv::Log("EraseMask " + name() + ": the cover's texture is not readable");
        tex.reset();
        return;
    }
    _myTex = WritableCopy(*tex);
    // Scratches go to the copy, so the source kept in tex does not lose its alpha.
    image->texture = _myTex;
    _mWidth = _myTex->width();
    _mHeight = _myTex->height();
    // Upper bound of _colorA. Pixels already clear in the source are not counted, so a cover that
    // has some stays below it.
    _maxColorA = static_cast<float>(_mWidth) * static_cast<float>(_mHeight);
    _colorA = 0.f;
    isStartEraser = false;
    isEndEraser = false;
}

bool EraseMask::ScreenToCover(zv::Vector2 screen, zv::Vector2& local) const {
    zv::RawImage* image = uiTex.get();
    if (!image || !_myTex) return false;
    auto* rect = static_cast<zv::RectTransform*>(image->transform());
    zv::Vector2 point;
    if (!zv::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen,
                                                                      EventCameraOf(*this), point))
        return false;
    // A collapsed rect would divide by zero below. As an example of the scaling, a texture 1760
    // pixels wide in a rect 880 units wide doubles distances: 100 units right of the centre
    // becomes 200.
    const zv::Rect r = rect->rect();
    if (r.width <= 0.f || r.height <= 0.f) return false;
    // The image may be shown larger or smaller than its texture: measure in texture pixels.
    local = {(point.x - r.center().x) * static_cast<float>(_mWidth) / r.width,
             (point.y - r.center().y) * static_cast<float>(_mHeight) / r.height};
    return true;
}

bool EraseMask::OnCover(zv::Vector2 local) const {
    // Integer halves, matching the pixel offsets in Scratch: a width of 5 gives 2, so x must lie
    // between -2 and 2, ends excluded.
    const float halfW = static_cast<float>(_mWidth / 2);
    const float halfH = static_cast<float>(_mHeight / 2);
    return local.x > -halfW && local.x < halfW && local.y > -halfH && local.y < halfH;
}

bool EraseMask::CheckPoint(zv::Vector2 pScreenPos) {
    zv::Vector2 local;
    if (!ScreenToCover(pScreenPos, local) || !OnCover(local)) return false;
    // Equal ends reduce the segment to a single disc.
    Finish(Scratch(local, local));
    return true;
}

bool EraseMask::CheckSegment(zv::Vector2 from, zv::Vector2 to) {
    zv::Vector2 a, b;
    if (!ScreenToCover(from, a) || !ScreenToCover(to, b)) return false;
    // One end on the cover is enough, because Scratch clips to the texture: a finger sliding in
    // from outside clears from the edge inwards.
    if (!OnCover(a) && !OnCover(b)) return false;
    Finish(Scratch(a, b));
    return true;
}

ScratchResult EraseMask::ScratchLocal(zv::Vector2 a) {
    if (!_myTex || !OnCover(a)) return {};
    ScratchResult result = Scratch(a, a);
    Finish(result);
    return result;
}

ScratchResult EraseMask::ScratchLocalSegment(zv::Vector2 a, zv::Vector2 b) {
    if (!_myTex || (!OnCover(a) && !OnCover(b))) return {};
    ScratchResult result = Scratch(a, b);
    Finish(result);
    return result;
}

// Every pixel within brushSize of the segment becomes clear (for a point: the disc of the
// circle test); within the soft rim beyond it, the cover keeps at most the part of its alpha
// that the distance leaves. A pixel only ever loses alpha, so going over a spot again changes
// nothing, and it counts once, when it turns clear. Pixel (px, py) sits at local (px - W/2,
// py - H/2).
ScratchResult EraseMask::Scratch(zv::Vector2 a, zv::Vector2 b) {
    ScratchResult result;
    if (!_myTex) return result;
    const float r = static_cast<float>(std::max(brushSize, 0));
    const float soft = static_cast<float>(std::max(softEdge, 0));
    const float outer = r + soft;
    const float r2 = r * r;
    const float outer2 = outer * outer;
    const int halfW = _mWidth / 2;
    const int halfH = _mHeight / 2;

    // Bounding box of the segment grown by the outer radius, moved from centre-based to texture
    // coordinates and cut to the texture. With a width of 200, outer 10 and a point at x = -95,
    // this gives floor(-105) + 100 = -5, raised to 0, and x1 is 15.
    const int x0 = std::max(static_cast<int>(std::floor(std::min(a.x, b.x) - outer)) + halfW, 0);
    const int x1 =
        std::min(static_cast<int>(std::ceil(std::max(a.x, b.x) + outer)) + halfW, _mWidth - 1);
    const int y0 = std::max(static_cast<int>(std::floor(std::min(a.y, b.y) - outer)) + halfH, 0);
    const int y1 =
        std::min(static_cast<int>(std::ceil(std::max(a.y, b.y) + outer)) + halfH, _mHeight - 1);
    if (x0 > x1 || y0 > y1) return result;

    const zv::Vector2 d = b - a;
    const float len2 = d.x * d.x + d.y * d.y;
    // Zero for a point, which holds t at 0 below, so the distance is measured to a without
    // dividing by zero.
    const float invLen2 = len2 > 0.f ? 1.f / len2 : 0.f;
    std::span<uint8_t> pixels = _myTex->mutableRawData();
    const std::size_t pitch = static_cast<std::size_t>(_mWidth) * 4;
    int minX = _mWidth, maxX = -1, minY = _mHeight, maxY = -1;

    for (int py = y0; py <= y1; ++py) {
        const float j = static_cast<float>(py - halfH);
        uint8_t* row = pixels.data() + static_cast<std::size_t>(py) * pitch;
        bool rowChanged = false;
        for (int px = x0; px <= x1; ++px) {
            uint8_t& alpha = row[static_cast<std::size_t>(px) * 4 + 3];
            if (alpha == 0) continue;
            const float i = static_cast<float>(px - halfW);
            const float ex = i - a.x;
            const float ey = j - a.y;
            // Where the pixel projects onto the segment, clamped to its ends, which gives the
            // stroke round caps. From (0, 0) to (10, 0), a pixel at (13, 4) has t = 1.3, clamped
            // to 1, and so lies 5 from the end.
            const float t = std::clamp((ex * d.x + ey * d.y) * invLen2, 0.f, 1.f);
            const float qx = ex - t * d.x;
            const float qy = ey - t * d.y;
            const float dist2 = qx * qx + qy * qy;
            if (dist2 > outer2) continue;
            uint8_t keep = 0;
            // Reached only when soft is above zero: with soft at 0, outer2 equals r2 and the test
            // above has skipped the pixel, so the division below has a non-zero divisor.
            if (dist2 > r2) {
                const float part = (std::sqrt(dist2) - r) / soft;
                // With r = 84 and soft = 18, a pixel 93 away has part 0.5 and keeps alpha 128.
                keep = static_cast<uint8_t>(std::lround(255.f * std::clamp(part, 0.f, 1.f)));
                if (keep >= alpha) continue;
            }
            alpha = keep;
            // A rim pixel whose keep rounds down to 0 counts as cleared too.
            if (keep == 0) ++result.cleared;
            minX = std::min(minX, px);
            maxX = std::max(maxX, px);
            rowChanged = true;
        }
        if (rowChanged) {
            minY = std::min(minY, py);
            maxY = py;
        }
    }
    // The bounds are inclusive, hence the + 1: columns 3 to 7 are 5 wide. If nothing changed, maxX
    // is still -1 and the rectangle is left unset.
    if (maxX >= minX && maxY >= minY)
        result.changed = {minX, minY, maxX - minX + 1, maxY - minY + 1};
    return result;
}

void EraseMask::Finish(const ScratchResult& result) {
    _colorA += static_cast<float>(result.cleared);
    // The first scratch raises this even if it changed no pixel. The flag is set before the event,
    // so a listener that scratches again does not raise it twice.
    if (!isStartEraser) {
        isStartEraser = true;
        eraserStartEvent.Raise();
    }
    // A scratch that merely thinned the rim passes as well, with cleared at 0.
    if (result.changed.width > 0 && result.changed.height > 0) {
        // Only the changed rectangle goes to the GPU, so a scratch costs the same on any cover.
        _myTex->MarkChanged(result.changed);
        _myTex->Apply();
        scratchedEvent.Raise(result);
    }
}

void EraseMask::UpdateParticlesPosition(zv::Vector2 position) {
    EffectEmitter* emitter = _particleObject.get();
    if (!emitter) return;
    zv::Camera* camera = zv::Camera::main();
    if (!camera) return;
    zv::Vector3 world = camera->ScreenToWorldPoint({position.x, position.y, 0.f});
    // The unprojected depth is dropped, which keeps the effects on the z = 0 plane.
    emitter->SetPos({world.x, world.y, 0.f});
}

void EraseMask::OnPointerDown(zv::PointerEventData& eventData) {
    // _startDraw doubles as a lock: a second finger is ignored until the first one lifts.
    if (isEndEraser || _startDraw) return;
    _startDraw = true;
    _twoPoints = false;
    _pointerId = eventData.pointerId;
    _penultPos = _lastPos = eventData.position;
    CheckPoint(eventData.position);
    // The emitter moves before it starts, so its particles and trail do not begin where the
    // previous stroke ended.
    UpdateParticlesPosition(eventData.position);
    if (EffectEmitter* emitter = _particleObject.get()) emitter->StartEmite();
}

// The cover follows the finger from its first pixel of movement, not from the drag threshold.
void EraseMask::OnInitializePotentialDrag(zv::PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void EraseMask::OnBeginDrag(zv::PointerEventData& eventData) {
    if (isEndEraser || !_startDraw || eventData.pointerId != _pointerId) return;
    DragTo(eventData.position);
}

void EraseMask::OnDrag(zv::PointerEventData& eventData) {
    if (isEndEraser || !_startDraw || eventData.pointerId != _pointerId) return;
    DragTo(eventData.position);
}

void EraseMask::DragTo(zv::Vector2 p) {
    // The first segment runs from the press point, later ones from the last accepted point.
    const zv::Vector2 from = _twoPoints ? _lastPos : _penultPos;
    // A shorter move leaves the starting point in place, so slow movement adds up instead of being
    // lost. With _distance at 1, two moves of 0.6 along a line scratch once, on the second.
    if ((p - from).magnitude() > _distance) {
        CheckSegment(from, p);
        // Advances even when the segment missed the cover, so a finger coming in from outside
        // draws from its latest outside position.
        _lastPos = p;
        _twoPoints = true;
    }
    UpdateParticlesPosition(p);
}

void EraseMask::OnPointerUp(zv::PointerEventData& eventData) {
    if (isEndEraser || !_startDraw || eventData.pointerId != _pointerId) return;
    _startDraw = false;
    _twoPoints = false;
    if (EffectEmitter* emitter = _particleObject.get()) emitter->StopEmite();
}

}  // namespace zorvani
