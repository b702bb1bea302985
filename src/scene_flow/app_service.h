// The rule every app-lifetime service and per-scene manager follows for its static Instance.
// Leaves out what the services do; each keeps its own Ref<T> Instance.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/core/scene.h"

namespace zorvani {

// The first live copy becomes `instance` and survives scene loads; any later copy removes its
// object at once and answers false, so its Awake stops there.
template <class T>
bool ClaimAppService(zv::Ref<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        zv::DestroyImmediate(self->gameObject());
        return false;
    }
    instance = self;
    zv::DontDestroyOnLoad(self->gameObject());
    return true;
}

// Clears `instance` only when it still names `self`: a duplicate going away leaves the first.
template <class T>
void ReleaseInstance(zv::Ref<T>& instance, const T* self) {
    if (instance.get() == self) instance.reset();
}

}  // namespace zorvani
