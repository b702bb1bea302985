// Templates of the app-lifetime services the splash creates, in the order it creates them.
// Leaves out the services' behaviour: each template only assembles its objects.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/gameobject.h"
#include "scene_flow/fade_overlay.h"

namespace zorvani {

// Services live on root objects, the only ones that survive scene loads, so these templates
// ignore the parent they are given.
zv::Prefab LocalizationServiceTemplate();
zv::Prefab AdsServiceTemplate();
zv::Prefab AnalyticsServiceTemplate();

// Every app-lifetime service, in creation order; a new service joins this list.
std::vector<zv::Prefab> AppServiceTemplates();

// For a run opened straight on a later scene (--scene): creates the services when the splash
// did not. Each keeps its first copy, so this only fills what is missing.
void CreateMissingAppServices();

}  // namespace zorvani
