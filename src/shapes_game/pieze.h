// The shapes game's pieces and holes: a piece grows to its real size when lifted, flies into
// the hole with its id and stays, or shrinks back into its bar slot with the error sound.
// Leaves out the level's bookkeeping (FormasManager) and the drag itself (drag_and_drop.h).
#pragma once

#include <cstdint>

#include "common_ui/drag_and_drop.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zv {
class Image;
class RectTransform;
}  // namespace zv

namespace zorvani {

class Pieze : public DragAndDropeable {
  public:
    static constexpr float HIT_ALPHA = 0.5f;
    static constexpr float GROW_SECONDS = 0.2f;
    static constexpr float PLACE_SECONDS = 0.2f;
    static constexpr float SHRINK_SECONDS = 0.1f;
    static constexpr float RETURN_SECONDS = 0.3f;

    // Scene data: equal to the id of its hole.
    int32_t Id = 0;

    void OnPickup() override;
    void AdjustPosition(zv::Vector3 position) override;
    void OnDrop() override;
    void ResetPosition() override;
    // Back under its bar slot at scale 1.
    void SetParent() override;
    // Whether the bar's mask clips the piece's picture.
    void Maskable(bool value) override;

    zv::GameObject* slot() const { return parent.get(); }
    zv::Vector2 initialSize() const { return _initialSize; }
    zv::Vector2 inBarSize() const { return _inBarSize; }

  protected:
    void Awake() override;

  private:
    zv::Ref<zv::GameObject> parent;
    zv::Ref<zv::RectTransform> _rt;
    zv::Ref<zv::Image> _image;
    zv::Vector2 _initialSize;
    zv::Vector2 _inBarSize{120.f, 120.f};
};

// One hole of the picture; it stays active once filled.
class PiezeContainer : public ContainerTakeDrop {
  public:
    zv::Event<PiezeContainer*> OnCorrectPart;
    // Scene data.
    int32_t id = 0;

    void OnTakeDrop(zv::GameObject* objt) override;
};

}  // namespace zorvani
