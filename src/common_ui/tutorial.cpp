/*
 * Plays the hand gesture chosen by `type`. Begin starts Move and Press through a routine that
 * first waits timeToWaitPress seconds, starts the tween sequences of MagicPaint and Pixel at once,
 * and does nothing for SwipeMenu. Move, MagicPaint and Pixel finish by switching the tutorial
 * object off; Press finishes in HandPress, which hides the object it sits on. Disabling kills the
 * running sequence, and a later activation plays the gesture from its beginning.
 */
#include "common_ui/tutorial.h"

#include <string>

#include "common_ui/world_units.h"
#include "platform/anim/animator.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace zorvani {

void HandPress::Awake() {
    if (auto* anim = GetComponent<zv::Animator>())
        anim->AddEventHandler(std::string(END_PRESS_EVENT), this,
                              [this] { OnEndPressAnimation(); });
}

void HandPress::OnEndPressAnimation() {
    // Raised before hiding, so listeners run while the hand is still active. The event is shared
    // by all hands and does not tell which one finished.
    PressComplete.Raise();
    gameObject()->SetActive(false);
}

void TutorialController::OnEnable() {
    // False on the first activation, which leaves the beginning to Start; without this test both
    // would start the gesture.
    if (_begun) Begin();
}

void TutorialController::Begin() {
    _begun = true;
    switch (type) {
        case TypeTutorial::Move:
            StartRoutine(AfterWait(&TutorialController::MoveTo));
            break;
        case TypeTutorial::Press:
            StartRoutine(AfterWait(&TutorialController::PressTutorial));
            break;
        case TypeTutorial::SwipeMenu:
            break;
        case TypeTutorial::MagicPaint:
            MagicPaintTutorial();
            break;
        case TypeTutorial::Pixel:
            PixelTutorial();
            break;
    }
}

// Deactivation stops routines by itself; the sequences are stopped here.
void TutorialController::OnDisable() {
    _sequence.Kill();
}

zv::Routine TutorialController::AfterWait(void (TutorialController::*tutorial)()) {
    co_await zv::Seconds(timeToWaitPress);
    (this->*tutorial)();
}

// The gestures use the hand and points without further checks when they start, so each calls this
// first. Press and Pixel have no end point to reach and pass false for `needsEnd`.
bool TutorialController::HasPoints(std::string_view tutorial, bool needsEnd) const {
    if (handTransform && initPoint && (endPoint || !needsEnd)) return true;
    zv::Log(std::string(tutorial) + " tutorial is missing its hand or one of its points");
    return false;
}

void TutorialController::ShowHand(bool shown) {
    handTransform->gameObject()->SetActive(shown);
}

void TutorialController::End() {
    zv::Log("End tutorial");
    gameObject()->SetActive(false);
}

void TutorialController::MoveTo() {
    if (!HasPoints("Move", true)) return;
    StartRoutine(MoveRoutine());
}

bool TutorialController::Arrived() const {
    zv::Vector3 hand = handTransform->position(), end = endPoint->position();
    // The height test catches a long frame that carries the hand past the end of an upward way
    // without landing near it.
    return zv::Vector3::Distance(hand, end) < ARRIVED_DISTANCE * WorldUnitLength(*this) ||
           hand.y > end.y;
}

zv::Routine TutorialController::MoveRoutine() {
    ShowHand(true);
    handTransform->set_position(initPoint->position());
    float elapsed = 0.f;
    _passes = 0;
    // One pass takes one second: the step per second is the whole way.
    zv::Vector3 way = endPoint->position() - initPoint->position();
    co_await zv::Seconds(MOVE_WAIT_SECONDS);
    bool moving = true;
    while (moving) {
        // Any of these can be destroyed during a wait, so they are tested after resuming. Leaving
        // here skips End, and the tutorial object stays active.
        if (!handTransform || !initPoint || !endPoint) co_return;
        handTransform->Translate(way * zv::Time::deltaTime);
        // Counts moving frames only; the pauses at the end and start points are not added.
        elapsed += zv::Time::deltaTime;
        co_await zv::EndOfFrame();
        if (!handTransform || !initPoint || !endPoint) co_return;
        if (Arrived()) {
            co_await zv::Seconds(ARRIVED_PAUSE_SECONDS);
            if (!handTransform || !initPoint) co_return;
            handTransform->set_position(initPoint->position());
            ++_passes;
            co_await zv::Seconds(ARRIVED_PAUSE_SECONDS);
        }
        // Goes on while moving time is left and fewer than two passes are done. With timeToAppear
        // 3 the second pass ends it after about 2 seconds of movement; with 1.5 the time runs out
        // during the second pass.
        moving = elapsed < timeToAppear && _passes <= 1;
    }
    End();
}

void TutorialController::PressTutorial() {
    if (!HasPoints("Press", false)) return;
    // Placed before it is shown, because enabling the hand starts its press clip.
    handTransform->set_position(initPoint->position());
    ShowHand(true);
}

void TutorialController::MagicPaintTutorial() {
    if (!HasPoints("MagicPaint", true)) return;
    zv::Transform* hand = handTransform.get();
    zv::Vector3 start = initPoint->position(), end = endPoint->position();
    hand->set_position(start);
    // A sequence still running would pull the same hand towards other places.
    _sequence.Kill();
    _sequence = zv::Sequence::Create();
    // The steps run one after another: the hand appears at 1 s, shrinks as if pressing, reaches
    // the end point at 3 s, is back at the start at 5.6 s, and the object goes off at 6.6 s.
    _sequence.SetLink(this)
        .AppendInterval(1.f)
        .AppendCallback([this] { ShowHand(true); })
        .AppendInterval(0.4f)
        .Append(zv::DOScale(hand, 0.7f, 0.6f))
        .Append(zv::DOMove(hand, end, 1.f))
        .Append(zv::DOScale(hand, 1.f, 0.6f))
        .AppendInterval(0.4f)
        .Append(zv::DOScale(hand, 0.7f, 0.6f))
        .Append(zv::DOMove(hand, start, 1.f))
        .Append(zv::DOScale(hand, 1.f, 0.6f))
        .AppendInterval(0.4f)
        .AppendCallback([this] { gameObject()->SetActive(false); });
}

void TutorialController::PressButton() {
    if (btnToPress) btnToPress->Press();
}

void TutorialController::PixelTutorial() {
    if (!HasPoints("Pixel", false)) return;
    zv::Transform* hand = handTransform.get();
    hand->set_position(initPoint->position());
    _sequence.Kill();
    _sequence = zv::Sequence::Create();
    // The picture appears at 1.3 s, the button is pressed when each shrink is complete, at 2.3 s
    // and 4.6 s, and the gesture ends at 4.9 s.
    _sequence.SetLink(this)
        .AppendInterval(1.3f)
        .AppendCallback([this] {
            if (HandImage) HandImage->set_enabled(true);
        })
        .AppendInterval(0.6f)
        .Append(zv::DOScale(hand, 0.7f, 0.4f))
        .AppendCallback([this] { PressButton(); })
        .Append(zv::DOScale(hand, 1.f, 0.3f))
        .AppendInterval(1.6f)
        .Append(zv::DOScale(hand, 0.7f, 0.4f))
        .AppendCallback([this] { PressButton(); })
        .Append(zv::DOScale(hand, 1.f, 0.3f))
        .AppendCallback([this] {
            // Hidden again so that the next activation also begins without the picture.
            if (HandImage) HandImage->set_enabled(false);
            gameObject()->SetActive(false);
        });
}

}  // namespace zorvani
