/*
 * Builds and caches the triangle mesh of a UI element. Graphic::Mesh digests the element's own
 * key, its rectangle, the context and its active effects, and repopulates the mesh when that
 * digest changes or a rebuild was forced. Effects then run in component order, each working on the
 * result of the one before. Shadow and Outline share ApplyCopies, which puts recoloured copies
 * ahead of the original in the index order so that they are drawn behind it.
 */
#include "platform/ui/graphic.h"

#include <optional>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zv {

void UIBehaviour::FindRect() const {
    // Without an object the result is not marked as known, so the lookup can succeed once the
    // component is attached. A transform of another kind is remembered as null.
    if (!gameObject()) return;
    _rect = dynamic_cast<RectTransform*>(transform());
    _rectKnown = true;
}

void UIMesh::Clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
}

void UIMesh::AddQuad(const std::shared_ptr<Texture2D>& texture, Rect r, Rect uv, Color color,
                     VertexColorMode mode, bool snap) {
    // Positions grow upwards while v grows downwards, so the yMin edge takes uv.yMax(). The
    // corners run bottom left, top left, top right, bottom right.
    const UIVertex v[4] = {
        {{r.xMin(), r.yMin()}, {uv.xMin(), uv.yMax()}, color, mode, snap},
        {{r.xMin(), r.yMax()}, {uv.xMin(), uv.yMin()}, color, mode, snap},
        {{r.xMax(), r.yMax()}, {uv.xMax(), uv.yMin()}, color, mode, snap},
        {{r.xMax(), r.yMin()}, {uv.xMax(), uv.yMax()}, color, mode, snap},
    };
    static constexpr uint32_t QUAD[6] = {0, 1, 2, 0, 2, 3};
    AddTriangles(texture, v, 4, QUAD, 6);
}

void UIMesh::AddTriangles(const std::shared_ptr<Texture2D>& texture, const UIVertex* v,
                          std::size_t count, const uint32_t* idx, std::size_t indexCount) {
    if (count == 0 || indexCount == 0) return;
    // A new part starts when the texture differs from the last one; earlier parts are not
    // searched, because merging into them would change the draw order.
    if (parts.empty() || parts.back().texture != texture)
        parts.push_back({texture, static_cast<uint32_t>(indices.size()), 0});
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), v, v + count);
    for (std::size_t i = 0; i < indexCount; ++i) indices.push_back(base + idx[i]);
    parts.back().indexCount += static_cast<uint32_t>(indexCount);
}

// The source must be another mesh, since inserting a vector's own range into itself is invalid.
// Indices are shifted by the old vertex count: after 4 existing vertices, index 2 becomes 6.
void UIMesh::Append(const UIMesh& src) {
    auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), src.vertices.begin(), src.vertices.end());
    for (const Part& p : src.parts) {
        if (parts.empty() || parts.back().texture != p.texture)
            parts.push_back({p.texture, static_cast<uint32_t>(indices.size()), 0});
        for (uint32_t i = p.firstIndex; i < p.firstIndex + p.indexCount; ++i)
            indices.push_back(base + src.indices[i]);
        parts.back().indexCount += p.indexCount;
    }
}

Canvas* Graphic::canvas() const {
    for (GameObject* g = gameObject(); g; g = g->parentObject()) {
        Canvas* found = nullptr;
        ForEachComponent<Canvas>(g, [&](Canvas& c) {
            // A disabled canvas is passed over, and the search goes on to the parents.
            if (!found && c.enabled()) found = &c;
        });
        if (found) return found;
    }
    return nullptr;
}

const UIMesh& Graphic::Mesh(const MeshContext& context, const UIComponents* onObject) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    std::optional<UIComponents> own;
    if (!onObject) onObject = &own.emplace(gameObject());
    // Effects beyond the eighth active one are ignored, in both the key and the mesh.
    const BaseMeshEffect* effects[8];
    std::size_t effectCount = 0;
    for (std::size_t i = 0; i < onObject->size() && effectCount < 8; ++i) {
        UIBehaviour* ui = (*onObject)[i];
        if (ui->uiKind() == UIKind::MeshEffect && ui->isActiveAndEnabled())
            effects[effectCount++] = static_cast<const BaseMeshEffect*>(ui);
    }
    uint64_t key = HashValue(MeshKey(), r);
    key = HashValue(key, context);
    // Chaining the keys makes the digest depend on effect order, so swapping two different effects
    // also triggers a rebuild.
    for (std::size_t i = 0; i < effectCount; ++i) key = HashValue(key, effects[i]->EffectKey());
    if (!_forceRebuild && key == _builtKey) return _mesh;
    _mesh.Clear();
    OnPopulateMesh(_mesh, r, context);
    for (std::size_t i = 0; i < effectCount; ++i) effects[i]->ModifyMesh(_mesh);
    _builtKey = key;
    _forceRebuild = false;
    return _mesh;
}

bool Graphic::IsRaycastLocationValid(Vector2, const MeshContext&) const {
    return true;
}

// ---- effects ----

uint64_t Shadow::EffectKey() const {
    uint64_t k = HashValue(HASH_SEED, effectColor);
    k = HashValue(k, effectDistance);
    k = HashValue(k, useGraphicAlpha);
    // An Outline and a Shadow with equal settings build different meshes, so the kind is part of
    // the key.
    return HashValue(k, dynamic_cast<const Outline*>(this) != nullptr);
}

void Shadow::ApplyCopies(UIMesh& mesh, const Vector2* offsets, std::size_t count) const {
    if (mesh.empty()) return;
    UIMesh original = mesh;
    mesh.Clear();
    VertexColorMode mode =
        useGraphicAlpha ? VertexColorMode::FixedGraphicAlpha : VertexColorMode::Fixed;
    UIMesh copy = original;
    for (std::size_t k = 0; k < count; ++k) {
        for (std::size_t i = 0; i < original.vertices.size(); ++i) {
            const UIVertex& src = original.vertices[i];
            UIVertex& v = copy.vertices[i];
            v.position = src.position + offsets[k];
            // Alpha comes from the untouched original, so it does not compound across copies:
            // effect alpha 0.5 over vertex alpha 0.8 gives 0.4. The graphic's own alpha is applied
            // later, through the vertex mode.
            v.color = effectColor.WithAlpha(effectColor.a * (useGraphicAlpha ? src.color.a : 1.f));
            v.mode = mode;
        }
        mesh.Append(copy);
    }
    mesh.Append(original);
}

void Shadow::ModifyMesh(UIMesh& mesh) const {
    ApplyCopies(mesh, &effectDistance, 1);
}

void Outline::ModifyMesh(UIMesh& mesh) const {
    Vector2 d = effectDistance;
    // The default distance (1, -1) gives all four diagonals, and a 4-vertex quad ends up with 20
    // vertices.
    const Vector2 offsets[4] = {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
    ApplyCopies(mesh, offsets, 4);
}

}  // namespace zv
