// The paged carousel: a strip of pages that slides so one page is centred, with page buttons,
// page dots, a linear slide, a bounce past either end and page turns queued during a slide.
// Leaves out where the strip stands for a page: each screen's concrete carousel places it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "common_ui/carrousel_item.h"
#include "common_ui/carrousel_slide.h"
#include "common_ui/point_selector.h"
#include "platform/core/log.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace zorvani {

namespace carrousel_detail {
// How far a glide of `duration` seconds has come after `elapsed`; a zero duration is there at once.
inline float Progress(float elapsed, float duration) {
    return duration > 0.f ? zv::Mathf::Clamp01(elapsed / duration) : 1.f;
}
// The point at `t` of the way from `from` to `to`; exactly `to` at the end.
inline zv::Vector3 Along(zv::Vector3 from, zv::Vector3 to, float t) {
    return t >= 1.f ? to : zv::Vector3::Lerp(from, to, t);
}
}  // namespace carrousel_detail

// What every carousel shares, whatever it does at the ends of its strip. T is the page type.
template <class T>
class CarrouselBase : public zv::Behaviour, public ICarrouseleable {
    static_assert(std::is_base_of_v<CarrouselItem, T>, "carousel pages derive from CarrouselItem");

  public:
    // Scene data (or set by the screen).
    zv::Prefab _carrouselItem;
    std::vector<zv::Ref<T>> Items;
    zv::Ref<zv::Button> previous;
    zv::Ref<zv::Button> next;
    // Found in the scene when the carousel wakes, unless set before.
    zv::Ref<PointSelector> _pointSelector;
    zv::Ref<CarrouselSlide> _carrouselSlider;

    int CurrentIndex = 0;
    // The page the carousel is heading for; differs from CurrentIndex while turns are queued.
    int StackMove = 0;
    bool isMoving = false;
    float timeToMove = 0.45f;

    int PageCount() const { return static_cast<int>(Items.size()); }
    // Null outside the page range.
    T* PageAt(int index) const {
        if (index < 0 || index >= PageCount()) return nullptr;
        return Items[static_cast<std::size_t>(index)].get();
    }
    zv::Vector3 CurrentPositionY() const {
        return {0.f, this->transform()->localPosition().y, 0.f};
    }
    bool HasOnlyOnePage() const { return PageCount() < 2; }
    bool IsNotTheFirst() const { return CurrentIndex != 0; }
    bool IsNotTheLast() const { return CurrentIndex < PageCount() - 1; }
    bool IsOnStartLimit() const { return CurrentIndex == 0; }
    bool IsOnEndLimit() const { return PageCount() == CurrentIndex + 1; }
    bool CanChange(bool) const { return !isMoving; }

    // A copy of the page template, as the strip's last page.
    T* InstanceNewItem() {
        if (!_carrouselItem) {
            zv::Log("Carrousel " + this->name() + " has no page template");
            return nullptr;
        }
        zv::GameObject* go = zv::Instantiate(_carrouselItem, this->transform());
        T* item = go ? go->GetComponent<T>() : nullptr;
        if (!item) {
            zv::Log("Carrousel " + this->name() + ": the page template has no page component");
            return nullptr;
        }
        Items.emplace_back(item);
        return item;
    }

    void Clean() override {
        Items.clear();
        zv::Transform* strip = this->transform();
        for (int i = 0; i < strip->childCount(); ++i) {
            zv::GameObject* child = strip->GetChild(i)->gameObject();
            if (child->GetComponent<T>()) zv::Destroy(child);
        }
    }

    // One dot per page, the current one lit.
    void InitPoints() override {
        if (!_pointSelector) return;
        _pointSelector->InstantiatePoints(PageCount());
        _pointSelector->TurnInIndex(CurrentIndex, true);
    }

    void SetIndex(int index) override {
        if (index < 0 || index >= PageCount()) return;
        CurrentIndex = StackMove = index;
    }

    // The slide: the strip goes in a straight line to `newPos` in timeToMove seconds, one step
    // per frame, ending exactly there. Started by the caller with StartRoutine.
    virtual zv::Routine StartMove(zv::Vector3 newPos) {
        isMoving = true;
        zv::Transform* strip = this->transform();
        const zv::Vector3 start = strip->localPosition();
        const float duration = timeToMove;
        float elapsed = 0.f;
        while (elapsed <= duration) {
            elapsed += zv::Time::deltaTime;
            strip->set_localPosition(carrousel_detail::Along(
                start, newPos, carrousel_detail::Progress(elapsed, duration)));
            co_await zv::NextFrame();
        }
        isMoving = false;
    }

  protected:
    // Derived carousels that wake call this first.
    void Awake() override {
        if (!_carrouselSlider) _carrouselSlider = zv::FindObjectOfType<CarrouselSlide>();
        if (!_pointSelector) _pointSelector = zv::FindObjectOfType<PointSelector>();
        // The page buttons run the most derived page turn.
        if (previous) previous->onClick.Subscribe(this, [this] { this->ChangePage(false); });
        if (next) next->onClick.Subscribe(this, [this] { this->ChangePage(true); });
    }
    // A stopped slide must not leave the carousel believing it still moves.
    void OnDisable() override { isMoving = false; }

    void QueueTurn(int step) { StackMove = std::clamp(StackMove + step, -1, PageCount()); }

    // Makes `index` the current page: the old page and its dot go dark, the new ones light up.
    void TurnTo(int index) {
        Mark(CurrentIndex, false);
        CurrentIndex = index;
        if (T* page = PageAt(CurrentIndex)) page->SetSelect(true);
        StackMove = CurrentIndex;
        if (_pointSelector) _pointSelector->TurnInIndex(CurrentIndex, true);
    }

  private:
    void Mark(int index, bool value) {
        if (T* page = PageAt(index)) page->SetSelect(value);
        if (_pointSelector) _pointSelector->TurnInIndex(index, value);
    }
};

// The carousel with ends: page buttons that hide at the ends and a bounce past them.
template <class T>
class Carrousel : public CarrouselBase<T> {
  public:
    float timeToBounce = 0.55f;

    void CheckIfHaveToShowButtons() {
        const bool several = !this->HasOnlyOnePage();
        Show(this->previous, several && this->IsNotTheFirst());
        Show(this->next, several && this->IsNotTheLast());
    }

    // Makes `index` current without moving anything; concrete carousels add the placement.
    void SetPositionByIndex(int index) override {
        this->CurrentIndex = this->StackMove = index;
        if (T* page = this->PageAt(index)) page->SetSelect(true);
        CheckIfHaveToShowButtons();
    }

    // During a slide or bounce the turn is only queued (up to one step beyond either end);
    // otherwise it turns to the neighbour, if there is one.
    void ChangePage(bool toNext) override {
        const int step = toNext ? 1 : -1;
        if (this->isMoving) {
            this->QueueTurn(step);
            return;
        }
        if (toNext ? !this->IsNotTheLast() : !this->IsNotTheFirst()) return;
        this->TurnTo(this->CurrentIndex + step);
        CheckIfHaveToShowButtons();
    }

    // The bounce: out to `newPos` in half of timeToBounce and back to where the strip rested in
    // the other half; it also drops any queued turn.
    virtual zv::Routine StartMoveBounce(zv::Vector3 newPos) {
        this->isMoving = true;
        zv::Transform* strip = this->transform();
        const zv::Vector3 rest = strip->localPosition();
        const float half = timeToBounce * 0.5f;
        zv::Vector3 start = rest;
        float elapsed = 0.f;
        while (elapsed <= half) {
            elapsed += zv::Time::deltaTime;
            strip->set_localPosition(
                carrousel_detail::Along(start, newPos, carrousel_detail::Progress(elapsed, half)));
            co_await zv::NextFrame();
        }
        elapsed = 0.f;
        start = strip->localPosition();
        while (elapsed <= half) {
            elapsed += zv::Time::deltaTime;
            strip->set_localPosition(
                carrousel_detail::Along(start, rest, carrousel_detail::Progress(elapsed, half)));
            co_await zv::NextFrame();
        }
        this->isMoving = false;
        this->StackMove = this->CurrentIndex;
    }

  private:
    static void Show(const zv::Ref<zv::Button>& button, bool shown) {
        if (button) button->gameObject()->SetActive(shown);
    }
};

// The page turning every paged screen uses: swipes turn pages when nothing moves, each turn
// slides the strip to centre the new page, a turn past an end bounces half a page, and turns
// pressed during a slide are carried out (at most one) once it ends.
template <class T>
class CarrouselPaged : public Carrousel<T> {
  public:
    // Swipes that arrive while the strip moves are dropped.
    void SliderMove(bool toNext) {
        if (!this->isMoving) this->ChangePage(toNext);
    }

    // The strip position that centres page `index`.
    zv::Vector3 GetNewPositionByIndex(int index) const {
        T* page = this->PageAt(index);
        const float x = page ? page->GetRectTransformX() : 0.f;
        return {-x, this->transform()->localPosition().y, 0.f};
    }

    // A press at an end during a slide is queued like any other, so it bounces once the slide ends.
    void ChangePage(bool toNext) override {
        if (!this->PageAt(this->CurrentIndex)) return;
        const bool pastEnd = toNext ? this->IsOnEndLimit() : this->IsOnStartLimit();
        if (pastEnd && !this->isMoving) {
            this->StartRoutine(this->StartMoveBounce(BouncePosition(toNext)));
            return;
        }
        Carrousel<T>::ChangePage(toNext);
        if (this->CanChange(toNext))
            this->StartRoutine(this->StartMove(GetNewPositionByIndex(this->CurrentIndex)));
    }

  protected:
    void Start() override {
        if (this->_carrouselSlider)
            this->_carrouselSlider->RequestMoveToEvent.Subscribe(
                this, [this](bool toNext) { SliderMove(toNext); });
    }

    void Update() override {
        if (this->CurrentIndex != this->StackMove && !this->isMoving)
            this->ChangePage(this->CurrentIndex < this->StackMove);
    }
    // Nothing is queued, or a slide is on (its routine keeps the frames coming).
    bool Idle() const override { return this->CurrentIndex == this->StackMove || this->isMoving; }

  private:
    // Half a page beyond the current one, on the side the child pushed towards.
    zv::Vector3 BouncePosition(bool toNext) const {
        zv::Vector3 position = GetNewPositionByIndex(this->CurrentIndex);
        T* page = this->PageAt(this->CurrentIndex);
        const float half = page ? page->GetLocalSizeX() * 0.5f : 0.f;
        position.x += toNext ? -half : half;
        return position;
    }
};

}  // namespace zorvani
