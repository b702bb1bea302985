/*
 * Draws and hit-tests a picture cut to an outline. The same outline serves both: its triangles
 * become the mesh, and its points decide whether a press counts. Texture coordinates come from
 * where each point falls in pictureFrame, so pieces sharing one sprite each show their own part.
 */
#include "puzzles/jigsaw/piece_shape_image.h"

#include "platform/render/texture.h"

namespace zorvani::jigsaw {

// Even-odd crossing test; the outline is closed from its last point back to the first.
bool PieceOutline::Contains(zv::Vector2 p) const {
    bool inside = false;
    const std::size_t n = points.size();
    // With no points, n - 1 wraps round, but the loop never runs and the result is false.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const zv::Vector2 a = points[i];
        const zv::Vector2 b = points[j];
        // The first test also keeps the division from a zero height. In a square from (0,0) to
        // (2,2), the point (1,1) crosses only the side at x = 2, so it is inside.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

bool PieceShapeImage::IsRaycastLocationValid(zv::Vector2 local, const zv::MeshContext&) const {
    return outline && outline->points.size() >= 3 && outline->Contains(local);
}

void PieceShapeImage::OnPopulateMesh(zv::UIMesh& mesh, zv::Rect, const zv::MeshContext&) {
    if (!outline || outline->triangles.empty()) return;
    const zv::Rect uv = sprite ? sprite->uvRect() : zv::Rect{0.f, 0.f, 1.f, 1.f};
    const float w = pictureFrame.width != 0.f ? pictureFrame.width : 1.f;
    const float h = pictureFrame.height != 0.f ? pictureFrame.height : 1.f;
    _vertices.resize(outline->points.size());
    for (std::size_t i = 0; i < outline->points.size(); ++i) {
        const zv::Vector2 p = outline->points[i];
        // With a frame x of -400 and a width of 600, a point at x = -100 gets u = 300 / 600 = 0.5.
        const float u = (p.x - pictureFrame.x) / w;
        const float v = (p.y - pictureFrame.y) / h;  // from the picture's bottom
        zv::UIVertex& vertex = _vertices[i];
        vertex.position = p;
        // Draw-list coordinates count rows from the top.
        vertex.uv = {uv.x + u * uv.width, uv.y + (1.f - v) * uv.height};
        vertex.color = zv::Color::white();
    }
    mesh.AddTriangles(sprite ? sprite->texture : nullptr, _vertices.data(), _vertices.size(),
                      outline->triangles.data(), outline->triangles.size());
}

// Outline and sprite count by pointer, so give the piece a new object rather than change a shared
// one in place.
uint64_t PieceShapeImage::MeshKey() const {
    uint64_t h = zv::HashValue(zv::HASH_SEED, outline.get());
    h = zv::HashValue(h, sprite.get());
    return zv::HashValue(h, pictureFrame);
}

}  // namespace zorvani::jigsaw
