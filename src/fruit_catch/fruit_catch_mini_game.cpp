/*
 * Runs one round as a chain of waits: intro panel in, fruit chosen, panel out, spawning started.
 * Start prepares the slots before the first round, and a restart goes through the same chain after
 * a delay. The end is reported from outside and raised as an event after a short wait.
 */
#include "fruit_catch/fruit_catch_mini_game.h"

#include "fruit_catch/fruit_generator.h"
#include "fruit_catch/slots_controller.h"
#include "platform/anim/tween.h"
#include "platform/core/time.h"
#include "platform/ui/canvas.h"

namespace zorvani {

void FruitCatchMiniGame::Start() {
    if (SlotsController* slots = slots_controller.get()) slots->initialize();
    start_routine(0.f);
}

void FruitCatchMiniGame::OnDestroy() {
    // The worm stops the game clock; whatever was running, the app leaves this scene moving.
    zv::Time::timeScale = 1.f;
}

void FruitCatchMiniGame::start_routine(float start_delay) {
    // An intro still running is stopped first, so two never overlap, and in_intro() follows the
    // newest one.
    StopRoutine(_round);
    _round = StartRoutine(RoundStart(start_delay));
}

void FruitCatchMiniGame::restart_routine() {
    on_restarted.Raise();
    start_routine(restart_delay);
}

void FruitCatchMiniGame::inform_round_ended() {
    StartRoutine(RoundEnd());
}

zv::Routine FruitCatchMiniGame::FadePanel(float to) {
    zv::CanvasGroup* group = main_canvas_group.get();
    if (!group) co_return;
    // The flag changes before the fade, so it is already off while the panel fades out.
    group->blocksRaycasts = to > 0.f;
    co_await zv::DOFade(group, to, PANEL_FADE_SECONDS);
}

zv::Routine FruitCatchMiniGame::RoundStart(float start_delay) {
    if (start_delay > 0.f) co_await zv::Seconds(start_delay);
    co_await FadePanel(1.f);
    co_await zv::Seconds(pre_start_wait_time);
    // The fruit is chosen before the generator starts, so spawning begins with the new selection.
    // With the default waits and no delay that is 0.37 + 2 + 2 + 0.37, about 4.7 seconds in.
    if (SlotsController* slots = slots_controller.get()) slots->select_next_fruit();
    co_await zv::Seconds(post_start_wait_time);
    co_await FadePanel(0.f);
    if (SlotsController* slots = slots_controller.get()) slots->reset_slot_scales();
    if (FruitGenerator* generator = fruit_generator.get()) generator->start_routine();
}

zv::Routine FruitCatchMiniGame::RoundEnd() {
    co_await zv::Seconds(on_end_wait_time);
    on_round_ended.Raise();
}

}  // namespace zorvani
