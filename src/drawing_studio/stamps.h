// Stamps: the anchor that holds a placed stamp's place in the undo history, the handle the
// child sees, taps bigger, drags and erases, and the panel a stamp is picked from.
// Leaves out placing stamps (draw_tool_manager.h) and the theme sets (draw_module.h).
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/event_system.h"

namespace zv {
class AudioSource;
class Button;
class Image;
class RectTransform;
class Sprite;
}  // namespace zv

namespace zorvani {

class DrawModule;
class PanelAnimation;
class ShowAdsInScene;
class StampHandler;

// Anchor and handle are separate objects: the anchor has a place in the drawing world, the handle
// one on the screen. Disabling the anchor hides the handle, and destroying it destroys the handle.
class Stamp : public zv::Behaviour {
  public:
    static constexpr std::string_view NAME = "Stamp";
    // Its index in the undo history: the key that erases it.
    int sortingOrder = 0;

    StampHandler* GetStampHandler() const { return _stampHandler.get(); }
    void Setup(zv::Transform* parent, zv::Vector3 initialPos);
    // Call it after Setup; the handle does not follow later moves of the anchor.
    void SetStampHandler(StampHandler* newStampHandler);
    void OnEraser();

  protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    zv::Ref<StampHandler> _stampHandler;
    // Kept for OnDestroy, and meaningful only once a handle has been set.
    zv::EventToken _eraserToken = 0;
};

// Under the Sticker tool a tap grows the stamp and a drag moves it; under Borrador a tap raises
// EraserEvent and leaves the hiding to its subscriber.
class StampHandler : public zv::Behaviour,
                     public zv::IPointerClickHandler,
                     public zv::IPointerDownHandler,
                     public zv::IPointerUpHandler,
                     public zv::IBeginDragHandler,
                     public zv::IDragHandler {
  public:
    // Side lengths in the order that taps step through; the first is also the starting size.
    static constexpr std::array<float, 4> SIZES = {90.f, 128.f, 160.f, 212.f};
    static constexpr std::string_view NAME = "StampHandler";
    zv::Event<> EraserEvent;
    zv::Ref<zv::Image> _stampImage;
    // Holds from a press under the Sticker tool until the release.
    bool canDrag = false;
    // Outlives the release, until the click handler has seen it.
    bool dragging = false;

    int currentSizeIndex() const { return _currentSizeIndex; }
    void SetSprite(std::shared_ptr<const zv::Sprite> newSprite);

    void OnPointerClick(zv::PointerEventData& eventData) override;
    void OnPointerDown(zv::PointerEventData& eventData) override;
    void OnPointerUp(zv::PointerEventData& eventData) override;
    void OnBeginDrag(zv::PointerEventData& eventData) override;
    void OnDrag(zv::PointerEventData& eventData) override;

  protected:
    void Awake() override;

  private:
    void SetSize(float side);

    zv::Ref<zv::RectTransform> _rectTransform;
    int _currentSizeIndex = 0;
    // The pointer's latest offset from the pivot, overwritten by each drag event.
    zv::Vector2 _local;
};

class StampButton : public zv::Behaviour {
  public:
    zv::Ref<zv::Button> _btn;
    zv::Ref<zv::Image> _btnImage;
    zv::Button* Btn() const { return _btn.get(); }
    void SetSprite(std::shared_ptr<const zv::Sprite> newSprite);

  protected:
    void Awake() override;
};

class StampsPanel : public zv::Behaviour {
  public:
    zv::Ref<PanelAnimation> _panel;
    // Not owned, and read in Start, so it must be set before then and still be alive.
    DrawModule* _drawModule = nullptr;
    zv::Ref<zv::AudioSource> SelectStampSound;
    zv::Ref<ShowAdsInScene> adShower;

    void OnClickStamp(int index);
    const std::vector<zv::Ref<StampButton>>& Buttons() const { return _stampBtnsList; }

  protected:
    void Start() override;

  private:
    // A button's position here is the stamp index its tap reports.
    std::vector<zv::Ref<StampButton>> _stampBtnsList;
};

}  // namespace zorvani
