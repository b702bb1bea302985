// The win panel's balloons: each rises from its start place at a fresh random speed and pops
// when tapped, with a sound and a burst in its colour; the layer re-colours and shows them all
// on every show. Leaves out the panel itself (Congratulations) and the balloons' look.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common_ui/available_colors.h"
#include "platform/core/event.h"
#include "platform/core/gameobject.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zv {
class AudioClip;
}

namespace zorvani {

class Globo : public zv::Behaviour, public zv::IPointerClickHandler {
  public:
    static constexpr int MIN_SPEED = 4;
    static constexpr int MAX_SPEED = 8;

    // World units per second, drawn again on every enable.
    float speed = 0.f;
    // Raised when a tap pops the balloon, before it goes inactive.
    zv::Event<Globo&> Popped;

    void SetColor(zv::Color color);
    zv::Color color() const;

    void OnPointerClick(zv::PointerEventData& eventData) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    void ReturnToStart();

    zv::Ref<zv::Image> _image;
    zv::Ref<zv::RectTransform> _rectTransf;
    zv::Vector3 _initialPos;
    // Layout rectangles keep their place by anchored position, so a resized canvas still finds it.
    zv::Vector2 _initialAnchored;
};

class GlobosPanel : public zv::Behaviour {
  public:
    std::shared_ptr<const AvailableColors> colors;

    const std::vector<zv::Ref<Globo>>& globos() const { return _globos; }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    std::vector<zv::Ref<Globo>> _globos;
};

// On the balloons layer: a pop sounds on the layer's AudioSource and restarts the next burst of
// a small pool at the balloon, tinted like it. Bursts play their clip whenever they are enabled.
class BalloonPopEffect : public zv::Behaviour {
  public:
    std::shared_ptr<const zv::AudioClip> popClip;
    std::vector<zv::Ref<zv::GameObject>> bursts;
    // The Image tinted with the balloon's colour, by path under each burst.
    std::string tintedChild = "Burst";

    void PlayAt(const Globo& balloon);

  protected:
    void Awake() override;
    // A burst cut off by hiding the layer must not replay on the next show.
    void OnDisable() override;

  private:
    std::size_t _next = 0;
};

}  // namespace zorvani
