// An image that shows one rectangle of its picture over its whole rectangle, so the pieces of a
// board share one picture texture and meet without a seam when they line up.
// Leaves out other shapes (the jigsaw's cut pieces draw their own) and sliced or filled modes.
#pragma once

#include "platform/core/math.h"
#include "platform/ui/image.h"

namespace zorvani {

class PicturePartImage : public zv::Image {
  public:
    // The part of the picture shown, as fractions of it from its bottom-left corner.
    zv::Rect part{0.f, 0.f, 1.f, 1.f};

    // Column `column` (from the left) and row `row` (from the top) of a grid of that size.
    static zv::Rect GridPart(int column, int row, int columns, int rows);

  protected:
    void OnPopulateMesh(zv::UIMesh& mesh, zv::Rect rect, const zv::MeshContext& context) override;
    uint64_t MeshKey() const override;
};

}  // namespace zorvani
