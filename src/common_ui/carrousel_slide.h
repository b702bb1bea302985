// The swipe detector of a paged screen: turns horizontal drags into page-turn requests, one per
// threshold distance, restarting the measure where the finger turns back.
// Leaves out the turning itself: carousels listen to RequestMoveToEvent.
#pragma once

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"

namespace zorvani {

enum class SlideState {
    Left = 0,    // the finger moves right
    Center = 1,  // not decided yet
    Right = 2,   // the finger moves left
};

// Sits on the area that receives the drags (drags that start on its children bubble up to it).
class CarrouselSlide : public zv::Behaviour,
                       public zv::IBeginDragHandler,
                       public zv::IDragHandler,
                       public zv::IEndDragHandler {
  public:
    static constexpr float REFERENCE_SCREEN_WIDTH = 1280.f;

    // true asks for the next page, false for the previous one.
    zv::Event<bool> RequestMoveToEvent;
    // Scene data: drag distance per page turn, in pixels of a 1280-pixel-wide screen.
    float threshHold = 100.f;

    void RefreshScale(float newThresh);
    float GetThreshHold() const { return threshHold; }
    float scaleThreshHold() const { return _scaleThreshHold; }
    SlideState isGoingTo() const { return _isGoingTo; }

    // Restarts the measure at `newStart` (screen pixels) going `dir`.
    void ChangeDirection(float newStart, SlideState dir);
    void RequestChange();

    // The drag in screen x pixels; the pointer handlers forward to these.
    void BeginDragAt(float x);
    void DragTo(float x);

    void OnBeginDrag(zv::PointerEventData& eventData) override {
        BeginDragAt(eventData.position.x);
    }
    void OnDrag(zv::PointerEventData& eventData) override { DragTo(eventData.position.x); }
    void OnEndDrag(zv::PointerEventData&) override {}

  protected:
    void Awake() override;
    // The threshold follows the screen's width while enabled, a resized window included.
    void OnEnable() override;
    void OnDisable() override;

  private:
    void MoveReference(float newStart, float x);
    void FingerGoingLeft(float x);
    void FingerGoingRight(float x);

    float _scaleThreshHold = 0.f;
    float startPoint = 0.f;
    float deltaX = 0.f;
    float lastDeltaX = 0.f;
    SlideState _isGoingTo = SlideState::Center;
    float leftThreshHold = 0.f;
    float rightThreshHold = 0.f;
    zv::EventToken _screenToken = 0;
};

}  // namespace zorvani
