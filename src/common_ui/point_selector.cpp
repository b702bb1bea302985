/*
 * Fills a row with dots made from a template and switches each dot between its two images.
 * InstantiatePoints must run before TurnInIndex has a dot to act on. Lighting one dot leaves the
 * others alone, so the caller darkens the previous one itself.
 */
#include "common_ui/point_selector.h"

#include "platform/core/log.h"

namespace zorvani {

void PointSlider::SetSprites(std::shared_ptr<const zv::Sprite> offSprite,
                             std::shared_ptr<const zv::Sprite> onSprite) {
    if (_offImage) _offImage->sprite = std::move(offSprite);
    if (_onImage) _onImage->sprite = std::move(onSprite);
}

void PointSlider::TurnOn(bool value) {
    if (_onImage) _onImage->gameObject()->SetActive(value);
    if (_offImage) _offImage->gameObject()->SetActive(!value);
}

bool PointSlider::isOn() const {
    return _onImage && _onImage->gameObject()->activeSelf();
}

void PointSelector::InstantiatePoints(int total) {
    _points.clear();
    std::size_t colour = 0;
    for (int i = 0; i < total; ++i) {
        PointSlider* point = NewPoint();
        // Stops at the first failure, so points() can hold fewer than `total` dots.
        if (!point) return;
        if (allowDiferentColors && !colorSprites.empty()) {
            point->SetSprites(colorSprites[colour].offSprite, colorSprites[colour].onSprite);
            // Wraps round the cycle: with 3 colours, dots 0 to 4 take colours 0, 1, 2, 0, 1.
            colour = (colour + 1) % colorSprites.size();
        }
        point->TurnOn(false);
        _points.emplace_back(point);
    }
}

PointSlider* PointSelector::NewPoint() {
    if (!_pointTemplate) {
        zv::Log("PointSelector " + name() + " has no dot template");
        return nullptr;
    }
    zv::GameObject* go = zv::Instantiate(_pointTemplate, transform());
    PointSlider* point = go ? go->GetComponent<PointSlider>() : nullptr;
    if (!point) zv::Log("PointSelector " + name() + ": the dot template has no PointSlider");
    return point;
}

void PointSelector::TurnInIndex(int index, bool value) {
    if (index < 0 || index >= static_cast<int>(_points.size())) return;
    // The handle is empty once its dot has been destroyed, so a valid index alone is not enough.
    if (PointSlider* point = _points[static_cast<std::size_t>(index)].get()) point->TurnOn(value);
}

}  // namespace zorvani
