/*
 * Turns pointer input into strokes and stamps on the drawing. While the draw area is interactable,
 * Update sends each frame to the stamp path when the sticker tool is current, and otherwise to the
 * line path if lines are allowed. A stroke passes through a begin, a point per frame and a
 * release, and currentLine holds it in between. New strokes and stamps are recorded through
 * DrawingContents, which supplies the stacking order and the undo history. The current tool type
 * and stamp index are statics of Tool, so they outlive this object and are reset when it goes.
 */
#include "drawing_studio/draw_tool_manager.h"

#include "common_ui/ui_builders.h"
#include "drawing_studio/draw_area.h"
#include "drawing_studio/draw_module.h"
#include "drawing_studio/drawing_contents.h"
#include "drawing_studio/line.h"
#include "drawing_studio/stamps.h"
#include "drawing_studio/tool_bar.h"
#include "platform/audio/audio.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/line_renderer.h"
#include "platform/render/texture.h"
#include "platform/services/application.h"
#include "platform/ui/canvas.h"

namespace zorvani {

void DrawToolManager::Awake() {
    Instance = this;
    _uiManager = GetComponent<DrawToolManagerUI>();
    if (!_drawArea) _drawArea = zv::FindObjectOfType<DrawArea>();
    CreateTools();
}

// The update goes through DrawToolManagerUI::Instance and silently does nothing while that is
// unset, so it is left until Start.
void DrawToolManager::Start() {
    UpdateStampBlockRaycast();
}

// Tool's statics would otherwise carry the last tool and stamp into the next scene. Instance is
// cleared only if it still points here, so a manager that has already taken over stays registered.
void DrawToolManager::OnDestroy() {
    Tool::CurrentToolType = EnumTools::Crayon;
    Tool::IndexCurrentStamp = 0;
    if (Instance.get() == this) Instance.reset();
}

// Builds one Tool per kind from the scene data. Null entries are skipped, and for a repeated kind
// the first entry wins. The map owns the tools, while _currentTool merely points into it.
void DrawToolManager::CreateTools() {
    _tools.clear();
    for (const auto& data : _dataTools) {
        if (!data) continue;
        if (_tools.contains(data->Type())) {
            zv::Log(std::string("DrawToolManager: a second ") +
                    std::string(ToolName(data->Type())) + " tool is ignored");
            continue;
        }
        _tools.emplace(data->Type(), std::make_unique<Tool>(data->Config(), data->Type()));
    }
}

Tool* DrawToolManager::GetTool(EnumTools type) const {
    auto it = _tools.find(type);
    return it == _tools.end() ? nullptr : it->second.get();
}

void DrawToolManager::ChangeToolToType(EnumTools typeTool) {
    Tool* tool = GetTool(typeTool);
    if (!tool) {
        zv::Log(std::string("DrawToolManager: no ") + std::string(ToolName(typeTool)) +
                " tool in this scene");
        return;
    }
    // Choosing the current tool again changes nothing. Comparing pointers is enough because there
    // is one Tool per kind.
    if (tool == _currentTool) return;
    _currentTool = tool;
    tool->SetAsCurrentTool();
    // This reads Tool::CurrentToolType rather than _currentTool, so it has to follow
    // SetAsCurrentTool.
    UpdateStampBlockRaycast();
}

void DrawToolManager::ChangeToolColor(zv::Color newColor) {
    if (_currentTool) _currentTool->set_Color(newColor);
}

// Null when there is no module instance, no module, or the index lies outside the theme's sprites;
// callers must cope with that.
std::shared_ptr<const zv::Sprite> DrawToolManager::CurrentStampSprite() const {
    DrawModuleInstance* instance = DrawModuleInstance::Instance.get();
    DrawModule* module = instance ? instance->GetDrawModule() : nullptr;
    return module ? module->GetStampSprite(Tool::IndexCurrentStamp) : nullptr;
}

bool DrawToolManager::CurrentToolRoundsEdges() const {
    return !_currentTool || !_currentTool->Config() || _currentTool->Config()->roundedEdges;
}

// The stamps layer catches the pointer only for the two tools that work on stamps, Borrador and
// Sticker. With any other tool the pointer passes through it to what lies beneath.
void DrawToolManager::UpdateStampBlockRaycast() {
    DrawToolManagerUI* ui = DrawToolManagerUI::Instance.get();
    zv::CanvasGroup* group = ui ? ui->stampsCanvasGroup.get() : nullptr;
    if (!group) return;
    group->blocksRaycasts =
        Tool::CurrentToolType == EnumTools::Borrador || Tool::CurrentToolType == EnumTools::Sticker;
}

DrawingContents* DrawToolManager::Contents() const {
    DrawArea* area = _drawArea.get();
    return area ? area->DrawingContents.get() : nullptr;
}

void DrawToolManager::ShowToolbars(bool show) const {
    if (DrawToolManagerUI* ui = _uiManager.get()) ui->ShowToolbars(show);
}

void DrawToolManager::Update() {
    DrawArea* area = _drawArea.get();
    if (!area || !area->Interactable()) return;
    // Having no tool counts as not being a sticker, so input then still takes the line path.
    // _canUseLines holds back strokes but not stamps.
    bool sticker = _currentTool && _currentTool->Type == EnumTools::Sticker;
    if (!sticker && _canUseLines) UseLineFeature();
    if (sticker) UseStampFeature();
}

bool DrawToolManager::Idle() const {
    DrawArea* area = _drawArea.get();
    if (!area || !area->Interactable()) return true;
    // On the frame the button comes up, GetMouseButton is already false, so the release is tested
    // separately; otherwise the frame that must finish the stroke would count as idle. An open
    // currentLine keeps the manager busy for the same reason.
    return zv::Input::touchCount() == 0 && !zv::Input::GetMouseButton(0) &&
           !zv::Input::GetMouseButtonUp(0) && !currentLine;
}

void DrawToolManager::UseLineFeature() {
    DrawArea* area = _drawArea.get();
    if (zv::Application::isMobilePlatform()) {
        if (zv::Input::touchCount() == 1) {
            zv::TouchPhase phase = zv::Input::GetTouch(0).phase;
            bool ended = phase == zv::TouchPhase::Ended || phase == zv::TouchPhase::Canceled;
            // Leaving the area finishes the stroke but leaves _isTouching set. A drag that goes
            // out and comes back therefore meets _isTouching with no currentLine and begins a
            // second stroke, instead of joining both parts with a straight line.
            if (!area->PointerInDrawArea()) {
                LineFeatureOnClickReleased();
            } else if (phase == zv::TouchPhase::Began || (_isTouching && !currentLine)) {
                LineFeatureOnClickBegan();
            } else if (ended) {
                ShowToolbars(true);
                LineFeatureOnClickReleased();
            }
        } else {
            // No finger or several: the stroke stays as drawn but takes no more points.
            ShowToolbars(true);
            currentLine.reset();
        }
    } else {
        if (!area->PointerInDrawArea()) {
            LineFeatureOnClickReleased();
        } else if (zv::Input::GetMouseButtonDown(0) || (_isTouching && !currentLine)) {
            LineFeatureOnClickBegan();
        } else if (zv::Input::GetMouseButtonUp(0)) {
            ShowToolbars(true);
            LineFeatureOnClickReleased();
            // Without this, the next frame would find _isTouching set and no currentLine, and
            // would begin a stroke with no button pressed.
            _isTouching = false;
        }
    }
    // Runs after the branches above, so a stroke begun in this frame gets its first point at once,
    // and one released in this frame gets no more.
    if (Line* line = currentLine.get())
        line->AddPoint(GetCurrentPlatformClickPosition(_drawCamera));
}

// Clones the tool's line template, records it in the history and then dresses it from the tool's
// config. The touch is noted and the toolbars are hidden first, even when there turns out to be no
// tool or template to draw with.
void DrawToolManager::LineFeatureOnClickBegan() {
    _isTouching = true;
    ShowToolbars(false);
    if (!_currentTool || !_currentTool->Config()) return;
    const ToolConfig& config = *_currentTool->Config();
    if (!config.lineTemplate) return;
    zv::GameObject* parent = _originalDrawTransform.get();
    zv::GameObject* copy =
        zv::Instantiate(config.lineTemplate, parent ? parent->transform() : nullptr);
    if (!copy) return;
    copy->set_name("Line");
    Line* line = copy->GetComponent<Line>();
    currentLine = line;
    DrawingContents* contents = Contents();
    // Recording raises currentSortingOrder, so it must come before the order is read below. With
    // the counter at 4, both the history entry and the stroke get 5.
    if (contents) contents->AddObjectToHistory(copy);
    if (!line) return;
    line->SetSortingOrder(contents ? contents->currentSortingOrder : 0);
    // A repeated texture gets a material of its own, carrying over just the texture, its scale and
    // the blend mode. Other strokes use the tool's drawMaterial itself, so a change to that
    // material reaches them all.
    if (config.repeatedTexture) {
        auto material = std::make_shared<zv::Material>();
        line->SetMaterial(material);
        if (config.drawMaterial) {
            material->set_mainTexture(config.drawMaterial->mainTexture());
            material->set_mainTextureScale(config.drawMaterial->mainTextureScale());
            material->set_blendMode(config.drawMaterial->blendMode());
        }
        if (auto* r = line->lineRenderer.get()) r->set_numCapVertices(8);
    } else {
        line->SetMaterial(config.drawMaterial);
    }
    // The stroke keeps its own copy: later colour changes recolour only new strokes.
    if (_currentTool->ColorGradient())
        line->SetColor(std::make_shared<zv::Gradient>(*_currentTool->ColorGradient()));
    line->SetWidth(config.lineThicknessFactor, config.lineThicknessFactor);
    if (auto* r = line->lineRenderer.get()) r->set_textureMode(config.lineTextureMode);
}

// Finishes the stroke according to its point count: none destroys it, one or two either get round
// ends or are dropped, and three or more are kept as drawn. currentLine is let go first, so the
// stroke is closed whichever way this returns.
void DrawToolManager::LineFeatureOnClickReleased() {
    Line* line = currentLine.get();
    currentLine.reset();
    if (!line) return;
    zv::GameObject* go = line->gameObject();
    int count = line->GetPointsCount();
    if (count == 0) {
        zv::Destroy(go);
        return;
    }
    if (count <= 2) {
        if (CurrentToolRoundsEdges()) {
            line->RoundEdges();
        } else {
            if (DrawingContents* contents = Contents()) {
                // Takes back what AddObjectToHistory did at the start of the stroke. With the
                // counter at 5 it returns to 4, and the next stroke gets 5 again. This relies on
                // the stroke still being the newest entry.
                contents->currentSortingOrder -= 1;
                if (History* h = contents->GetHistory()) h->RemoveLastElement();
            }
            zv::Destroy(go);
            return;
        }
    }
    // Destroys the Line component alone; the object stays, with its renderer and its place in the
    // history.
    zv::Destroy(line);
}

// A touch takes precedence over the mouse. The depth is set to 0 so that all points and stamps lie
// in one plane, whatever the camera's own depth.
zv::Vector3 DrawToolManager::GetCurrentPlatformClickPosition(const DrawingView& camera) const {
    zv::Vector2 screen;
    if (zv::Input::touchCount() > 0) {
        screen = zv::Input::GetTouch(0).position;
    } else {
        zv::Vector3 m = zv::Input::mousePosition();
        screen = {m.x, m.y};
    }
    zv::Vector3 world = camera.ScreenToWorld(screen);
    return {world.x, world.y, 0.f};
}

void DrawToolManager::UseStampFeature() {
    DrawArea* area = _drawArea.get();
    if (zv::Application::isMobilePlatform()) {
        // A stamp lands when a lone finger goes down, so a second finger adds none. With a mouse
        // it lands when the button is released instead.
        if (zv::Input::touchCount() == 1 && zv::Input::GetTouch(0).phase == zv::TouchPhase::Began &&
            area->PointerInDrawArea()) {
            zv::Log("Start to Stamp");
            StampFeatureOnClickBegan();
        }
        return;
    }
    if (zv::Input::GetMouseButtonUp(0) && area->PointerInDrawArea()) StampFeatureOnClickBegan();
}

void DrawToolManager::PlayStampSound() {
    if (zv::AudioSource* s = StampSound.get()) s->Play();
}

void DrawToolManager::PlayStampGrowSound() {
    if (zv::AudioSource* s = StampGrowSound.get()) {
        s->Play();
        return;
    }
    PlayStampSound();
}

// Places a stamp as two objects: a handler in the handlers' layer, which shows the chosen sprite,
// and the stamp itself, which is set up at the pointer's position with the contents' transform.
// The position is taken before anything is created. Without contents the stamp still appears but
// cannot be undone.
void DrawToolManager::StampFeatureOnClickBegan() {
    PlayStampSound();
    zv::Log("Stamp");
    zv::Vector3 position = GetCurrentPlatformClickPosition(_drawCamera);
    if (!_stampHandlerTemplate || !_stampTemplate) return;
    zv::GameObject* layer = _stampsHandlersParent.get();
    zv::GameObject* handleObject =
        zv::Instantiate(_stampHandlerTemplate, layer ? layer->transform() : nullptr);
    auto* handle = handleObject ? handleObject->GetComponent<StampHandler>() : nullptr;
    if (handle) handle->SetSprite(CurrentStampSprite());
    zv::GameObject* stampObject = zv::Instantiate(_stampTemplate, nullptr);
    auto* stamp = stampObject ? stampObject->GetComponent<Stamp>() : nullptr;
    DrawingContents* contents = Contents();
    if (!stamp) return;
    stamp->Setup(contents ? contents->transform() : nullptr, position);
    stamp->SetStampHandler(handle);
    if (handle) ui::PopIn(handle->transform(), 0.f, 0.35f);
    if (!contents) return;
    contents->AddObjectToHistory(stampObject);
    // Despite its name, this is the stamp's index in the history, so it can be read only after the
    // entry is added. With three shown entries before it, the stamp gets 3. DeletePointer keeps
    // the number current when earlier entries go.
    if (History* h = contents->GetHistory()) stamp->sortingOrder = h->Pointer();
}

// The index is a position in the history, as kept in a stamp's sortingOrder. The sound plays even
// if the history then rejects the index.
void DrawToolManager::OnEraserStamp(int index) {
    if (zv::AudioSource* s = StampEraseSound.get()) s->Play();
    if (DrawingContents* contents = Contents())
        if (History* h = contents->GetHistory()) h->DeletePointer(index);
}

}  // namespace zorvani
