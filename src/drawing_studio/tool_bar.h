// The tool bar: a column of tool selectors, one paged strip of colour (or stamp) buttons per
// tool, the eraser toggle, the containers that slide away while a finger draws, and panels a
// capture hides. Leaves out the tools themselves (draw_tool_manager.h).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/ui/event_system.h"

namespace zv {
class AudioSource;
class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Sprite;
}  // namespace zv

namespace zorvani {

class DrawModule;
class ToggleButton;
class ToolData;
struct ToolsColors;
// The fixed underlying type lets ToolsBar store the enum by value here without its list of values.
enum class EnumTools : int32_t;

// A colour or stamp button; also the shape of a tool selector.
class ToolUI : public zv::Behaviour {
  public:
    zv::Ref<zv::Image> _imageBaseColor;
    // Optional outline drawn with the button; SetImages disables it when it has no sprite.
    zv::Ref<zv::Image> _imageWithLines;
    zv::Ref<zv::Button> _btn;

    zv::Button* Btn() const { return _btn.get(); }
    zv::Color Color() const { return _color; }
    bool IsSelected() const { return isSelected; }
    void SetImages(std::shared_ptr<const zv::Sprite> baseColor,
                   std::shared_ptr<const zv::Sprite> linesSprite);
    void SetColor(zv::Color newColor);
    // Selected buttons stand out by position.
    virtual void Select(bool value);

  protected:
    void Awake() override;
    zv::RectTransform* Rect() const;

    // Changed only in Select, together with the position, so the flag and the look agree.
    bool isSelected = false;
    zv::Color _color = zv::Color::white();
};

// Inherits images, colour and click button from ToolUI; only the axis that marks selection
// differs, x instead of y.
class ToolSelector : public ToolUI {
  public:
    void Select(bool value) override;
};

// Pages a strip sideways inside its parent. Positions run from 0 at the first button down to
// _lastPos, which is zero or negative.
class ToolBarSlider : public zv::Behaviour,
                      public zv::IBeginDragHandler,
                      public zv::IDragHandler,
                      public zv::IEndDragHandler {
  public:
    // Shared by all sliders: the position a strip takes whenever it is enabled.
    static inline zv::Vector2 CurrentPos{};
    // A swipe must be longer than this to turn the page; exactly 60 is not enough.
    float threshHoldMin = 60.f;
    float speed = 1.f;

    bool IsMoving() const { return _isMoving; }
    bool IsMeasuring() const { return _isDragin; }
    float LastPos() const { return _lastPos; }
    void MoveTo(bool move);
    // Slides to newPos.x, held between _lastPos and 0. The bounce that follows uses the direction
    // left by the last MoveTo.
    void StartMove(zv::Vector2 newPos);
    void StartMoveBounce(zv::Vector2 newPos, float globalTime);
    // The bar's travel from its size and its parent's (the visible page).
    void Measure();

    void OnBeginDrag(zv::PointerEventData& eventData) override;
    void OnDrag(zv::PointerEventData& eventData) override;
    void OnEndDrag(zv::PointerEventData&) override {}

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // Busy while a slide runs or a swipe is being measured, as Update is what completes both.
    bool Idle() const override { return !_isMoving && !_isDragin; }
    void OnDestroy() override { CurrentPos = {}; }

  private:
    // A page turn runs Move, BounceOut, BounceBack and back to None; at the end of the strip it
    // begins at BounceOut.
    enum class Phase { None, Move, BounceOut, BounceBack };
    void StartPhase(Phase phase, float from, float to, float seconds);

    zv::Ref<zv::RectTransform> _rectTransform;
    float _initialPos = 0.f;
    float _lastPos = 0.f;
    float _ancho = 0.f;
    bool _isMoving = false;
    // -1 moves the strip left towards later buttons, 1 moves it right. It also sets the side of
    // the overshoot.
    float _dir = 1.f;
    bool _isDragin = false;
    // Width of the visible page, taken from TestSizze on the parent; one MoveTo travels this far.
    float pageSize = 0.f;
    float _distance = 0.f;
    Phase _phase = Phase::None;
    // The running phase: start and end x, seconds gone and seconds in total. StartPhase sets all
    // four together.
    float _from = 0.f, _to = 0.f, _elapsed = 0.f, _duration = 0.f;
    // Where the bounce started and must end.
    float _bounceHome = 0.f;
    float _bounceTime = 0.f;
    // Size at the last Measure; Update measures again when the real size differs.
    zv::Vector2 _measuredSize;
};

// One tool's strip. It keeps at most one button selected and knows the tool type to activate when
// it is shown.
class ToolsBar : public zv::Behaviour {
  public:
    EnumTools Type() const { return _type; }
    void SetType(EnumTools type) { _type = type; }
    ToolBarSlider* Slider() const { return _slider.get(); }
    const std::vector<zv::Ref<ToolUI>>& Buttons() const { return _toolButtons; }
    ToolUI* Selected() const { return currentToolButtonSelected.get(); }
    bool IsToolSelected() const { return _isToolSelected; }

    void AddToolButton(ToolUI* newTool) { _toolButtons.emplace_back(newTool); }
    void SelectedToolBar(bool select);
    void DeselectTool();
    void SelectButtonTool(int index);
    void SelectButtonStampTool(int index);

  protected:
    void Awake() override;

  private:
    EnumTools _type{};
    bool _isToolSelected = false;
    std::vector<zv::Ref<ToolUI>> _toolButtons;
    // Null after DeselectTool, for example while the eraser is in use.
    zv::Ref<ToolUI> currentToolButtonSelected;
    zv::Ref<ToolBarSlider> _slider;
};

class ToolbarButtonSlide : public zv::Behaviour, public zv::IPointerClickHandler {
  public:
    // Passed to MoveTo: true pages towards later buttons, false back towards the first.
    bool _right = true;
    void OnPointerClick(zv::PointerEventData&) override;
};

// The visible size of a bar's page, whole pixels of the root canvas.
class TestSizze : public zv::Behaviour {
  public:
    zv::Vector2 ActualSize() const;

  protected:
    void Awake() override;

  private:
    zv::Ref<zv::RectTransform> _rt;
};

// Common interface for panels that can be put away and brought back, whether by sliding or by
// deactivating.
class IHideable {
  public:
    virtual ~IHideable() = default;
    virtual void HideNow() = 0;
    virtual void ShowNow() = 0;
};

class PanelHideable : public zv::Behaviour, public IHideable {};

// Slides out of the way by `hiddenOffset` while "show" is off, and back.
class ToolsContainer : public PanelHideable {
  public:
    zv::Vector2 hiddenOffset{-300.f, 0.f};
    float seconds = 0.25f;

    bool IsShow() const { return isShow; }
    // The state machine's "show" value.
    bool ShowValue() const { return _show; }
    // Ignores a repeat of the last request, so it can be called again without restarting the
    // slide.
    void Show(bool show);
    // Starts the same timed slide as Show but skips its repeat check, and so works whatever Show
    // was last asked.
    void HideNow() override { SetShow(false); }
    void ShowNow() override { SetShow(true); }

  protected:
    void Awake() override;

  private:
    void SetShow(bool show);
    bool isShow = true;
    bool _show = true;
    zv::Vector2 _home;
};

// Switches its object off and on at once, with no slide.
class HidePanel : public PanelHideable {
  public:
    void HideNow() override { gameObject()->SetActive(false); }
    void ShowNow() override { gameObject()->SetActive(true); }
};

class DrawToolManagerUI : public zv::Behaviour {
  public:
    static inline zv::Ref<DrawToolManagerUI> Instance;

    // Scene data.
    std::shared_ptr<const ToolsColors> _colors;
    std::vector<std::shared_ptr<const ToolData>> _toolsData;
    std::shared_ptr<const ToolData> _toolEraserData;
    zv::Prefab _toolUiTemplate;
    zv::Prefab _toolbarTemplate;
    zv::Prefab _toolSelectorTemplate;
    zv::Ref<zv::GameObject> _toolBarParent;
    zv::Ref<zv::GameObject> _toolSelectorParent;
    zv::Ref<zv::CanvasGroup> stampsCanvasGroup;
    zv::Ref<ToggleButton> _eraserBtn;
    // On: strips hold colours and each tool gets a selector. Off: strips hold the stamps of
    // _drawModule and there are no selectors.
    bool UseLines = true;
    // Plain pointer, not owned here; it is read only while the stamp strips are built, and null
    // leaves them empty.
    DrawModule* _drawModule = nullptr;
    // Feedback on the child's own picks (not on the first selection at start).
    zv::Ref<zv::AudioSource> toolPickSound;
    zv::Ref<zv::AudioSource> colourPickSound;

    const std::vector<zv::Ref<ToolsBar>>& ToolBars() const { return _toolBars; }
    const std::vector<zv::Ref<ToolSelector>>& ToolSelectors() const { return _toolSelectors; }
    ToolsBar* CurrentToolBar() const;
    ToolSelector* CurrentSelector() const;
    int IndexToolBarSelected() const { return _indexToolBarSelected; }
    // Survives a change of strip and the eraser, so the same button can be selected again.
    int IndexToolButtonSelected() const { return _indexToolButtonSelected; }

    void ShowToolbars(bool show);
    void ChangeToNextToolBar();
    void ChangeToolbarToIndex(int index);
    void SlideBar(bool dir);
    void EraserButtonPress();
    void SelectStamp(int index);
    void UpdateToolsSelectorColor(zv::Color newColor);
    void ChangeToolButtonSelected(int index);
    void ChangeStampToolSelected(int index);
    ToolsBar* InstantiateToolBar();
    ToolUI* InstanceColorsToolButtons(const ToolData& data, zv::Transform* parent);

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void InitializeTools();
    void ShowBar(int index, bool show);
    void DeselectSelectors();
    void SetEraserToggle(bool on);

    std::vector<zv::Ref<ToolsBar>> _toolBars;
    std::vector<zv::Ref<ToolSelector>> _toolSelectors;
    // Collected once in Awake; a container created later is not moved by ShowToolbars.
    std::vector<zv::Ref<ToolsContainer>> _toolsContainer;
    int _indexToolBarSelected = 0;
    int _indexToolButtonSelected = 0;
};

}  // namespace zorvani
