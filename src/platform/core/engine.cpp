/*
 * Delegates setup to one installer per subsystem, run in a fixed sequence from input to audio; of
 * the config, the headless flag is read, and it goes to audio alone.
 */
#include "platform/core/engine.h"

#include "platform/anim/animator.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/input.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/event_system.h"

namespace zv {

void InstallEngine(World& world, const EngineConfig& config) {
    InstallInput(world);
    InstallUI(world);
    InstallTweens(world);
    InstallAnimators(world);
    InstallPhysics2D(world);
    InstallAudio(world, config.headless);
}

void QueueFrameInput(const std::vector<InputEvent>& events) {
    Input::Feed(events);
}

}  // namespace zv
