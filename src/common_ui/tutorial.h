// The tutorial hand that shows a gesture when a game starts: a move, a press, a paint stroke
// or two presses of a button, once per activation. Leaves out the hand's pictures and clips.
#pragma once

#include <string_view>

#include "platform/anim/tween.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {

// The pressing hand: its press clip ends by calling OnEndPressAnimation.
class HandPress : public zv::Behaviour {
  public:
    static constexpr std::string_view END_PRESS_EVENT = "OnEndPressAnimation";
    static inline zv::Event<> PressComplete;

    void OnEndPressAnimation();

  protected:
    void Awake() override;
};

enum class TypeTutorial { Move = 0, Press = 1, SwipeMenu = 2, MagicPaint = 3, Pixel = 4 };

class TutorialController : public zv::Behaviour {
  public:
    static constexpr float MOVE_WAIT_SECONDS = 0.5f;
    static constexpr float ARRIVED_DISTANCE = 0.2f;  // world units
    static constexpr float ARRIVED_PAUSE_SECONDS = 0.2f;

    zv::Ref<zv::Transform> initPoint;
    zv::Ref<zv::Transform> endPoint;
    zv::Ref<zv::Transform> handTransform;
    zv::Ref<zv::Button> btnToPress;
    zv::Ref<zv::Image> HandImage;
    float timeToAppear = 0.f;
    TypeTutorial type = TypeTutorial::Move;
    float timeToWaitPress = 4.2f;

    void MoveTo();
    void PressTutorial();
    void MagicPaintTutorial();
    void PixelTutorial();

    // Moving passes the Move gesture has finished (tests and tools).
    int passes() const { return _passes; }

  protected:
    // The first activation starts on the first frame; each later one starts when it happens.
    void Start() override { Begin(); }
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Begin();
    zv::Routine AfterWait(void (TutorialController::*tutorial)());
    zv::Routine MoveRoutine();
    bool HasPoints(std::string_view tutorial, bool needsEnd) const;
    bool Arrived() const;
    void ShowHand(bool shown);
    void PressButton();
    void End();

    zv::Sequence _sequence;
    int _passes = 0;
    bool _begun = false;
};

}  // namespace zorvani
