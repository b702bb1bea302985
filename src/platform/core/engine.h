// Installs every engine subsystem into a world in the order the frame needs them, and hands
// each frame's raw input to the input layer. The one place that knows all the subsystems.
#pragma once

#include <vector>

#include "platform/core/input_event.h"
#include "platform/core/world.h"

namespace zv {

struct EngineConfig {
    bool headless = false;  // sounds are recorded, not played
};

void InstallEngine(World& world, const EngineConfig& config);
// The events of the coming frame; consumed in the input phase.
void QueueFrameInput(const std::vector<InputEvent>& events);

}  // namespace zv
