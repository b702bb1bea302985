// The palette of the picture being played and the colour the child has picked from it.
// Leaves out the colour buttons (paint_tiles_ui.h) and what a picked colour paints.
#pragma once

#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zorvani {

class IColorHandler {
  public:
    virtual ~IColorHandler() = default;
    // Replaces the palette and returns to the initial colour.
    virtual void SetColors(const std::vector<zv::Color>& colors) = 0;
    virtual zv::Color GetColorByIndex(int index) const = 0;
    virtual int GetColorsAmount() const = 0;
    virtual void SetToInitialColor() = 0;
    virtual int GetCurrentColorIndex() const = 0;
};

class ColorManager : public zv::Behaviour, public IColorHandler {
  public:
    // Set when created, cleared when that one is destroyed.
    static inline zv::Ref<ColorManager> Instance;

    // Scene data.
    std::vector<zv::Color> _colors;
    // The scene's starting list shows its first colour as white; a palette set later keeps
    // its own blank colour.
    bool isWhiteTheFirstColor = true;
    int _initialIndexColor = 0;

    void SetColors(const std::vector<zv::Color>& colors) override;
    // A colour outside the palette gives white, with a diagnostic line.
    zv::Color GetColorByIndex(int index) const override;
    int GetColorsAmount() const override { return static_cast<int>(_colors.size()); }
    void SetToInitialColor() override { _currentColorIndex = _initialIndexColor; }
    int GetCurrentColorIndex() const override { return _currentColorIndex; }

    // An index outside the palette is not selected; returns whether it was.
    bool SelectColorIndex(int newColorSelected);
    zv::Color CurrentColor() const { return GetColorByIndex(_currentColorIndex); }
    int CurrentColorIndex() const { return _currentColorIndex; }
    int ColorAmount() const { return GetColorsAmount(); }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void WhitenFirst();

    int _currentColorIndex = 0;
};

}  // namespace zorvani
