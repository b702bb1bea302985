// The build game's loose figure parts, the outlines they are dropped on, the drop area that
// sends everything back, and the layer that stacks placed parts by id.
// Leaves out the level's bookkeeping (ConstruirGame) and the drag itself (drag_and_drop.h).
#pragma once

#include <cstdint>
#include <vector>

#include "common_ui/drag_and_drop.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zv {
class Animator;
class Image;
class RectTransform;
}  // namespace zv

namespace zorvani {

class Part;

// Holds the placed parts and keeps them stacked by id, whatever order they came in.
class PartsCorrectOrderView : public zv::Behaviour {
  public:
    void AddPart(Part* part);
    const std::vector<zv::Ref<Part>>& Parts() const { return _parts; }

  private:
    std::vector<zv::Ref<Part>> _parts;
};

class Part : public DragAndDropeable {
  public:
    static constexpr float TRAY_SCALE = 0.85f;
    static constexpr float TWEEN_SECONDS = 0.3f;
    static constexpr float HIT_ALPHA = 0.5f;

    zv::Event<> OnReset;
    zv::Event<int32_t> OnPickupEvent;

    // Scene data: the id shared with its outline, and the layer placed parts go to.
    int32_t part = 0;
    zv::Ref<PartsCorrectOrderView> partsCorrectOrder;
    // Scene data, optional: the number badge, put away once the part is in place.
    zv::Ref<zv::GameObject> badge;

    void OnPickup() override;
    void OnDrop() override;
    // The error clip, then OnFinishAnimReset takes the part back to the tray.
    void ResetPosition() override;
    void AdjustPosition(zv::Vector3 position) override;
    // Called by the end of the "Error" clip.
    void OnFinishAnimReset();
    void DisableAnimator();

    zv::Vector3 initialPosition() const { return _initialPos; }
    bool placed() const { return _placed; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    zv::Image* Picture() const;

    zv::Ref<zv::RectTransform> _rt;
    zv::Ref<zv::Animator> _anim;
    zv::Vector3 _initialPos;
    bool _placed = false;
};

// One outline: takes only the part with its id, then switches itself off.
class PartContainer : public ContainerTakeDrop {
  public:
    zv::Event<PartContainer*> OnCorrectPart;
    // Scene data.
    int32_t part = 0;

    void OnTakeDrop(zv::GameObject* objt) override;
};

// A drop area that accepts nothing: every part dropped on it goes back.
class ContainerNull : public ContainerTakeDrop {
  public:
    void OnTakeDrop(zv::GameObject* objt) override;
};

}  // namespace zorvani
