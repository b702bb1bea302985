// A vertical strip scrolled by holding arrow buttons and kept in place across scenes.
// Leaves out the strip's content and drag scrolling.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/event_system.h"

namespace zv {
class RectTransform;
}

namespace zorvani {

class VerticalSlider : public zv::Behaviour {
  public:
    // The visible window of a strip, in canvas units.
    static constexpr float VISIBLE_HEIGHT = 680.f;

    // Shared by every strip and kept across scenes until a strip is destroyed.
    static inline zv::Vector2 CurrentPos{0.f, 0.f};

    // Scene data: canvas units per second.
    float speed = 0.f;
    // When true, size changes of the strip keep the scroll height given by SetAlto.
    bool overrideAlto = false;

    // true moves the strip down, false up, until no finger is on the screen.
    void MoveTo(bool move);
    void StopMove();
    // Scroll height for content `alto` units high: none when it fits the window.
    void SetAlto(float alto);
    void Decrement(float distanceY);

    float alto() const { return _alto; }
    bool isMoving() const { return _isMoving; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    bool Idle() const override;
    void OnDestroy() override;

  private:
    void PlaceAtCurrentPos();
    void FollowSize();
    void Move();

    zv::Ref<zv::RectTransform> _rectTransform;
    float _initialPos = 0.f;
    float _alto = 0.f;
    bool _isMoving = false;
    float _dir = 0.f;
    float _lastHeight = 0.f;
};

// On an arrow button: pressing it scrolls the strip; lifting every finger stops it.
class ButtonMoveSlider : public zv::Behaviour, public zv::IPointerDownHandler {
  public:
    // Scene data.
    zv::Ref<VerticalSlider> sliderBar;
    bool _right = false;

    void OnPointerDown(zv::PointerEventData& eventData) override;
};

// Marks the strip's bar; it has no behaviour.
class SliderBar : public zv::Behaviour {};

}  // namespace zorvani
