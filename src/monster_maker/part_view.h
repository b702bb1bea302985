// One part placed on the monster: it pops in, cycles through three sizes on a tap, follows the
// finger over the background picture, and bursts away when deleted. Also the drag component
// and the small burst it leaves behind.
// Leaves out which parts a layer keeps: the layers create and delete them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "audio/trigger_sound.h"
#include "common_ui/drag_and_drop.h"
#include "monster_maker/monster_catalogue.h"
#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"

namespace zv {
class CanvasGroup;
class Image;
class Sprite;
}  // namespace zv

namespace zorvani {

struct PartScaleConfig {
    std::array<float, 3> Scales{1.f, 1.25f, 0.8f};
};

class PartView : public zv::Behaviour, public zv::IPointerClickHandler {
  public:
    static constexpr int32_t MAX_SCALE_AMOUNT = 2;
    static constexpr float APPEAR_DELAY = 0.3f;
    static constexpr float GROW_SECONDS = 0.15f;
    static constexpr float SHRINK_SECONDS = 0.1f;
    // Transparent pixels of a part let touches through to what lies behind.
    static constexpr float ALPHA_HIT_THRESHOLD = 0.5f;

    Category _category = Category::Body;
    std::string _subCategory;
    zv::Ref<zv::Image> _image;
    int32_t _scaleAmount = 0;
    bool _isIndestructible = false;
    bool _isScalable = true;
    bool _isFullSize = false;
    zv::Prefab _particle;
    // Where the burst goes: above the monster, not inside it.
    zv::Ref<zv::Transform> _particleParent;
    int32_t _id = 0;
    std::shared_ptr<const TriggerSoundConfig> _triggerSound;
    // Played when the part pops in.
    std::shared_ptr<const TriggerSoundConfig> _appearSound;
    PartScaleConfig _scaleConfig;

    void Appear(bool forceWithoutWait);
    void ShowNow();
    void Show(bool show);
    void SetSprite(std::shared_ptr<const zv::Sprite> sprite);
    void DeletePart();
    bool CanBeDestroyed() const { return !_isIndestructible; }
    bool IsDeleting() const { return _deleting; }
    void ChangeToNextScale();
    void ChangeScaleByValue(int32_t amount);
    void IncreaseScale() { _scaleAmount = _scaleAmount >= MAX_SCALE_AMOUNT ? 0 : _scaleAmount + 1; }
    void SetScaleAmount(int32_t amount) { _scaleAmount = amount; }
    void SetId(int32_t id) { _id = id; }
    void SetSubCategory(std::string subCategory) { _subCategory = std::move(subCategory); }
    int32_t ID() const { return _id; }
    Category CategoryId() const { return _category; }
    const std::string& SubCategoryValue() const { return _subCategory; }
    float CurrentScale() const;

    void OnPointerClick(zv::PointerEventData& eventData) override;

  protected:
    void Awake() override;

  private:
    void TweenToScale();
    bool _deleting = false;
};

// A part being dragged is the one shared pick: the trash can asks for it at the drop.
class PartMovable : public IsDragAndDropeable, public zv::IPointerDownHandler {
  public:
    static constexpr const char* BACKGROUND_NAME = "BackgroundImage";
    static constexpr float DRAG_ALPHA = 0.5f;

    static inline bool IsPick = false;
    static inline zv::Ref<PartView> CurrentPartView;

    zv::Ref<PartView> _partView;
    zv::Ref<zv::CanvasGroup> _CanvasGroup;
    bool flag = false;

    void OnBeginDrag(zv::PointerEventData& eventData) override;
    void OnDrag(zv::PointerEventData& eventData) override;
    void OnEndDrag(zv::PointerEventData& eventData) override;
    // Takes the press so the drag starts on this part, not on what lies under it.
    void OnPointerDown(zv::PointerEventData&) override {}
    // Ends a drag at once (a part being deleted is no longer the pick).
    void CancelDrag() { Release(); }

  protected:
    void Awake() override;
    zv::Vector2 DragDelta(const zv::PointerEventData& eventData) const override;
    // A part destroyed or a scene left mid-drag must not leave the pick behind.
    void OnDisable() override { Release(); }

  private:
    void Release();
    bool _dragging = false;
};

// Stars that fly out from a point and fade: the burst of a deleted part.
class PartBurst : public zv::Behaviour {
  public:
    static constexpr float SECONDS = 0.5f;
    static constexpr int STARS = 8;
    static constexpr float DISTANCE = 120.f;

  protected:
    void Start() override;
};

// The burst's template: STARS sparkles named "Star" around the object's centre.
zv::Prefab PartBurstTemplate();

}  // namespace zorvani
