// The tool manager: one Tool per configured kind, the current tool and its colour, and the
// per-frame input step that begins, extends and finishes strokes and places stamps.
// Leaves out the tool bar (tool_bar.h) and how strokes reach the screen (stroke_canvas.h).
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "drawing_studio/stamp_canvas.h"
#include "drawing_studio/tools.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"

namespace zv {
class AudioSource;
class Sprite;
}  // namespace zv

namespace zorvani {

class DrawArea;
class DrawingContents;
class DrawToolManagerUI;
class Line;

class DrawToolManager : public zv::Behaviour {
  public:
    static inline zv::Ref<DrawToolManager> Instance;

    // Scene data.
    std::vector<std::shared_ptr<const ToolData>> _dataTools;
    DrawingView _drawCamera;
    zv::Ref<zv::GameObject> _originalDrawTransform;
    zv::Ref<zv::GameObject> _stampsHandlersParent;
    zv::Ref<zv::AudioSource> StampSound;
    zv::Ref<zv::AudioSource> StampEraseSound;
    // A tapped stamp grows with its own sound when there is one, else with StampSound.
    zv::Ref<zv::AudioSource> StampGrowSound;
    zv::Prefab _stampTemplate;
    zv::Prefab _stampHandlerTemplate;
    bool _canUseLines = true;
    zv::Ref<DrawArea> _drawArea;

    Tool* CurrentTool() const { return _currentTool; }
    // Short strokes and drips get round ends unless the current tool's look says otherwise;
    // with no tool or no look they are round.
    bool CurrentToolRoundsEdges() const;
    // Null for a kind the scene does not offer.
    Tool* GetTool(EnumTools type) const;
    Line* CurrentLine() const { return currentLine.get(); }
    bool IsTouching() const { return _isTouching; }

    void CreateTools();
    void ChangeToolToType(EnumTools typeTool);
    void ChangeToolColor(zv::Color newColor);
    void SetStampIndex(int index) { Tool::IndexCurrentStamp = index; }
    std::shared_ptr<const zv::Sprite> CurrentStampSprite() const;
    static void UpdateStampBlockRaycast();

    void UseLineFeature();
    void LineFeatureOnClickBegan();
    void LineFeatureOnClickReleased();
    zv::Vector3 GetCurrentPlatformClickPosition(const DrawingView& camera) const;
    void UseStampFeature();
    void StampFeatureOnClickBegan();
    void OnEraserStamp(int index);
    void PlayStampSound();
    void PlayStampGrowSound();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    bool Idle() const override;
    void OnDestroy() override;

  private:
    DrawingContents* Contents() const;
    void ShowToolbars(bool show) const;

    std::map<EnumTools, std::unique_ptr<Tool>> _tools;
    Tool* _currentTool = nullptr;
    zv::Ref<DrawToolManagerUI> _uiManager;
    zv::Ref<Line> currentLine;
    bool _isTouching = false;
};

}  // namespace zorvani
