/*
 * Times a scene from Start until a stop or the app quitting, then reports the elapsed time through
 * AnalyticsInstance.
 */
#include "app_shell/analytics/time_controller.h"

#include "app_shell/analytics/analytics.h"
#include "platform/core/time.h"

namespace zorvani {

void TimeController::Start() {
    StartTimer();
}

void TimeController::StartTimer() {
    _startTime = zv::Time::time;
}

void TimeController::StopTimer() {
    _finalTime = zv::Time::time - _startTime;
    // Seconds become minutes: 90 seconds are sent as 1.5.
    SendEvent(_finalTime / 60.f);
}

void TimeController::SendEvent(float finalTime) {
    AnalyticsInstance::SendEndGameEvent(GameName, finalTime);
}

void TimeController::OnApplicationQuit() {
    StopTimer();
}

}  // namespace zorvani
