/*
 * Collects triangles into shared vertex and index arrays and keeps a global list of the sources
 * that fill them. AddQuad goes through AddTriangles, which asks CommandFor for a command to extend
 * and also records one item per call that adds something. The clip on top of the stack when
 * triangles are added is stored in their command, so pushes and pops must bracket the draws they
 * affect.
 */
#include "platform/render/draw_list.h"

#include <algorithm>

namespace zv {

namespace {

// A function-local static is built on first use, so a source may register during static
// initialisation.
std::vector<DrawSource*>& Sources() {
    static std::vector<DrawSource*> sources;
    return sources;
}

uint64_t& SourcesVersion() {
    static uint64_t version = 1;
    return version;
}

RectInt Intersect(RectInt a, RectInt b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Disjoint inputs clamp to zero size: spans 0..10 and 20..30 give x0 = 20, x1 = 10, width 0.
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void DrawList::Clear() {
    _vertices.clear();
    _indices.clear();
    _commands.clear();
    _items.clear();
    _clips.clear();
}

DrawCommand& DrawList::CommandFor(const Texture2D* texture, BlendMode blend) {
    bool clipped = !_clips.empty();
    RectInt clip = clipped ? _clips.back() : RectInt{};
    if (!_commands.empty()) {
        DrawCommand& last = _commands.back();
        // Only the last command is a candidate, because joining an earlier one would change the
        // drawing order.
        if (last.texture == texture && last.blend == blend && last.clipped == clipped &&
            (!clipped || last.clip == clip))
            return last;
    }
    DrawCommand& c = _commands.emplace_back();
    c.texture = texture;
    c.blend = blend;
    c.firstIndex = static_cast<uint32_t>(_indices.size());
    c.clipped = clipped;
    c.clip = clip;
    return c;
}

void DrawList::AddTriangles(const Texture2D* texture, BlendMode blend, const DrawVertex* vertices,
                            std::size_t vertexCount, const uint32_t* indices,
                            std::size_t indexCount) {
    if (vertexCount == 0 || indexCount == 0) return;
    if (!_clips.empty() && (_clips.back().width <= 0 || _clips.back().height <= 0)) return;
    DrawCommand& c = CommandFor(texture, blend);
    auto base = static_cast<uint32_t>(_vertices.size());
    // Taken before the appends below, so both array sizes are still the start offsets of this
    // call.
    _items.push_back({static_cast<uint32_t>(&c - _commands.data()), base,
                      static_cast<uint32_t>(vertexCount), static_cast<uint32_t>(_indices.size()),
                      static_cast<uint32_t>(indexCount)});
    _vertices.insert(_vertices.end(), vertices, vertices + vertexCount);
    // Callers count from their own first vertex: a second quad after four vertices stores 4, 5, 6,
    // 4, 6, 7.
    for (std::size_t i = 0; i < indexCount; ++i) _indices.push_back(base + indices[i]);
    c.indexCount += static_cast<uint32_t>(indexCount);
}

void DrawList::AddQuad(const Texture2D* texture, BlendMode blend, const Vector2 corners[4], Rect uv,
                       Color32 color) {
    // uv.x/uv.y is the top-left texture coordinate (v grows downwards); corners are BL, TL, TR, BR.
    const DrawVertex v[4] = {
        {corners[0], color, {uv.xMin(), uv.yMax()}},
        {corners[1], color, {uv.xMin(), uv.yMin()}},
        {corners[2], color, {uv.xMax(), uv.yMin()}},
        {corners[3], color, {uv.xMax(), uv.yMax()}},
    };
    static constexpr uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, blend, v, 4, QUAD, 6);
}

void DrawList::PushClip(RectInt clip) {
    // An empty intersection is pushed too, which keeps pops paired; AddTriangles then skips its
    // draws.
    _clips.push_back(_clips.empty() ? clip : Intersect(_clips.back(), clip));
}

void DrawList::PopClip() {
    if (!_clips.empty()) _clips.pop_back();
}

DrawSource::~DrawSource() {
    Unregister(this);
}

void DrawSource::Register(DrawSource* s) {
    auto& all = Sources();
    if (!s || std::find(all.begin(), all.end(), s) != all.end()) return;
    all.push_back(s);
    ++SourcesVersion();
}

void DrawSource::Unregister(DrawSource* s) {
    auto& all = Sources();
    auto it = std::find(all.begin(), all.end(), s);
    if (it == all.end()) return;
    // Erasing in place keeps the others in registration order, which breaks ties in drawing.
    all.erase(it);
    ++SourcesVersion();
}

const std::vector<DrawSource*>& DrawSource::All() {
    // This is the live list, so registering or unregistering while iterating over it invalidates
    // the iterators.
    return Sources();
}

uint64_t DrawSource::RegistrationVersion() {
    return SourcesVersion();
}

}  // namespace zv
