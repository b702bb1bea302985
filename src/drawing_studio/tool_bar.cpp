/*
 * Builds one strip of buttons per tool at start, then turns taps into a choice of tool, colour or
 * stamp. The click handlers capture list indices and call back into DrawToolManagerUI, which looks
 * up the current strip, has it swap the selected button, and passes the tool type and then the
 * colour to DrawToolManager. ToolBarSlider pages a strip with a slide, an overshoot and a return,
 * advanced frame by frame in Update. Strips are looked up by index, so their order has to stay as
 * it was built.
 */
#include "drawing_studio/tool_bar.h"

#include <cmath>

#include "common_ui/toggle_button.h"
#include "drawing_studio/draw_module.h"
#include "drawing_studio/draw_tool_manager.h"
#include "drawing_studio/tools.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/core/input.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {

using zv::Vector2;

namespace {

// Absolute local positions, not offsets: a selected button sits at y 0 and an unselected one at
// -25, while a selector moves sideways between x 0 and 65.
constexpr float BUTTON_LOWERED_Y = -25.f;
constexpr float SELECTOR_LOWERED_X = 65.f;
constexpr float SLIDE_SECONDS = 0.6f;
constexpr float BOUNCE_SECONDS = 0.35f;

// Replaces one axis and writes the other two back, so selecting a button does not disturb its
// place along the strip.
void SetLocalX(zv::Transform* t, float x) {
    zv::Vector3 p = t->localPosition();
    t->set_localPosition({x, p.y, p.z});
}
void SetLocalY(zv::Transform* t, float y) {
    zv::Vector3 p = t->localPosition();
    t->set_localPosition({p.x, y, p.z});
}

// Can be null, so the callers below test the result before using it.
DrawToolManager* Manager() {
    return DrawToolManager::Instance.get();
}

}  // namespace

// References set beforehand win; only missing ones are looked up on the same object. The outline
// image has no such fallback and may stay null.
void ToolUI::Awake() {
    if (!_btn) _btn = GetComponent<zv::Button>();
    if (!_imageBaseColor) _imageBaseColor = GetComponent<zv::Image>();
}

zv::RectTransform* ToolUI::Rect() const {
    return dynamic_cast<zv::RectTransform*>(transform());
}

void ToolUI::SetImages(std::shared_ptr<const zv::Sprite> baseColor,
                       std::shared_ptr<const zv::Sprite> linesSprite) {
    if (zv::Image* base = _imageBaseColor.get()) base->sprite = std::move(baseColor);
    // Without its picture the outline draws nothing rather than a blank box.
    if (zv::Image* lines = _imageWithLines.get()) {
        // The test has to come before the move below, which leaves linesSprite null and would turn
        // the outline off every time.
        lines->set_enabled(linesSprite != nullptr);
        lines->sprite = std::move(linesSprite);
    }
}

// The colour is kept even when there is no image to tint, because ToolsBar::SelectButtonTool reads
// it back through Color() and sends it to the drawing tool.
void ToolUI::SetColor(zv::Color newColor) {
    _color = newColor;
    if (zv::Image* base = _imageBaseColor.get()) base->color = newColor;
}

// Does nothing when the state is unchanged. As isSelected starts false, a new button keeps the
// position it was created with until it has been selected once.
void ToolUI::Select(bool value) {
    if (value == isSelected) return;
    isSelected = value;
    SetLocalY(transform(), value ? 0.f : BUTTON_LOWERED_Y);
}

void ToolSelector::Select(bool value) {
    if (value == isSelected) return;
    isSelected = value;
    SetLocalX(transform(), value ? 0.f : SELECTOR_LOWERED_X);
}

void ToolBarSlider::Awake() {
    _rectTransform = dynamic_cast<zv::RectTransform*>(transform());
}

// Every time a strip is enabled it returns to the shared start position and drops any slide or
// drag left over from before. Without clearing _isMoving, a strip hidden in mid-slide would refuse
// the next MoveTo.
void ToolBarSlider::OnEnable() {
    if (zv::RectTransform* rt = _rectTransform.get()) rt->set_anchoredPosition(CurrentPos);
    _initialPos = 0.f;
    _isDragin = false;
    _isMoving = false;
    _phase = Phase::None;
    Measure();
}

// Reads the strip's width and the page width, then derives the leftmost position. A strip 1000
// wide in a page of 400 gives _lastPos = -600; one narrower than its page gives 0 and cannot
// scroll. A slide already running keeps its old target.
void ToolBarSlider::Measure() {
    zv::RectTransform* rt = _rectTransform.get();
    if (!rt) return;
    _ancho = rt->size().x;
    _measuredSize = rt->size();
    zv::Transform* parent = rt->parent();
    auto* sizer = parent ? parent->gameObject()->GetComponent<TestSizze>() : nullptr;
    pageSize = sizer ? sizer->ActualSize().x : 0.f;
    // The strip travels until its last button shows at the page's right edge.
    _lastPos = -std::max(0.f, _ancho - pageSize);
}

// Moves by one page: true goes left towards later buttons, false goes back. Requests during a
// running slide are ignored. With a page of 400 and _lastPos -600, paging from 0 goes to -400, and
// the next target of -800 is cut to -600.
void ToolBarSlider::MoveTo(bool move) {
    zv::RectTransform* rt = _rectTransform.get();
    if (_isMoving || !rt) return;
    _dir = move ? -1.f : 1.f;
    Vector2 p = rt->anchoredPosition();
    StartMove({p.x + _dir * pageSize, p.y});
    _isMoving = true;
}

void ToolBarSlider::StartMove(Vector2 newPos) {
    zv::RectTransform* rt = _rectTransform.get();
    if (!rt) return;
    // The clamp needs its lower bound to be no greater than 0, which Measure ensures by negating a
    // value that is at least 0.
    float x = std::clamp(newPos.x, _lastPos, 0.f);
    _isMoving = true;
    float current = rt->anchoredPosition().x;
    // Already at the end in this direction, so only the bounce plays. At -600 with _dir -1 the
    // strip swings out to -660 and comes back.
    if (x == current) {
        StartMoveBounce({current + _dir * std::fabs(_lastPos) / 10.f, newPos.y}, BOUNCE_SECONDS);
        return;
    }
    StartPhase(Phase::Move, current, x, SLIDE_SECONDS);
}

// Remembers the present position as home, then swings out to newPos.x. The time covers both
// halves: 0.35 s means 0.175 s out and 0.175 s back.
void ToolBarSlider::StartMoveBounce(Vector2 newPos, float globalTime) {
    zv::RectTransform* rt = _rectTransform.get();
    if (!rt) return;
    _isMoving = true;
    _bounceHome = rt->anchoredPosition().x;
    _bounceTime = globalTime;
    StartPhase(Phase::BounceOut, _bounceHome, newPos.x, globalTime / 2.f);
}

void ToolBarSlider::StartPhase(Phase phase, float from, float to, float seconds) {
    _phase = phase;
    _from = from;
    _to = to;
    _elapsed = 0.f;
    _duration = seconds;
}

// Starts the sum for a new swipe. A second begin while one is being measured is ignored, so the
// distance so far is not lost.
void ToolBarSlider::OnBeginDrag(zv::PointerEventData&) {
    if (_isDragin) return;
    _isDragin = true;
    _distance = 0.f;
}

// The strip does not follow the finger; only the signed distance is summed, so going back cancels
// out. 80 right and then 50 left leaves 30, below the default threshold of 60.
void ToolBarSlider::OnDrag(zv::PointerEventData& eventData) {
    if (_isDragin) _distance += eventData.delta.x;
}

// Handles a finished swipe first, so a slide it starts already advances in this same frame, and
// then moves the current phase along.
void ToolBarSlider::Update() {
    zv::RectTransform* rt = _rectTransform.get();
    if (!rt) return;
    if (rt->size() != _measuredSize) Measure();
    // Release is recognised by no touches remaining, not by OnEndDrag, which is empty. A swipe to
    // the left gives a negative distance and so asks for the next page.
    if (_isDragin && zv::Input::touchCount() == 0 && std::fabs(_distance) > threshHoldMin) {
        MoveTo(_distance < 0.f);
        _isDragin = false;
    }
    if (_phase == Phase::None) return;
    _elapsed += zv::Time::deltaTime;
    // A phase with no duration jumps straight to its end instead of dividing by zero.
    float t = _duration > 0.f ? zv::Mathf::Clamp01(_elapsed / _duration) : 1.f;
    Vector2 p = rt->anchoredPosition();
    rt->set_anchoredPosition({_from + (_to - _from) * t, p.y});
    if (t < 1.f) return;
    switch (_phase) {
        case Phase::Move: {
            float x = rt->anchoredPosition().x;
            // Overshoots a tenth of the full travel in the direction just moved. Arriving at -400
            // with _lastPos -600, the strip goes on to -460 before it returns.
            StartMoveBounce({x + _dir * std::fabs(_lastPos) / 10.f, p.y}, BOUNCE_SECONDS);
            break;
        }
        case Phase::BounceOut:
            StartPhase(Phase::BounceBack, _to, _bounceHome, _bounceTime / 2.f);
            break;
        default:
            // Lands on the remembered home exactly, then clears _isMoving so that MoveTo accepts
            // requests again.
            rt->set_anchoredPosition({_bounceHome, p.y});
            _phase = Phase::None;
            _isMoving = false;
            break;
    }
}

void ToolsBar::Awake() {
    _slider = GetComponent<ToolBarSlider>();
}

// Shows or hides the whole strip. Showing it also switches the drawing tool to this strip's type;
// hiding leaves the tool alone, so the strip shown next decides it.
void ToolsBar::SelectedToolBar(bool select) {
    _isToolSelected = select;
    gameObject()->SetActive(select);
    if (select)
        if (DrawToolManager* m = Manager()) m->ChangeToolToType(_type);
}

void ToolsBar::DeselectTool() {
    if (ToolUI* b = currentToolButtonSelected.get()) b->Select(false);
    currentToolButtonSelected.reset();
}

// An index out of range leaves the present selection untouched. Otherwise the old button is
// lowered before the new one is raised, so tapping the selected button again ends with it
// selected.
void ToolsBar::SelectButtonTool(int index) {
    if (index < 0 || index >= static_cast<int>(_toolButtons.size())) return;
    if (ToolUI* b = currentToolButtonSelected.get()) b->Select(false);
    ToolUI* button = _toolButtons[static_cast<std::size_t>(index)].get();
    currentToolButtonSelected = button;
    if (!button) return;
    button->Select(true);
    // The button's colour goes both to the drawing tool and to the selectors, which keeps their
    // tint in step with the colour in use.
    if (DrawToolManager* m = Manager()) m->ChangeToolColor(button->Color());
    if (DrawToolManagerUI* ui = DrawToolManagerUI::Instance.get())
        ui->UpdateToolsSelectorColor(button->Color());
}

// Same swap as SelectButtonTool, but no colour is sent; the caller records which stamp was chosen.
void ToolsBar::SelectButtonStampTool(int index) {
    if (index < 0 || index >= static_cast<int>(_toolButtons.size())) return;
    if (ToolUI* b = currentToolButtonSelected.get()) b->Select(false);
    ToolUI* button = _toolButtons[static_cast<std::size_t>(index)].get();
    currentToolButtonSelected = button;
    if (button) button->Select(true);
}

void ToolbarButtonSlide::OnPointerClick(zv::PointerEventData&) {
    if (DrawToolManagerUI* ui = DrawToolManagerUI::Instance.get()) ui->SlideBar(_right);
}

void TestSizze::Awake() {
    _rt = dynamic_cast<zv::RectTransform*>(transform());
}

// Rounds in canvas pixels and converts back to local units. At scale 2.5 a width of 100.3 is
// 250.75 pixels, rounds to 251 and returns as 100.4.
Vector2 TestSizze::ActualSize() const {
    zv::RectTransform* rt = _rt.get();
    if (!rt) return {};
    Vector2 size = rt->size();
    // Whole pixels of the root canvas.
    float scale = 1.f;
    if (auto* canvas = gameObject()->GetComponentInParent<zv::Canvas>())
        scale = canvas->transform()->localScale().x;
    // A scale of zero or less cannot be divided by meaningfully, so the size is returned
    // unrounded.
    if (scale <= 0.f) return size;
    return {std::round(size.x * scale) / scale, std::round(size.y * scale) / scale};
}

// Where the container stands now becomes its shown position, so it must not start out displaced.
void ToolsContainer::Awake() {
    if (auto* rt = dynamic_cast<zv::RectTransform*>(transform())) _home = rt->anchoredPosition();
}

void ToolsContainer::Show(bool show) {
    if (show == isShow) return;
    isShow = show;
    SetShow(show);
}

// Slides to home or to home plus hiddenOffset. It leaves isShow alone, so HideNow and ShowNow do
// not alter what Show last asked for.
void ToolsContainer::SetShow(bool show) {
    _show = show;
    auto* rt = dynamic_cast<zv::RectTransform*>(transform());
    if (!rt) return;
    // Ends a slide still under way, which would otherwise fight the new one over the same
    // position.
    zv::KillTweensOf(rt);
    zv::DOAnchorPos(rt, show ? _home : _home + hiddenOffset, seconds)
        .SetEase(show ? zv::EaseType::OutBack : zv::EaseType::InQuad)
        .SetLink(gameObject());
}

void DrawToolManagerUI::Awake() {
    Instance = this;
    _toolsContainer.clear();
    for (ToolsContainer* c : zv::FindObjectsOfType<ToolsContainer>())
        _toolsContainer.emplace_back(c);
}

// Clears the shared pointer only if it still refers to this object, so a newer instance stays
// registered.
void DrawToolManagerUI::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void DrawToolManagerUI::Start() {
    InitializeTools();
}

// A negative index becomes a huge unsigned value and fails the same bounds test, giving null.
ToolsBar* DrawToolManagerUI::CurrentToolBar() const {
    auto i = static_cast<std::size_t>(_indexToolBarSelected);
    return i < _toolBars.size() ? _toolBars[i].get() : nullptr;
}

ToolSelector* DrawToolManagerUI::CurrentSelector() const {
    auto i = static_cast<std::size_t>(_indexToolBarSelected);
    return i < _toolSelectors.size() ? _toolSelectors[i].get() : nullptr;
}

ToolsBar* DrawToolManagerUI::InstantiateToolBar() {
    zv::GameObject* parent = _toolBarParent.get();
    zv::GameObject* go = zv::Instantiate(_toolbarTemplate, parent ? parent->transform() : nullptr);
    return go ? go->GetComponent<ToolsBar>() : nullptr;
}

ToolUI* DrawToolManagerUI::InstanceColorsToolButtons(const ToolData& data, zv::Transform* parent) {
    zv::GameObject* go = zv::Instantiate(_toolUiTemplate, parent);
    auto* button = go ? go->GetComponent<ToolUI>() : nullptr;
    if (button) button->SetImages(data.SpriteBack(), data.SpriteFront());
    return button;
}

// Makes a strip for each tool entry and fills it with colour buttons, or with stamp buttons when
// UseLines is off. Without the strip and button templates nothing is built. Ends by showing the
// first strip with its first button selected.
void DrawToolManagerUI::InitializeTools() {
    if (!_toolbarTemplate || !_toolUiTemplate) return;
    for (const auto& data : _toolsData) {
        if (!data) continue;
        ToolsBar* bar = InstantiateToolBar();
        if (!bar) continue;
        if (UseLines) {
            zv::GameObject* parent = _toolSelectorParent.get();
            zv::GameObject* go =
                _toolSelectorTemplate
                    ? zv::Instantiate(_toolSelectorTemplate, parent ? parent->transform() : nullptr)
                    : nullptr;
            if (auto* selector = go ? go->GetComponent<ToolSelector>() : nullptr) {
                selector->SetImages(data->SpriteToolSelectorBack(),
                                    data->SpriteToolSelectorFront());
                selector->SetColor({1.f, 0.f, 0.f, 1.f});
                // The position this strip will take when it is added at the end of the loop.
                // Skipped entries use no number: with the second of three entries null, the third
                // gets 1.
                int k = static_cast<int>(_toolBars.size());
                if (zv::Button* b = selector->Btn())
                    b->onClick.Subscribe(this, [this, k] {
                        if (zv::AudioSource* s = toolPickSound.get()) s->Play();
                        ChangeToolbarToIndex(k);
                    });
                _toolSelectors.emplace_back(selector);
            }
            // Stands in for a missing palette; the strip is then still created, only without
            // colour buttons.
            const std::vector<zv::Color> none;
            const auto& colors = _colors ? _colors->Colors() : none;
            for (std::size_t i = 0; i < colors.size(); ++i) {
                ToolUI* button = InstanceColorsToolButtons(*data, bar->transform());
                if (!button) continue;
                button->SetColor(colors[i]);
                int index = static_cast<int>(i);
                if (zv::Button* b = button->Btn())
                    b->onClick.Subscribe(this, [this, index] {
                        if (zv::AudioSource* s = colourPickSound.get()) s->Play();
                        ChangeToolButtonSelected(index);
                    });
                bar->AddToolButton(button);
            }
        } else if (_drawModule && _drawModule->Stamps) {
            const auto& sprites = _drawModule->Stamps->Sprites();
            for (std::size_t i = 0; i < sprites.size(); ++i) {
                zv::GameObject* go = zv::Instantiate(_toolUiTemplate, bar->transform());
                auto* button = go ? go->GetComponent<ToolUI>() : nullptr;
                if (!button) continue;
                button->SetImages(data->SpriteBack(), sprites[i]);
                int index = static_cast<int>(i);
                if (zv::Button* b = button->Btn())
                    b->onClick.Subscribe(this, [this, index] {
                        if (zv::AudioSource* s = colourPickSound.get()) s->Play();
                        ChangeStampToolSelected(index);
                    });
                bar->AddToolButton(button);
            }
        }
        bar->SetType(data->Type());
        // Strips start hidden, so that ShowBar below leaves just the first one visible.
        bar->gameObject()->SetActive(false);
        _toolBars.emplace_back(bar);
    }
    if (_toolBars.empty()) return;
    _indexToolBarSelected = 0;
    ShowBar(0, true);
    ChangeToolButtonSelected(0);
}

void DrawToolManagerUI::ShowBar(int index, bool show) {
    auto i = static_cast<std::size_t>(index);
    if (i >= _toolBars.size()) return;
    if (ToolsBar* bar = _toolBars[i].get()) bar->SelectedToolBar(show);
}

void DrawToolManagerUI::DeselectSelectors() {
    for (auto& s : _toolSelectors)
        if (ToolSelector* sel = s.get()) sel->Select(false);
}

void DrawToolManagerUI::SetEraserToggle(bool on) {
    if (ToggleButton* t = _eraserBtn.get()) t->SetButtonStateAndResize(on);
}

void DrawToolManagerUI::ShowToolbars(bool show) {
    for (auto& c : _toolsContainer)
        if (ToolsContainer* container = c.get()) container->Show(show);
}

// Picks a button on the current strip and leaves eraser mode. The tool type is set before the
// strip sends its colour, so the colour arrives when the right tool is already current.
void DrawToolManagerUI::ChangeToolButtonSelected(int index) {
    SetEraserToggle(false);
    if (UseLines) {
        DeselectSelectors();
        if (ToolSelector* s = CurrentSelector()) s->Select(true);
    }
    ToolsBar* bar = CurrentToolBar();
    if (!bar) return;
    if (DrawToolManager* m = Manager()) m->ChangeToolToType(bar->Type());
    _indexToolButtonSelected = index;
    bar->SelectButtonTool(index);
}

// Works like a colour pick, but records the chosen stamp in the static Tool::IndexCurrentStamp.
void DrawToolManagerUI::ChangeStampToolSelected(int index) {
    SetEraserToggle(false);
    ToolsBar* bar = CurrentToolBar();
    if (!bar) return;
    if (DrawToolManager* m = Manager()) m->ChangeToolToType(bar->Type());
    _indexToolButtonSelected = index;
    bar->SelectButtonStampTool(index);
    Tool::IndexCurrentStamp = index;
}

// Wraps round: with four strips, index 3 goes to (3 + 1) % 4 = 0. The empty check also prevents a
// modulo by zero.
void DrawToolManagerUI::ChangeToNextToolBar() {
    if (_toolBars.empty()) return;
    ChangeToolbarToIndex((_indexToolBarSelected + 1) % static_cast<int>(_toolBars.size()));
}

// Hides the old strip before the index changes, since ShowBar needs the old number.
void DrawToolManagerUI::ChangeToolbarToIndex(int index) {
    if (index < 0 || index >= static_cast<int>(_toolBars.size())) return;
    ShowBar(_indexToolBarSelected, false);
    _indexToolBarSelected = index;
    ShowBar(index, true);
    // Carries the button index over to the new strip, so with colour strips the child keeps the
    // same palette entry when changing tools.
    ChangeToolButtonSelected(_indexToolButtonSelected);
}

void DrawToolManagerUI::SlideBar(bool dir) {
    if (ToolsBar* bar = CurrentToolBar())
        if (ToolBarSlider* s = bar->Slider()) s->MoveTo(dir);
}

// Lowers the current button and all selectors, then switches to the eraser.
// _indexToolButtonSelected is kept, so picking a tool afterwards selects the former button again.
void DrawToolManagerUI::EraserButtonPress() {
    if (ToolsBar* bar = CurrentToolBar()) bar->DeselectTool();
    DeselectSelectors();
    SetEraserToggle(true);
    if (_toolEraserData)
        if (DrawToolManager* m = Manager()) m->ChangeToolToType(_toolEraserData->Type());
}

// Chooses a sticker without going through a strip. With UseLines on, the button and selectors are
// released first, as the strips then hold colours and not stamps.
void DrawToolManagerUI::SelectStamp(int index) {
    if (UseLines) {
        if (ToolsBar* bar = CurrentToolBar()) bar->DeselectTool();
        DeselectSelectors();
    }
    SetEraserToggle(false);
    if (DrawToolManager* m = Manager()) m->ChangeToolToType(EnumTools::Sticker);
    Tool::IndexCurrentStamp = index;
}

// Tints every selector, not just the current one, so whichever tool is picked next already shows
// the colour.
void DrawToolManagerUI::UpdateToolsSelectorColor(zv::Color newColor) {
    if (!UseLines) return;
    for (auto& s : _toolSelectors)
        if (ToolSelector* sel = s.get()) sel->SetColor(newColor);
}

}  // namespace zorvani
