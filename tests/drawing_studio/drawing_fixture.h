// A headless drawing studio made in code: a 1000 x 600 page at (140, 60) on a 1280 x 720
// screen (10 x 6 world units, 100 pixels each, world origin at the screen's centre), the
// contents with their history, the stroke canvas, the stamp layer, and the tool manager with
// line tools whose looks the tests choose, the eraser, the stamp tool and, on request, the
// tool bar with a four-colour palette.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common_ui/toggle_button.h"
#include "drawing_studio/draw_area.h"
#include "drawing_studio/draw_module.h"
#include "drawing_studio/draw_tool_manager.h"
#include "drawing_studio/drawing_contents.h"
#include "drawing_studio/line.h"
#include "drawing_studio/stamp_canvas.h"
#include "drawing_studio/stamps.h"
#include "drawing_studio/stroke_canvas.h"
#include "drawing_studio/tool_bar.h"
#include "drawing_studio/tools.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui_fixture.h"

namespace zorvani::testing {

using zv::Vector2;
using zv::Vector3;

// A tenth of a second of constant signal: 800 samples at 8000 a second. The name is what matters,
// as Plays() compares it with the clip named in each recorded event.
inline std::shared_ptr<const zv::AudioClip> Blip(const std::string& name) {
    std::vector<std::int16_t> samples(800, 1000);
    return zv::AudioClip::FromSamples(name, samples, 1, 8000);
}

// What a test can vary in a line tool. `type` goes into the ToolData, the rest into its config and
// line template, so giving only a type, as in {EnumTools::Borrador}, yields a smooth, rounded line
// without drips or neon.
struct LineLook {
    EnumTools type = EnumTools::Crayon;
    bool roundedEdges = true;
    bool drips = false;
    bool neon = false;
    float width = 0.25f;
    bool smooth = true;
};

class DrawingTest : public zv::test::UITest {
  protected:
    static constexpr Vector2 PAGE_CENTRE{640.f, 360.f};
    static constexpr Vector2 PAGE_SIZE{1000.f, 600.f};

    DrawingTest() {
        zv::InstallTweens(world);
        zv::InstallAudio(world, true);
        // Taken only after the audio is installed, as it is whatever recorder is current at that
        // point.
        recorder = zv::AudioRecorder::Current();
    }

    static std::shared_ptr<ToolData> Data(EnumTools type, std::shared_ptr<ToolConfig> config) {
        auto data = std::make_shared<ToolData>();
        data->_type = type;
        data->_config = std::move(config);
        return data;
    }

    // Reads every field of the look except `type`, which Build() passes to Data() itself.
    static std::shared_ptr<ToolConfig> LineConfig(const LineLook& look) {
        auto config = std::make_shared<ToolConfig>();
        config->roundedEdges = look.roundedEdges;
        config->lineThicknessFactor = look.width;
        LineTemplateData t;
        t.neon = look.neon;
        t.createPaintLines = look.drips;
        t.useBezier = look.smooth;
        // Only dripping lines set the cap vertices; the others keep the default of
        // LineTemplateData.
        if (look.drips) t.dripCapVertices = 6;
        config->lineTemplate = MakeLineTemplate(t);
        return config;
    }

    zv::AudioSource* Source(zv::GameObject* go, const std::string& clip) {
        auto* s = go->AddComponent<zv::AudioSource>();
        // Off, so that building the source adds no play to what Plays() counts.
        s->set_playOnAwake(false);
        s->set_clip(Blip(clip));
        return s;
    }

    // `looks` are the line tools; the eraser and the stamp tool are always there.
    void Build(std::vector<LineLook> looks = {LineLook{}}, bool toolBar = false) {
        // Held until Build() returns, so it spans the whole wiring; many components get their
        // fields only after AddComponent.
        zv::World::BuildGuard guard(world);
        canvas = MakeCanvas();
        zv::Transform* root = canvas->transform();
        page = MakeImage("DrawArea", root, PAGE_CENTRE, PAGE_SIZE);
        zv::GameObject* contentsObject = zv::GameObject::Create("DrawingContents");
        // The same layer that the live camera's mask lets through below. The page camera sees only
        // the baked layer, so the two pictures do not mix.
        contentsObject->layer = StrokeCanvas::LIVE_LAYER;
        history = contentsObject->AddComponent<History>();
        contents = contentsObject->AddComponent<DrawingContents>();
        area = page->gameObject()->AddComponent<DrawArea>();
        area->DrawingContents = contents;
        zv::GameObject* camObject = zv::GameObject::Create("DrawCamera");
        camObject->transform()->set_position({0, 0, -10});
        camera = camObject->AddComponent<zv::Camera>();
        // Half the view's height in world units: 3 means 6 units over a page 600 pixels high,
        // hence the 100 pixels a unit that Screen() relies on.
        camera->set_orthographicSize(3.f);
        camera->set_cullingMask(1u << StrokeCanvas::LIVE_LAYER);
        camera->set_enabled(false);
        zv::GameObject* bakeObject = zv::GameObject::Create("PageCamera");
        bakeObject->transform()->set_position({0, 0, -10});
        auto* bake = bakeObject->AddComponent<zv::Camera>();
        // Size and position equal those of the live camera, so the live and baked pictures line up
        // on the page.
        bake->set_orthographicSize(3.f);
        bake->set_cullingMask(1u << StrokeCanvas::BAKED_LAYER);
        bake->set_enabled(false);
        strokes = page->gameObject()->AddComponent<StrokeCanvas>();
        strokes->liveCamera = camera;
        strokes->bakeCamera = bake;
        strokes->contents = contents;
        // Baked first, then live, so that live strokes lie over baked ones. {500, 300} is the
        // middle of the page counted from its lower left corner. Neither image takes raycasts, or
        // it would catch the touches meant for the page.
        for (auto* image : {&bakedImage, &liveImage}) {
            auto* rt = MakeRect("Strokes", page->transform(), {500, 300}, PAGE_SIZE);
            *image = rt->gameObject()->AddComponent<zv::RawImage>();
            (*image)->raycastTarget = false;
        }
        strokes->bakedImage = bakedImage;
        strokes->liveImage = liveImage;
        strokes->page = static_cast<zv::RectTransform*>(page->transform());
        // Over the page, not in it: a tap on a stamp is not a tap on the page.
        zv::GameObject* stampCanvas =
            MakeRect("StampCanvas", root, PAGE_CENTRE, PAGE_SIZE)->gameObject();
        stampCanvas->AddComponent<StampDrawCanvas>()->canvasCamera =
            DrawingView{camera, static_cast<zv::RectTransform*>(page->transform())};
        stampLayer =
            MakeRect("Stamps", stampCanvas->transform(), {500, 300}, PAGE_SIZE)->gameObject();
        stampGroup = stampLayer->AddComponent<zv::CanvasGroup>();
        // Stamps start out letting touches through to the page; BuildToolBar() hands this same
        // group to the tool bar UI.
        stampGroup->blocksRaycasts = false;

        module.Draw = std::make_shared<DrawData>();
        auto set = std::make_shared<StampsSprites>();
        for (int i = 0; i < 3; ++i)
            set->_sprites.push_back(zv::Sprite::Create(zv::test::SolidTexture(8, 8)));
        module.Stamps = set;

        zv::GameObject* go = zv::GameObject::Create("DrawToolManager");
        // Points at the fixture's own module, so a test can change the drawing or the stamps
        // through `module`.
        go->AddComponent<DrawModuleInstance>()->_drawModule = &module;
        // `all` goes to the manager and holds the line tools, the eraser and the stamp tool in
        // that order. `lines` goes only to the tool bar, which gets the eraser through a field of
        // its own.
        std::vector<std::shared_ptr<const ToolData>> all;
        std::vector<std::shared_ptr<const ToolData>> lines;
        for (const LineLook& look : looks) {
            lines.push_back(Data(look.type, LineConfig(look)));
            all.push_back(lines.back());
        }
        auto eraserConfig = LineConfig({EnumTools::Borrador});
        eraserConfig->ColorGradient =
            std::make_shared<zv::Gradient>(zv::Gradient::Solid(zv::Color::white()));
        eraserData = Data(EnumTools::Borrador, eraserConfig);
        all.push_back(eraserData);
        all.push_back(Data(EnumTools::Sticker, std::make_shared<ToolConfig>()));
        // Has to come after eraserData and stampGroup are set, since BuildToolBar() reads both.
        if (toolBar) BuildToolBar(go, lines);
        manager = go->AddComponent<DrawToolManager>();
        manager->_dataTools = all;
        manager->_drawCamera =
            DrawingView{camera, static_cast<zv::RectTransform*>(page->transform())};
        manager->_originalDrawTransform = contentsObject;
        manager->_stampsHandlersParent = stampLayer;
        manager->StampSound = Source(go, "draw_stamp");
        manager->StampEraseSound = Source(go, "draw_stamp_erase");
        // The templates are functions that build a fresh object under the given parent, so no
        // asset has to be loaded for them.
        manager->_stampTemplate = [](zv::Transform* parent) {
            zv::GameObject* s = zv::GameObject::Create("Stamp", parent);
            s->AddComponent<Stamp>();
            return s;
        };
        manager->_stampHandlerTemplate = [](zv::Transform* parent) {
            auto* image = MakeImage("StampHandler", parent, {}, {90, 90});
            // Anchored at the middle of its parent, so the handle's anchored position counts from
            // there.
            static_cast<zv::RectTransform*>(image->transform())->SetAnchors({0.5f, 0.5f});
            image->gameObject()->AddComponent<StampHandler>()->_stampImage = image;
            return image->gameObject();
        };
        manager->_drawArea = area;
    }

    // Puts the tool bar UI on the object that is to hold the manager, before the manager itself is
    // added. Needs the canvas, eraserData and stampGroup made by Build().
    void BuildToolBar(zv::GameObject* go,
                      const std::vector<std::shared_ptr<const ToolData>>& lines) {
        zv::Transform* root = canvas->transform();
        auto* selectors = MakeRect("Selectors", root, {1210, 360}, {140, 600});
        auto* window = MakeRect("Window", root, {640, 30}, {400, 60});
        window->gameObject()->AddComponent<TestSizze>();
        toolsContainer = MakeRect("Container", root, {640, 30}, {400, 60})
                             ->gameObject()
                             ->AddComponent<ToolsContainer>();
        zv::Button* eraserButton =
            MakeImage("Eraser", root, {60, 60}, {80, 80})->gameObject()->AddComponent<zv::Button>();
        eraserToggle = eraserButton->gameObject()->AddComponent<ToggleButton>();
        eraserToggle->_currentState = false;
        ui = go->AddComponent<DrawToolManagerUI>();
        auto palette = std::make_shared<ToolsColors>();
        // Red, green, blue and yellow, in that order, so a test can tell by the colour which index
        // was picked.
        palette->_colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
        ui->_colors = palette;
        ui->_toolsData = lines;
        ui->_toolEraserData = eraserData;
        ui->_toolUiTemplate = [](zv::Transform* parent) {
            auto* image = MakeImage("ToolButton", parent, {}, {90, 90});
            image->gameObject()->AddComponent<zv::Button>();
            auto* tool = image->gameObject()->AddComponent<ToolUI>();
            tool->_imageBaseColor = image;
            image->transform()->set_localPosition({0, -25, 0});
            return image->gameObject();
        };
        ui->_toolbarTemplate = [](zv::Transform* parent) {
            auto* bar = MakeRect("ToolsBar", parent, {0, 30}, {800, 60});
            bar->set_pivot({0, 0.5f});
            // Set after the pivot: with the pivot at the left end, a zero position puts the bar's
            // left edge on its anchor, whatever width the bar has.
            bar->set_anchoredPosition({});
            bar->gameObject()->AddComponent<zv::Image>()->color = zv::Color::clear();
            bar->gameObject()->AddComponent<ToolBarSlider>()->threshHoldMin = 100.f;
            bar->gameObject()->AddComponent<ToolsBar>();
            return bar->gameObject();
        };
        ui->_toolSelectorTemplate = [](zv::Transform* parent) {
            auto* image = MakeImage("ToolSelector", parent, {}, {80, 80});
            image->gameObject()->AddComponent<zv::Button>();
            auto* selector = image->gameObject()->AddComponent<ToolSelector>();
            selector->_imageBaseColor = image;
            image->transform()->set_localPosition({65, 0, 0});
            return image->gameObject();
        };
        ui->_toolBarParent = window->gameObject();
        ui->_toolSelectorParent = selectors->gameObject();
        ui->stampsCanvasGroup = stampGroup;
        ui->_eraserBtn = eraserToggle;
    }

    // Screen pixels of a world point on the page.
    static Vector2 Screen(Vector3 world) {
        // The world origin is the screen's centre: {0, 0} gives {640, 360}, and {-5, -3}, the
        // page's lower left corner, gives {140, 60}. z plays no part.
        return {640.f + world.x * 100.f, 360.f + world.y * 100.f};
    }

    // Gives each press, move and release a frame of its own, so a three-point path takes five
    // steps. The path must hold at least one point. With a single point, press and release fall on
    // the same spot, which is how MouseTap() makes a tap.
    void MouseStroke(const std::vector<Vector2>& path) {
        MouseMove(path.front());
        Step();
        MouseDown(path.front());
        Step();
        for (std::size_t i = 1; i < path.size(); ++i) {
            MouseMove(path[i]);
            Step();
        }
        MouseUp(path.back());
        Step();
    }
    void MouseTap(Vector2 p) { MouseStroke({p}); }

    // Lists the children in order, so back() is the newest entry. Undone ones are listed too, as
    // the loop does not look at whether they are active. These are raw pointers: hold a zv::Ref to
    // an object that a later Step() may destroy.
    std::vector<zv::GameObject*> Drawn() const {
        std::vector<zv::GameObject*> out;
        for (const auto& c : contents->gameObject()->children()) out.push_back(c.get());
        return out;
    }
    zv::LineRenderer* RendererOf(zv::GameObject* go) const {
        return go->GetComponent<zv::LineRenderer>();
    }
    // Counts Play and PlayOneShot alike, so a test need not know which of the two starts a clip.
    int Plays(const std::string& clip) const {
        int n = 0;
        for (const auto& e : recorder->Events())
            if ((e.kind == zv::AudioEventKind::Play || e.kind == zv::AudioEventKind::PlayOneShot) &&
                e.clip == clip)
                ++n;
        return n;
    }

    zv::AudioRecorder* recorder = nullptr;
    // From here to stampGroup, and for the manager and eraserData, the values are null until
    // Build() has run.
    zv::Canvas* canvas = nullptr;
    zv::Image* page = nullptr;
    DrawArea* area = nullptr;
    History* history = nullptr;
    DrawingContents* contents = nullptr;
    zv::Camera* camera = nullptr;
    StrokeCanvas* strokes = nullptr;
    zv::RawImage* bakedImage = nullptr;
    zv::RawImage* liveImage = nullptr;
    zv::GameObject* stampLayer = nullptr;
    zv::CanvasGroup* stampGroup = nullptr;
    DrawToolManager* manager = nullptr;
    // This and the next two stay null unless Build() is called with toolBar set.
    DrawToolManagerUI* ui = nullptr;
    ToolsContainer* toolsContainer = nullptr;
    ToggleButton* eraserToggle = nullptr;
    std::shared_ptr<ToolData> eraserData;
    DrawModule module;
};

}  // namespace zorvani::testing
