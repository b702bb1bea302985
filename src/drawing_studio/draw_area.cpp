/*
 * Tracks pointers over the canvas and decides whether drawing is on. A press switches it on;
 * LateUpdate switches it off when the touch ends and brings the toolbars back. The sticker tool is
 * the exception and stays on between touches. The list of pointers inside is kept apart from the
 * pressed flag, since a press may slide off the canvas.
 */
#include "drawing_studio/draw_area.h"

#include <algorithm>

#include "drawing_studio/drawing_contents.h"
#include "drawing_studio/tool_bar.h"
#include "drawing_studio/tools.h"
#include "platform/core/input.h"
#include "platform/services/application.h"

namespace zorvani {

namespace {

// A finger that lifts leaves the surface in the same dispatch: that is the end of the touch,
// not a slide off the canvas.
bool FingerLifting(const zv::PointerEventData& e) {
    // Negative ids are not looked up among the touches and count as not lifting.
    if (e.pointerId < 0) return false;
    for (const zv::Touch& t : zv::Input::touches())
        if (t.fingerId == e.pointerId)
            return t.phase == zv::TouchPhase::Ended || t.phase == zv::TouchPhase::Canceled;
    return false;
}

}  // namespace

void DrawArea::Awake() {
    if (!DrawingContents)
        DrawingContents = gameObject()->GetComponentInChildren<zorvani::DrawingContents>(true);
}

void DrawArea::OnPointerEnter(zv::PointerEventData& eventData) {
    if (std::find(_pointersIn.begin(), _pointersIn.end(), eventData.pointerId) == _pointersIn.end())
        _pointersIn.push_back(eventData.pointerId);
    _pointerInDrawArea = true;
}

void DrawArea::OnPointerExit(zv::PointerEventData& eventData) {
    std::erase(_pointersIn, eventData.pointerId);
    _pointerInDrawArea = !_pointersIn.empty();
    // A press that began here keeps drawing on even when it slides outside; without one, leaving
    // switches drawing off.
    if (!_clickDownOnDrawArea && !FingerLifting(eventData)) _interactable = false;
}

void DrawArea::OnPointerDown(zv::PointerEventData&) {
    _clickDownOnDrawArea = true;
    _interactable = true;
}

void DrawArea::OnPointerUp(zv::PointerEventData&) {
    _clickDownOnDrawArea = false;
}

bool DrawArea::TouchEndedThisFrame() {
    if (zv::Application::isMobilePlatform()) {
        if (zv::Input::touchCount() < 1) return false;
        // On mobile the first touch alone decides, so lifting a second finger does not end
        // drawing.
        zv::TouchPhase phase = zv::Input::GetTouch(0).phase;
        return phase == zv::TouchPhase::Ended || phase == zv::TouchPhase::Canceled;
    }
    return zv::Input::GetMouseButtonUp(0);
}

void DrawArea::LateUpdate() {
    if (!TouchEndedThisFrame()) return;
    if (Tool::CurrentToolType == EnumTools::Sticker) {
        _interactable = true;
        return;
    }
    _interactable = false;
    if (DrawToolManagerUI* ui = DrawToolManagerUI::Instance.get()) ui->ShowToolbars(true);
}

bool DrawArea::Idle() const {
    // The frame of a mouse release is not idle, because LateUpdate has to see that release.
    return zv::Input::touchCount() == 0 && !zv::Input::GetMouseButtonUp(0);
}

}  // namespace zorvani
