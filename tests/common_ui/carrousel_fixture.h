// A headless UI world holding a carousel of plain pages 1280 units apart, its page buttons, a
// dot row and a swipe area, with counts of the slides and bounces the carousel starts.
#pragma once

#include <string>
#include <vector>

#include "common_ui/carrousel.h"
#include "common_ui/carrousel_infinity.h"
#include "common_ui/carrousel_slide.h"
#include "common_ui/point_selector.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {

inline constexpr float PAGE_WIDTH = 1280.f;
inline constexpr float FRAME = 1.f / 60.f;

class TestPage : public CarrouselItem {};

// Places the strip on the page without animation, as the screens' carousels do.
class TestCarrousel : public CarrouselPaged<TestPage> {
  public:
    void SetPositionByIndex(int index) override {
        CarrouselPaged::SetPositionByIndex(index);
        transform()->set_localPosition(GetNewPositionByIndex(index));
    }
    zv::Routine StartMove(zv::Vector3 newPos) override {
        ++slides;
        return CarrouselPaged::StartMove(newPos);
    }
    zv::Routine StartMoveBounce(zv::Vector3 newPos) override {
        ++bounces;
        return CarrouselPaged::StartMoveBounce(newPos);
    }
    int slides = 0;
    int bounces = 0;
};

class TestInfinity : public CarrouselInfinity<TestPage> {};

// A dot: a root with two stacked images, "On" and "Off".
inline zv::Prefab DotTemplate() {
    return [](zv::Transform* parent) {
        zv::GameObject* root = zv::GameObject::CreateUI("Dot", parent);
        auto* dot = root->AddComponent<PointSlider>();
        dot->_onImage =
            zv::GameObject::CreateUI("On", root->transform())->AddComponent<zv::Image>();
        dot->_offImage =
            zv::GameObject::CreateUI("Off", root->transform())->AddComponent<zv::Image>();
        return root;
    };
}

inline zv::Prefab PageTemplate() {
    return [](zv::Transform* parent) {
        zv::GameObject* go = zv::GameObject::CreateUI("NewPage", parent);
        go->AddComponent<TestPage>();
        return go;
    };
}

class CarrouselTest : public zv::test::UITest {
  protected:
    // Builds the screen with `pages` pages; C is the carousel type. Awake runs after the fields
    // are set, as in a scene load.
    template <class C = TestCarrousel>
    C* Build(int pages) {
        zv::World::BuildGuard guard(world);
        zv::Canvas* canvas = MakeCanvas();
        zv::Transform* root = canvas->transform();
        zv::Image* area = MakeImage("SwipeArea", root, {640.f, 360.f}, {1280.f, 720.f});
        slide = area->gameObject()->AddComponent<CarrouselSlide>();
        slide->threshHold = 150.f;

        strip = zv::GameObject::CreateUI("Strip", area->transform());
        auto* stripRect = static_cast<zv::RectTransform*>(strip->transform());
        stripRect->set_sizeDelta({PAGE_WIDTH, 720.f});
        auto* carrousel = strip->AddComponent<C>();
        carrousel->_carrouselItem = PageTemplate();
        for (int i = 0; i < pages; ++i) {
            zv::GameObject* go =
                zv::GameObject::CreateUI("Page" + std::to_string(i), strip->transform());
            auto* rect = static_cast<zv::RectTransform*>(go->transform());
            rect->set_sizeDelta({PAGE_WIDTH, 720.f});
            rect->set_anchoredPosition(
                {PAGE_WIDTH / 2.f + PAGE_WIDTH * static_cast<float>(i), 0.f});
            carrousel->Items.emplace_back(go->AddComponent<TestPage>());
        }

        previousButton = MakeImage("Previous", root, {100.f, 360.f}, {150.f, 150.f})
                             ->gameObject()
                             ->AddComponent<zv::Button>();
        nextButton = MakeImage("Next", root, {1180.f, 360.f}, {150.f, 150.f})
                         ->gameObject()
                         ->AddComponent<zv::Button>();
        carrousel->previous = previousButton;
        carrousel->next = nextButton;

        dots = zv::GameObject::CreateUI("Dots", root)->AddComponent<PointSelector>();
        dots->_pointTemplate = DotTemplate();
        return carrousel;
    }

    // The screen's opening: the start page, then the dots.
    template <class C>
    void Open(C* carrousel, int startPage) {
        carrousel->SetPositionByIndex(startPage);
        carrousel->InitPoints();
    }

    // Steps until nothing moves and no turn is queued (at most `seconds`).
    template <class C>
    void Settle(C* carrousel, float seconds = 5.f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (!carrousel->isMoving && carrousel->CurrentIndex == carrousel->StackMove) return;
            Step();
        }
    }

    float StripX() const { return strip->transform()->localPosition().x; }
    static float CentreOf(int page) {
        return -(PAGE_WIDTH / 2.f + PAGE_WIDTH * static_cast<float>(page));
    }

    // The index of the one lit dot of the current list; -1 when none or several are lit.
    int LitDot() const {
        int lit = -1;
        const auto& points = dots->points();
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!points[i]->isOn()) continue;
            if (lit != -1) return -1;
            lit = static_cast<int>(i);
        }
        return lit;
    }

    zv::GameObject* strip = nullptr;
    CarrouselSlide* slide = nullptr;
    PointSelector* dots = nullptr;
    zv::Button* previousButton = nullptr;
    zv::Button* nextButton = nullptr;
};

}  // namespace zorvani::testing
