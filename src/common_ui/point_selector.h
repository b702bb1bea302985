// The row of page dots under a paged carousel: one dot per page, the current one lit, with an
// optional cycle of colours. Leaves out the row's layout: a layout group on the row places them.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/render/texture.h"
#include "platform/ui/image.h"

namespace zorvani {

struct PointSliderColors {
    std::shared_ptr<const zv::Sprite> offSprite;
    std::shared_ptr<const zv::Sprite> onSprite;
};

// One dot: of its two images exactly one is shown.
class PointSlider : public zv::Behaviour {
  public:
    // Scene data.
    zv::Ref<zv::Image> _onImage;
    zv::Ref<zv::Image> _offImage;

    void SetSprites(std::shared_ptr<const zv::Sprite> offSprite,
                    std::shared_ptr<const zv::Sprite> onSprite);
    void TurnOn(bool value);
    bool isOn() const;
};

class PointSelector : public zv::Behaviour {
  public:
    // Scene data: the dot template (its root carries a PointSlider), and the colour cycle.
    zv::Prefab _pointTemplate;
    bool allowDiferentColors = false;
    std::vector<PointSliderColors> colorSprites;

    // Starts a new dot list of `total` dark dots under the row; earlier dots stay where they are.
    void InstantiatePoints(int total);
    // Lights or darkens dot `index` of the current list; other indices do nothing.
    void TurnInIndex(int index, bool value);

    const std::vector<zv::Ref<PointSlider>>& points() const { return _points; }

  private:
    PointSlider* NewPoint();

    std::vector<zv::Ref<PointSlider>> _points;
};

}  // namespace zorvani
