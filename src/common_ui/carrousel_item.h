// The page of a paged carousel and the two small interfaces carousels and pages share.
// Leaves out what a page shows: each screen derives its own page type.
#pragma once

#include "platform/core/gameobject.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

// What a screen asks of its carousel, whatever its page type.
class ICarrouseleable {
  public:
    virtual ~ICarrouseleable() = default;
    virtual void Clean() = 0;
    virtual void InitPoints() = 0;
    virtual void SetIndex(int index) = 0;
    virtual void ChangePage(bool next) = 0;
    virtual void SetPositionByIndex(int index) = 0;
};

class ICarrrouselPageable {
  public:
    virtual ~ICarrrouselPageable() = default;
    virtual void SetSelect(bool IsSelect) = 0;
};

class CarrouselItem : public zv::Behaviour, public ICarrrouselPageable {
  public:
    // Page types may do more when they become, or stop being, the current page.
    void SetSelect(bool isSelect) override { _isCurrentSelected = isSelect; }
    bool isCurrentSelected() const { return _isCurrentSelected; }

    int Index() const { return _index; }
    void set_Index(int index) { _index = index; }

    // The page's local x inside the strip.
    float GetRectTransformX() const;
    // The page's width as laid out (its size delta).
    float GetLocalSizeX() const;
    // From the page's pivot to its left edge.
    float SizeX() const;

  protected:
    void Awake() override;

  private:
    zv::RectTransform* Rect() const;

    int _index = 0;
    zv::Ref<zv::RectTransform> _rectTransform;
    bool _isCurrentSelected = false;
};

}  // namespace zorvani
