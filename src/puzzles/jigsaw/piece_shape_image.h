// A picture drawn through a piece's shape: the triangles of the shape's outline, textured with
// the part of a shared picture that lies under them, and hit only inside the outline.
// Leaves out the edge's look: the piece's outline picture is drawn over the cut.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/graphic.h"

namespace zv {
class Sprite;
}

namespace zorvani::jigsaw {

// An outline in the local units of a piece's rectangle (origin at its centre), closed, with
// the triangles that fill it as index triples.
struct PieceOutline {
    std::vector<zv::Vector2> points;
    std::vector<uint32_t> triangles;

    bool Contains(zv::Vector2 p) const;
};

class PieceShapeImage : public zv::Graphic {
  public:
    // The shape; none draws and hits nothing.
    std::shared_ptr<const PieceOutline> outline;
    // The picture; none fills the shape with the colour alone.
    std::shared_ptr<const zv::Sprite> sprite;
    // Where the whole picture lies, in the same local units as the outline.
    zv::Rect pictureFrame{-0.5f, -0.5f, 1.f, 1.f};

    bool filtersRaycasts() const override { return true; }
    bool IsRaycastLocationValid(zv::Vector2 local, const zv::MeshContext& context) const override;

  protected:
    void OnPopulateMesh(zv::UIMesh& mesh, zv::Rect rect, const zv::MeshContext& context) override;
    uint64_t MeshKey() const override;

  private:
    mutable std::vector<zv::UIVertex> _vertices;
};

}  // namespace zorvani::jigsaw
