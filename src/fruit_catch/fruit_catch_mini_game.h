// The round of the fruit-catch game: the intro panel that shows the next fruit, the start of the
// spawning, the end and the restart. Leaves out what a round's end looks like (the scene's wiring).
#pragma once

#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/core/routine.h"

namespace zv {
class CanvasGroup;
}

namespace zorvani {

class FruitGenerator;
class SlotsController;

class FruitCatchMiniGame : public zv::Behaviour {
  public:
    static constexpr float PANEL_FADE_SECONDS = 0.37f;

    float restart_delay = 2.f;
    float pre_start_wait_time = 2.f;
    float post_start_wait_time = 2.f;
    float on_end_wait_time = 1.f;
    zv::Ref<SlotsController> slots_controller;
    zv::Ref<zv::CanvasGroup> main_canvas_group;
    zv::Ref<FruitGenerator> fruit_generator;
    zv::Event<> on_round_ended;
    zv::Event<> on_restarted;

    void start_routine(float start_delay);
    void restart_routine();
    void inform_round_ended();

    bool in_intro() const { return !_round.isDone(); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    zv::Routine RoundStart(float start_delay);
    zv::Routine RoundEnd();
    zv::Routine FadePanel(float to);

    zv::RoutineHandle _round;
};

}  // namespace zorvani
