// The drawing screens around the canvas: the page behind (or over) the strokes, the saved
// picture as a layer to paint over, the snapshot with its panels out of the way, and the
// confirmed delete. Leaves out the tools and the canvas (draw_tool_manager.h, stroke_canvas.h).
#pragma once

#include <vector>

#include "common_ui/panel_animation.h"
#include "drawing_studio/draw_area.h"
#include "drawing_studio/draw_module.h"
#include "drawing_studio/drawing_contents.h"
#include "drawing_studio/snap_shot_panel.h"
#include "drawing_studio/tool_bar.h"
#include "pictures/screenshoot.h"
#include "platform/core/event.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace zorvani {

// The buttons and panels every drawing screen shares. Buttons left unset are wired elsewhere
// (or absent).
class DrawUI : public zv::Behaviour {
  public:
    // Scene data.
    DrawModule* _drawModule = nullptr;
    zv::Ref<PanelAnimation> _deletePanel;
    zv::Ref<SnapShotPanel> _snapShotPanel;
    zv::Ref<zv::Button> _undoBtn;
    zv::Ref<zv::Button> _deleteBtn;
    zv::Ref<zv::Button> _snapShot;
    zv::Ref<zv::Button> _eraserBtn;
    std::vector<zv::Ref<PanelHideable>> hideables;

    Screenshoot* GetScreenshoot() const { return _screenshoot.get(); }

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void HideUi();
    void ShowUI();
    void ShowSnapShotPanel();

  private:
    // The capture becomes the drawing's saved picture in memory (written only on save).
    void TakeCapture();

    zv::Ref<Screenshoot> _screenshoot;
    zv::EventToken _startToken = 0;
    zv::EventToken _endToken = 0;
};

// Painting pages, the free pages and the neon canvases.
class PaintDrawUI : public DrawUI {
  public:
    zv::Ref<PanelAnimation> _stampPanel;
    zv::Ref<zv::Button> _changeToolBtn;
    zv::Ref<zv::Button> _stampBtn;

  protected:
    void Start() override;
};

// Decorating scenes: stamps of the scene's own theme.
class DecorarDrawUi : public DrawUI {
  protected:
    void Start() override;
};

class PaintDrawManager : public zv::Behaviour {
  public:
    static inline zv::Ref<PaintDrawManager> Instance;

    // Scene data.
    zv::Ref<zv::Image> _originalImage;
    zv::Ref<zv::Image> _lastImage;
    zv::Ref<DrawModuleInstance> _drawModuleInstance;
    zv::Ref<DrawingContents> _contents;

    DrawArea* GetDrawArea() const { return _drawArea.get(); }

    // Confirmed: both files go, the saved layer empties and every stroke and stamp with them.
    void DeleteDraw();

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    const DrawData* Draw() const;
    void ShowLastImage(std::shared_ptr<const zv::Sprite> sprite);

    zv::Ref<DrawArea> _drawArea;
};

}  // namespace zorvani
