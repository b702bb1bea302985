#include "platform/render/frame_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/texture.h"

namespace zv {

namespace {

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
}

uint64_t MixBytes(uint64_t h, const void* data, std::size_t size) {
    auto* p = static_cast<const unsigned char*>(data);
    for (; size >= 8; size -= 8, p += 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        h = Mix(h, w);
    }
    uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    return Mix(h, tail ^ (static_cast<uint64_t>(size) << 56));
}

bool Empty(RectInt r) {
    return r.width <= 0 || r.height <= 0;
}

RectInt Intersect(RectInt a, RectInt b) {
    RectInt r = IntersectRect(a, b);
    return Empty(r) ? RectInt{} : r;
}

bool Contains(RectInt outer, RectInt inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

int64_t Area(RectInt r) {
    return Empty(r) ? 0 : int64_t{r.width} * r.height;
}

float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The pixels an axis-aligned rectangle of two triangles paints whole (every pixel centre
// inside); empty for any other shape.
RectInt QuadCover(const DrawList& list, const DrawItem& item) {
    if (item.vertexCount != 4 || item.indexCount != 6) return {};
    const DrawVertex* v = list.vertices().data() + item.firstVertex;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    for (int i = 0; i < 4; ++i) {
        bool cornerX = v[i].position.x == x0 || v[i].position.x == x1;
        bool cornerY = v[i].position.y == y0 || v[i].position.y == y1;
        if (!cornerX || !cornerY) return {};
    }
    // Two triangles that together span the rectangle's area cover it without a gap.
    const uint32_t* idx = list.indices().data() + item.firstIndex;
    float area = 0.f;
    for (int t = 0; t < 2; ++t) {
        Vector2 a = list.vertices()[idx[t * 3]].position,
                b = list.vertices()[idx[t * 3 + 1]].position,
                c = list.vertices()[idx[t * 3 + 2]].position;
        area += std::fabs(Cross(a, b, c)) * 0.5f;
    }
    float rectArea = (x1 - x0) * (y1 - y0);
    if (!(rectArea > 0.f) || std::fabs(area - rectArea) > rectArea * 1e-4f) return {};
    if (!(std::fabs(x0) < 1e7f && std::fabs(x1) < 1e7f && std::fabs(y0) < 1e7f &&
          std::fabs(y1) < 1e7f))
        return {};
    int ix0 = static_cast<int>(std::ceil(x0)), iy0 = static_cast<int>(std::ceil(y0));
    int ix1 = static_cast<int>(std::floor(x1)), iy1 = static_cast<int>(std::floor(y1));
    if (ix1 <= ix0 || iy1 <= iy0) return {};
    return {ix0, iy0, ix1 - ix0, iy1 - iy0};
}

// The linear map from texture coordinates to screen pixels of a quad whose sides follow the
// screen's axes, as (ax, bx, ay, by); false for any other shape.
bool QuadMap(const DrawList& frame, const DrawItem& it, float map[4]) {
    if (it.vertexCount != 4 || it.indexCount != 6) return false;
    const DrawVertex* v = frame.vertices().data() + it.firstVertex;
    float xs[2] = {v[0].position.x, 0}, us[2] = {v[0].uv.x, 0};
    float ys[2] = {v[0].position.y, 0}, vs[2] = {v[0].uv.y, 0};
    bool hasX = false, hasY = false;
    for (uint32_t i = 1; i < 4; ++i) {
        if (v[i].position.x != xs[0]) {
            if (hasX && (v[i].position.x != xs[1] || v[i].uv.x != us[1])) return false;
            xs[1] = v[i].position.x;
            us[1] = v[i].uv.x;
            hasX = true;
        } else if (v[i].uv.x != us[0]) {
            return false;
        }
        if (v[i].position.y != ys[0]) {
            if (hasY && (v[i].position.y != ys[1] || v[i].uv.y != vs[1])) return false;
            ys[1] = v[i].position.y;
            vs[1] = v[i].uv.y;
            hasY = true;
        } else if (v[i].uv.y != vs[0]) {
            return false;
        }
    }
    if (!hasX || !hasY || us[0] == us[1] || vs[0] == vs[1]) return false;
    map[1] = (xs[1] - xs[0]) / (us[1] - us[0]);
    map[0] = xs[0] - map[1] * us[0];
    map[3] = (ys[1] - ys[0]) / (vs[1] - vs[0]);
    map[2] = ys[0] - map[3] * vs[0];
    return std::isfinite(map[0]) && std::isfinite(map[1]) && std::isfinite(map[2]) &&
           std::isfinite(map[3]);
}

}  // namespace

void FrameCache::DescribeQuad(const DrawList& frame, const DrawItem& it, Item& item) {
    float map[4];
    item.quad = QuadMap(frame, it, map);
    if (!item.quad) return;
    item.ax = map[0];
    item.bx = map[1];
    item.ay = map[2];
    item.by = map[3];
}

RectInt FrameCache::ScreenOfTexels(const Item& item, RectInt texels) {
    // Filtering reaches a texel or two past the changed ones (more on a halved GPU copy).
    constexpr int FILTER_TEXELS = 2;
    const auto w = static_cast<float>(item.texture->width());
    const auto h = static_cast<float>(item.texture->height());
    const float u0 = static_cast<float>(texels.x - FILTER_TEXELS) / w;
    const float u1 = static_cast<float>(texels.x + texels.width + FILTER_TEXELS) / w;
    // Texels count rows from the bottom, texture coordinates from the top.
    const float v0 = 1.f - static_cast<float>(texels.y + texels.height + FILTER_TEXELS) / h;
    const float v1 = 1.f - static_cast<float>(texels.y - FILTER_TEXELS) / h;
    const float xa = item.ax + item.bx * u0, xb = item.ax + item.bx * u1;
    const float ya = item.ay + item.by * v0, yb = item.ay + item.by * v1;
    const float x0 = std::min(xa, xb), x1 = std::max(xa, xb);
    const float y0 = std::min(ya, yb), y1 = std::max(ya, yb);
    if (!(x0 > -1e7f && y0 > -1e7f && x1 < 1e7f && y1 < 1e7f)) return item.bounds;
    const int ix0 = static_cast<int>(std::floor(x0)) - 1,
              iy0 = static_cast<int>(std::floor(y0)) - 1;
    const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    return Intersect({ix0, iy0, ix1 - ix0, iy1 - iy0}, item.bounds);
}

void FrameCache::Describe(const DrawList& frame, const TextureQuery& query) {
    const RectInt screen{0, 0, _width, _height};
    const auto& vertices = frame.vertices();
    const auto& indices = frame.indices();
    _current.clear();
    _current.reserve(frame.items().size());
    for (const DrawItem& it : frame.items()) {
        const DrawCommand& cmd = frame.commands()[it.command];
        TextureFacts facts{0, true};
        if (cmd.texture) facts = query(*cmd.texture);
        uint64_t h = Mix(0x51ed2701u, facts.identity);
        h = Mix(h, facts.opaque ? 1 : 2);
        h = Mix(h, cmd.texture ? static_cast<uint64_t>(cmd.texture->filterMode) : 0);
        h = Mix(h, static_cast<uint64_t>(cmd.blend));
        if (cmd.clipped) h = MixBytes(Mix(h, 1), &cmd.clip, sizeof cmd.clip);
        h = MixBytes(h, vertices.data() + it.firstVertex, it.vertexCount * sizeof(DrawVertex));
        bool solid = true;
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (uint32_t i = it.firstVertex; i < it.firstVertex + it.vertexCount; ++i) {
            const DrawVertex& v = vertices[i];
            solid = solid && v.color.a == 255;
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        for (uint32_t i = it.firstIndex; i < it.firstIndex + it.indexCount; ++i)
            h = Mix(h, indices[i] - it.firstVertex);

        Item item;
        item.shape = h;
        item.version = cmd.texture ? cmd.texture->version() : 0;
        item.hash = Mix(h, item.version);
        item.texture = cmd.texture;
        if (cmd.texture) DescribeQuad(frame, it, item);
        // A margin of one pixel around the vertices: rasterisation never reaches further.
        if (x0 <= x1 && y0 <= y1 && x0 > -1e7f && y0 > -1e7f && x1 < 1e7f && y1 < 1e7f) {
            int ix0 = static_cast<int>(std::floor(x0)) - 1,
                iy0 = static_cast<int>(std::floor(y0)) - 1;
            int ix1 = static_cast<int>(std::ceil(x1)) + 1,
                iy1 = static_cast<int>(std::ceil(y1)) + 1;
            item.bounds = Intersect({ix0, iy0, ix1 - ix0, iy1 - iy0}, screen);
        } else if (x0 <= x1 && y0 <= y1) {
            item.bounds = screen;  // huge or odd coordinates: assume it may touch anything
        }
        if (cmd.clipped) item.bounds = Intersect(item.bounds, cmd.clip);
        item.opaque = cmd.blend == BlendMode::Opaque ||
                      (cmd.blend == BlendMode::Alpha && facts.opaque && solid);
        if (item.opaque) {
            item.cover = Intersect(QuadCover(frame, it), screen);
            if (cmd.clipped) item.cover = Intersect(item.cover, cmd.clip);
        }
        _current.push_back(item);
    }
}

// A last draw that is one untextured quad of one translucent colour over the whole screen
// becomes the overlay and leaves the frame; the rest of the frame is planned without it.
bool FrameCache::TakeOverlay(const DrawList& frame) {
    if (frame.items().empty()) return false;
    const DrawItem& it = frame.items().back();
    const DrawCommand& cmd = frame.commands()[it.command];
    if (cmd.texture || cmd.blend != BlendMode::Alpha) return false;
    const RectInt screen{0, 0, _width, _height};
    if (cmd.clipped && !Contains(cmd.clip, screen)) return false;
    if (!Contains(QuadCover(frame, it), screen)) return false;
    const DrawVertex* v = frame.vertices().data() + it.firstVertex;
    Color32 color = v[0].color;
    if (color.a == 255) return false;  // opaque: hides the frame, which culling handles
    for (uint32_t i = 1; i < it.vertexCount; ++i)
        if (!(v[i].color == color)) return false;
    _current.pop_back();
    // Fully transparent (a fade at rest) it changes no pixel: blending adds nothing.
    if (color.a == 0) return false;
    _overlay.Clear();
    _indices.resize(it.indexCount);
    for (uint32_t i = 0; i < it.indexCount; ++i)
        _indices[i] = frame.indices()[it.firstIndex + i] - it.firstVertex;
    _overlay.AddTriangles(nullptr, BlendMode::Alpha, v, it.vertexCount, _indices.data(),
                          _indices.size());
    return true;
}

void FrameCache::AddDirty(RectInt r) {
    if (!Empty(r)) _dirty.push_back(r);
}

// Greedy in-order matching of identical draws: every pixel outside the dirty rectangles is
// then touched by the same draws, in the same order, in both frames.
void FrameCache::Diff() {
    _dirty.clear();
    _keep.assign(_previous.size(), 0);
    uint32_t next = 0;  // matches must come after the last one, in both frames
    for (const Item& item : _current) {
        auto it = std::lower_bound(_byHash.begin(), _byHash.end(),
                                   std::pair<uint64_t, uint32_t>{item.hash, next});
        if (it != _byHash.end() && it->first == item.hash) {
            _keep[it->second] = 1;
            next = it->second + 1;
            continue;
        }
        // The same quad over a texture that changed since: only the changed texels repaint.
        if (item.quad && item.texture) {
            auto same = std::lower_bound(_byShape.begin(), _byShape.end(),
                                         std::pair<uint64_t, uint32_t>{item.shape, next});
            if (same != _byShape.end() && same->first == item.shape) {
                _keep[same->second] = 1;
                next = same->second + 1;
                RectInt texels;
                if (item.texture->ChangesSince(_previous[same->second].version, texels))
                    AddDirty(ScreenOfTexels(item, texels));
                else
                    AddDirty(item.bounds);
                continue;
            }
        }
        AddDirty(item.bounds);
    }
    for (std::size_t j = 0; j < _previous.size(); ++j)
        if (!_keep[j]) AddDirty(_previous[j].bounds);
}

// Two rectangles become one pass when their bounding box costs no more pixels than the two
// apart (they overlap or nearly touch), so separate moving objects keep separate passes. Past
// MAX_RECTS the pair that wastes least is merged first.
void FrameCache::MergeDirty() {
    constexpr std::size_t MANY = 64;
    // A pass costs about this many pixels of drawing beyond its area (its copy and draw calls).
    constexpr int64_t PASS_COST = 32 * 32;
    _passes.clear();
    if (_dirty.empty()) return;
    if (_dirty.size() > MANY) {
        RectInt all = _dirty[0];
        for (RectInt r : _dirty) all = UnionRect(all, r);
        _passes.push_back(all);
        return;
    }
    _passes = _dirty;
    while (_passes.size() > 1) {
        std::size_t bestI = 0, bestJ = 1;
        int64_t bestWaste = INT64_MAX;
        for (std::size_t i = 0; i < _passes.size(); ++i)
            for (std::size_t j = i + 1; j < _passes.size(); ++j) {
                int64_t waste =
                    Area(UnionRect(_passes[i], _passes[j])) - Area(_passes[i]) - Area(_passes[j]);
                if (waste < bestWaste) {
                    bestWaste = waste;
                    bestI = i;
                    bestJ = j;
                }
            }
        if (bestWaste > PASS_COST && _passes.size() <= MAX_RECTS) break;
        _passes[bestI] = UnionRect(_passes[bestI], _passes[bestJ]);
        _passes.erase(_passes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
}

void FrameCache::EmitPass(const DrawList& frame, RectInt area, bool clip, DrawList& out) {
    bool fromBase = _baseCount > 0;
    Emit(frame, area, clip, fromBase ? _baseCount : 0, _current.size(), fromBase, false, out);
}

void FrameCache::Emit(const DrawList& frame, RectInt area, bool clip, std::size_t first,
                      std::size_t end, bool fromBase, bool startsClear, DrawList& out) {
    _candidates.clear();
    for (std::size_t i = first; i < end; ++i)
        if (!Empty(Intersect(_current[i].bounds, area)))
            _candidates.push_back(static_cast<uint32_t>(i));

    // Back to front: a draw is left out when one opaque quad drawn after it covers all of it
    // in this area. The few largest covers are enough for backgrounds and panels.
    constexpr std::size_t MAX_OCCLUDERS = 8;
    _occluders.clear();
    _keep.assign(_candidates.size(), 0);
    bool startNeeded = !startsClear;
    for (std::size_t k = _candidates.size(); k-- > 0;) {
        const Item& item = _current[_candidates[k]];
        RectInt touched = Intersect(item.bounds, area);
        bool hidden = std::any_of(_occluders.begin(), _occluders.end(),
                                  [&](RectInt o) { return Contains(o, touched); });
        if (hidden) {
            ++_culled;
            continue;
        }
        _keep[k] = 1;
        RectInt cover = Intersect(item.cover, area);
        if (Empty(cover)) continue;
        if (cover == area) {
            _culled += k;
            startNeeded = false;
            break;
        }
        if (_occluders.size() < MAX_OCCLUDERS) {
            _occluders.push_back(cover);
        } else {
            auto smallest =
                std::min_element(_occluders.begin(), _occluders.end(),
                                 [](RectInt a, RectInt b) { return Area(a) < Area(b); });
            if (Area(*smallest) < Area(cover)) *smallest = cover;
        }
    }

    if (clip) out.PushClip(area);
    if (startNeeded) {
        auto x0 = static_cast<float>(area.x), y0 = static_cast<float>(area.y);
        auto x1 = static_cast<float>(area.x + area.width),
             y1 = static_cast<float>(area.y + area.height);
        const Vector2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        if (fromBase) {
            // One to one from the base layer; its rows run from the top.
            auto w = static_cast<float>(_width), h = static_cast<float>(_height);
            Rect uv{x0 / w, (h - y1) / h, (x1 - x0) / w, (y1 - y0) / h};
            out.AddQuad(_base->texture().get(), BlendMode::Opaque, corners, uv, Color32{});
        } else {
            out.AddQuad(nullptr, BlendMode::Opaque, corners, {0, 0, 1, 1}, Color32{0, 0, 0, 255});
        }
    }
    const auto& items = frame.items();
    for (std::size_t k = 0; k < _candidates.size(); ++k) {
        if (!_keep[k]) continue;
        const DrawItem& it = items[_candidates[k]];
        const DrawCommand& cmd = frame.commands()[it.command];
        BlendMode blend = _current[_candidates[k]].opaque ? BlendMode::Opaque : cmd.blend;
        _indices.resize(it.indexCount);
        for (uint32_t i = 0; i < it.indexCount; ++i)
            _indices[i] = frame.indices()[it.firstIndex + i] - it.firstVertex;
        if (cmd.clipped) out.PushClip(cmd.clip);
        out.AddTriangles(cmd.texture, blend, frame.vertices().data() + it.firstVertex,
                         it.vertexCount, _indices.data(), _indices.size());
        if (cmd.clipped) out.PopClip();
    }
    if (clip) out.PopClip();
}

// How many draws at the bottom of the frame are the same as in the last one.
std::size_t FrameCache::StablePrefix() const {
    std::size_t n = std::min(_current.size(), _previous.size());
    std::size_t i = 0;
    while (i < n && _current[i].hash == _previous[i].hash) ++i;
    return i;
}

// The base layer is used while the frame still starts with the draws it holds, and drawn anew
// when a longer run of draws at the bottom has held still for a few frames and there is
// something to repaint over it. Growing a base that still holds waits much longer: a bobbing
// card that pauses at the top of its swing for a few frames would otherwise cost a full-screen
// rebuild, and another one when it moves on and the base stops holding.
void FrameCache::UpdateBase(const DrawList& frame, bool fresh, bool work) {
    constexpr std::size_t SETTLE_FRAMES = 2;
    constexpr std::size_t GROW_FRAMES = 60;
    _rebuildBase = false;
    std::size_t stable = fresh ? 0 : StablePrefix();
    if (stable == _lastStable) {
        ++_stableFrames;
    } else {
        _lastStable = stable;
        _stableFrames = 0;
    }
    bool holds = _baseCount > 0 && _baseCount <= _current.size();
    for (std::size_t i = 0; holds && i < _baseCount; ++i)
        holds = _current[i].hash == _baseHashes[i];
    if (!holds) _baseCount = 0;
    std::size_t settle = _baseCount > 0 ? GROW_FRAMES : SETTLE_FRAMES;
    if (!work || stable == 0 || stable <= _baseCount || _stableFrames < settle) return;
    if (!_base || _base->width() != _width || _base->height() != _height) {
        _base = std::make_shared<RenderTexture>(_width, _height);
        _base->texture()->filterMode = FilterMode::Point;
    }
    _baseList.Clear();
    Emit(frame, {0, 0, _width, _height}, false, 0, stable, false, true, _baseList);
    _baseHashes.resize(stable);
    for (std::size_t i = 0; i < stable; ++i) _baseHashes[i] = _current[i].hash;
    _baseCount = stable;
    _rebuildBase = true;
}

void FrameCache::Plan(const DrawList& frame, int width, int height, const TextureQuery& query,
                      DrawList& out) {
    out.Clear();
    _culled = 0;
    width = std::max(width, 1);
    height = std::max(height, 1);
    bool fresh = !_valid || width != _width || height != _height;
    if (fresh) _baseCount = 0;
    _all = fresh;
    _width = width;
    _height = height;
    const RectInt screen{0, 0, _width, _height};
    Describe(frame, query);
    _hasOverlay = TakeOverlay(frame);
    if (!_all) {
        Diff();
        MergeDirty();
        int64_t dirty = 0;
        for (RectInt r : _passes) dirty += Area(r);
        _all = static_cast<float>(dirty) > FULL_REPAINT_SHARE * static_cast<float>(Area(screen));
    }
    UpdateBase(frame, fresh, _all || !_passes.empty());
    if (_all) {
        _passes.assign(1, screen);
        EmitPass(frame, screen, false, out);
    } else {
        for (RectInt r : _passes) EmitPass(frame, r, true, out);
    }
    std::swap(_previous, _current);
    _byHash.resize(_previous.size());
    for (uint32_t i = 0; i < _previous.size(); ++i) _byHash[i] = {_previous[i].hash, i};
    std::sort(_byHash.begin(), _byHash.end());
    _byShape.clear();
    for (uint32_t i = 0; i < _previous.size(); ++i)
        if (_previous[i].quad) _byShape.push_back({_previous[i].shape, i});
    std::sort(_byShape.begin(), _byShape.end());
    for (Item& item : _previous) item.texture = nullptr;
    _valid = true;
}

}  // namespace zv
