/*
 * Turns the x positions of a drag into page-turn requests. BeginDragAt sets the origin, and the
 * first DragTo that moves away from it only picks a direction; later ones restart the measure on a
 * reversal or raise a request once x reaches the threshold on that side. Both thresholds use the
 * width-scaled distance, so RefreshScale has to run before a drag begins.
 */
#include "common_ui/carrousel_slide.h"

#include "platform/render/screen.h"

namespace zorvani {

void CarrouselSlide::Awake() {
    RefreshScale(threshHold);
}

void CarrouselSlide::OnEnable() {
    RefreshScale(threshHold);
    _screenToken = zv::Screen::sizeChanged.Subscribe(this, [this] { RefreshScale(threshHold); });
}

void CarrouselSlide::OnDisable() {
    zv::Screen::sizeChanged.Unsubscribe(_screenToken);
}

void CarrouselSlide::RefreshScale(float newThresh) {
    threshHold = newThresh;
    // A threshold of 100 on a screen 1920 pixels wide becomes 150 pixels.
    _scaleThreshHold = threshHold * static_cast<float>(zv::Screen::width) / REFERENCE_SCREEN_WIDTH;
}

void CarrouselSlide::ChangeDirection(float newStart, SlideState dir) {
    _isGoingTo = dir;
    startPoint = newStart;
    lastDeltaX = 0.f;
    leftThreshHold = newStart - _scaleThreshHold;
    rightThreshHold = newStart + _scaleThreshHold;
}

void CarrouselSlide::RequestChange() {
    RequestMoveToEvent.Raise(_isGoingTo == SlideState::Right);
}

void CarrouselSlide::BeginDragAt(float x) {
    _isGoingTo = SlideState::Center;
    startPoint = x;
    deltaX = 0.f;
    leftThreshHold = x - _scaleThreshHold;
    rightThreshHold = x + _scaleThreshHold;
}

void CarrouselSlide::DragTo(float x) {
    lastDeltaX = deltaX;
    deltaX = x - startPoint;
    if (deltaX == lastDeltaX) return;
    switch (_isGoingTo) {
        case SlideState::Center:
            _isGoingTo = deltaX <= 0.f ? SlideState::Right : SlideState::Left;
            return;
        case SlideState::Right:
            FingerGoingLeft(x);
            return;
        case SlideState::Left:
            FingerGoingRight(x);
            return;
    }
}

// The next threshold is measured from the one just crossed, so one long drag turns a page per
// threshold distance.
void CarrouselSlide::MoveReference(float newStart, float x) {
    startPoint = newStart;
    // Both deltas move to the new origin together, or the next step would look like a reversal:
    // with a threshold of 100, a drag from 500 to 390 puts the origin at 400, and x = 380 then
    // gives -20, to be compared with -10, not -110.
    deltaX = lastDeltaX = x - newStart;
    leftThreshHold = newStart - _scaleThreshHold;
    rightThreshHold = newStart + _scaleThreshHold;
}

void CarrouselSlide::FingerGoingLeft(float x) {
    if (deltaX > lastDeltaX) {
        ChangeDirection(x, SlideState::Left);
        return;
    }
    if (x > leftThreshHold) return;
    MoveReference(leftThreshHold, x);
    RequestChange();
}

void CarrouselSlide::FingerGoingRight(float x) {
    if (deltaX < lastDeltaX) {
        ChangeDirection(x, SlideState::Right);
        return;
    }
    if (x < rightThreshHold) return;
    MoveReference(rightThreshHold, x);
    RequestChange();
}

}  // namespace zorvani
