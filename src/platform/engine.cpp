/*
 * Wires the engine together with one install call per subsystem on the given world; queued input
 * goes straight to Input::Feed, which takes no world.
 */
#include "platform/engine.h"

#include "platform/animator.h"
#include "platform/audio.h"
#include "platform/event_system.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/tween.h"

namespace zv {

void InstallEngine(World& world, const EngineConfig& config) {
    InstallInput(world);
    InstallUI(world);
    InstallTweens(world);
    InstallAnimators(world);
    InstallPhysics2D(world);
    InstallAudio(world, config.headless);
}

void QueueFrameInput(const std::vector<InputEvent>& events) { Input::Feed(events); }

}  // namespace zv
