// The classic jigsaw picture screen: one picture per page, opening on the last chosen picture,
// whose choice stores picture and difficulty and opens the screen's next scene.
// Leaves out the extra pictures (the jigsaw uses none) and the layout.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/gameobject.h"
#include "puzzles/core/picture_selection.h"
#include "puzzles/core/puzzle_difficulty.h"

namespace zv {
class Animator;
}

namespace zorvani {

class GalleryItemPuzzleClassic : public CarrouselItem {
  public:
    static constexpr const char* CLICK_TRIGGER = "Click";

    // Scene data.
    zv::Ref<zv::Image> _drawImage;

    zv::Button* Btn() const { return _btn.get(); }
    void SetGalleryItem(PuzzleSprite drawSprite);
    void UpdateSelection() {}
    void OnClick();

  protected:
    void Awake() override;

  private:
    zv::Ref<zv::Button> _btn;
    zv::Ref<zv::Animator> _anim;
};

class CarrouselPuzzleClassic : public CarrouselPuzzle<GalleryItemPuzzleClassic> {};

class PuzzleClassicSelection : public CarrouselManager<CarrouselPuzzleClassic>,
                               public ISelecterPuzzleLevel {
  public:
    // Scene data.
    std::vector<PuzzleSprite> _puzzleSprites;
    std::shared_ptr<PuzzleSelectedData> _puzzleSelectionData;
    float pageWidth = 1280.f;
    // The number of difficulty levels the jigsaw has; a stored level beyond it opens the first.
    int levelCount = 1;

    void InstantiateItems() override;
    void OnClickPuzzleDraw(int index);
    void OnSelectLevel(int index) override;
    int currentPuzzleTypeSelection() const { return _currentPuzzleTypeSelection; }

  protected:
    void Awake() override;
    void Start() override;

  private:
    int _currentPuzzleTypeSelection = 0;
    bool _chosen = false;
};

}  // namespace zorvani
