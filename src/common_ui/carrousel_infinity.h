// The carousel without ends: turning past the last page goes to the first and back, and it
// never bounces. Leaves out the page buttons' visibility: they always stay as the screen set them.
#pragma once

#include "common_ui/carrousel.h"

namespace zorvani {

template <class T>
class CarrouselInfinity : public CarrouselBase<T> {
  public:
    void SetPositionByIndex(int index) override {
        this->CurrentIndex = this->StackMove = index;
        if (T* page = this->PageAt(index)) page->SetSelect(true);
    }

    // During a slide the turn is only queued; otherwise it turns, wrapping at both ends.
    void ChangePage(bool toNext) override {
        if (this->Items.empty()) return;
        const int step = toNext ? 1 : -1;
        if (this->isMoving) {
            this->QueueTurn(step);
            return;
        }
        const int count = this->PageCount();
        this->TurnTo(((this->CurrentIndex + step) % count + count) % count);
    }

  protected:
    // The screen fills a fresh page list after the carousel wakes.
    void Awake() override {
        this->Items.clear();
        CarrouselBase<T>::Awake();
    }
};

}  // namespace zorvani
