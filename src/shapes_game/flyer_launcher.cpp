/*
 * Answers each hole's correct-piece event by moving the next flyer to that hole and enabling it.
 */
#include "shapes_game/flyer_launcher.h"

#include "platform/core/world.h"
#include "shapes_game/pieze.h"

namespace zorvani {

void FlyerLauncher::Start() {
    for (PiezeContainer* hole : zv::FindObjectsOfType<PiezeContainer>())
        hole->OnCorrectPart.Subscribe(this, [this](PiezeContainer* filled) { Launch(filled); });
}

void FlyerLauncher::Launch(PiezeContainer* from) {
    // Skips entries whose object is gone: with entry 0 empty, the first call launches entry 1 and
    // leaves _next at 2.
    while (_next < flyers.size()) {
        zv::GameObject* flyer = flyers[_next++].get();
        if (!flyer) continue;
        if (from) flyer->transform()->set_position(from->transform()->position());
        flyer->SetActive(true);
        return;
    }
}

}  // namespace zorvani
