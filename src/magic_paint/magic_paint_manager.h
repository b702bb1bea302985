// The scratch screen's manager: loads the chosen picture and puts it into the scene's coloured
// and outline images, and shows the tutorial hand on the first visits.
// Leaves out the cover and the scratching (EraseMask) and the choice itself (SelectionManager).
#pragma once

#include <memory>

#include "magic_paint/draw_sprites.h"
#include "platform/core/gameobject.h"
#include "platform/ui/image.h"

namespace zorvani {

class MagicPaintManager : public zv::Behaviour {
  public:
    // Settings-store key of the number of visits that showed the tutorial.
    static constexpr const char* MAGIC_PAINT_TUTORIAL = "TutorialMagicPainter";
    static inline zv::Ref<MagicPaintManager> Instance;

    // Scene data.
    zv::Ref<zv::RawImage> _coloredImage;
    zv::Ref<zv::RawImage> _transparentImage;
    int limitTutorial = 2;
    zv::Ref<zv::GameObject> tutorialObject;

    int selectedDrawId() const { return _selectedDrawId; }
    const std::shared_ptr<const DrawSprites>& drawSpritesData() const { return _drawSpritesData; }

  protected:
    void Awake() override { Init(); }
    void Start() override;
    void OnDestroy() override;

  private:
    void Init();
    void LoadSelectedId();
    void LoadDrawSelected();
    void Configure();
    void CheckTutorial();
    void ShowTutorial();
    void SetImageColored(std::shared_ptr<zv::Texture2D> texture);
    void SetImageTransparent(std::shared_ptr<zv::Texture2D> texture);

    std::shared_ptr<const DrawSprites> _drawSpritesData;
    int _selectedDrawId = 0;
};

}  // namespace zorvani
