/*
 * Maps a fraction of a sprite's uv rectangle onto the whole image rectangle. The same fraction is
 * mixed into the mesh key, so a changed part gives a changed key.
 */
#include "puzzles/core/picture_part_image.h"

#include <algorithm>

#include "platform/render/texture.h"

namespace zorvani {

zv::Rect PicturePartImage::GridPart(int column, int row, int columns, int rows) {
    const float w = 1.f / static_cast<float>(std::max(columns, 1));
    const float h = 1.f / static_cast<float>(std::max(rows, 1));
    // Rows count down from the top while y counts up from the bottom: in 4 rows, row 0 gives y = 1
    // - 1 * 0.25 = 0.75 and row 3 gives 0.
    return {static_cast<float>(column) * w, 1.f - static_cast<float>(row + 1) * h, w, h};
}

void PicturePartImage::OnPopulateMesh(zv::UIMesh& mesh, zv::Rect rect, const zv::MeshContext&) {
    const auto& s = activeSprite();
    if (!s || !s->texture) {
        mesh.AddQuad(nullptr, rect, {0, 0, 1, 1});
        return;
    }
    // The sprite's uv rectangle counts rows from the top; the part counts from the bottom.
    const zv::Rect uv = s->uvRect();
    const zv::Rect sub{uv.x + part.x * uv.width, uv.y + (1.f - part.y - part.height) * uv.height,
                       part.width * uv.width, part.height * uv.height};
    mesh.AddQuad(s->texture, rect, sub);
}

uint64_t PicturePartImage::MeshKey() const {
    const auto& s = activeSprite();
    uint64_t h = zv::HashValue(zv::HASH_SEED, s.get());
    if (s) h = zv::HashValue(h, s->rect);
    return zv::HashValue(h, part);
}

}  // namespace zorvani
