/*
 * Records finger points into strokes, smooths them, and lets brush strokes shed drips that run
 * down and settle. Each accepted point goes into both the raw list and the incremental smoother,
 * and then to the renderer either as one new point or as the whole smoothed curve. The neon
 * variant repeats the visible steps on a second renderer, so both lines keep the same shape. At
 * the end, JSON template data becomes prefabs that build a stroke object with its renderer, its
 * optional core and its optional drip template.
 */
#include "drawing_studio/line.h"

#include <nlohmann/json.hpp>

#include "drawing_studio/draw_tool_manager.h"
#include "drawing_studio/tools.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/texture.h"
#include "platform/services/resources.h"

namespace zorvani {

using zv::Vector3;

namespace {

// Below this the drip's remaining travel is far under a pixel at any screen size.
constexpr float SETTLED = 0.0005f;

// Without a manager the answer is true, so a drip keeps the cap vertices of its template.
bool CurrentToolRoundsEdges() {
    DrawToolManager* manager = DrawToolManager::Instance.get();
    return !manager || manager->CurrentToolRoundsEdges();
}

}  // namespace

// Starting the clock now holds the first drip back until 0.15 s after the stroke begins.
void Line::Awake() {
    previousTime = zv::Time::time;
    Init();
}

// Forgets the recorded points in both lists, which must be emptied together, and pushes the
// current material and widths to the renderer. A material set earlier is kept; a blank one is made
// only when there is none.
void Line::Init() {
    if (!material) material = std::make_shared<zv::Material>();
    points.clear();
    _smooth.Clear();
    lineRenderer = GetComponent<zv::LineRenderer>();
    transform()->set_localPosition({});
    if (auto* r = lineRenderer.get()) {
        r->set_material(material);
        r->set_startWidth(startWidth);
        r->set_endWidth(endWidth);
    }
}

void Line::AddPoint(Vector3 point) {
    zv::LineRenderer* r = lineRenderer.get();
    if (!r) return;
    // The finger's own depth is dropped, so the stroke stays flat and the distance below is
    // measured within the plane.
    Vector3 p{point.x, point.y, pointZPosition};
    // The first two points are taken however close they are. After that, with an offset of 0.05, a
    // point 0.03 away is dropped; the distance is still measured from the last kept point, so slow
    // movement adds up until one is accepted.
    if (points.size() >= 2 && Vector3::Distance(points.back(), p) < offsetBetweenPoints) return;
    points.push_back(p);
    _smooth.Add(p);
    // Reached only for accepted points, so a finger held still on a longer stroke sheds no drips.
    if (createPaintLines && zv::Time::time - previousTime >= 0.15) {
        previousTime = zv::Time::time;
        CreatePaintLine(p);
    }
    if (!useBezier) {
        // The count has to grow first, because the new point is written into the last slot.
        r->set_positionCount(static_cast<int>(points.size()));
        r->SetPosition(r->positionCount() - 1, p);
        return;
    }
    BezierInterpolate();
}

void Line::SetMaterial(std::shared_ptr<zv::Material> m) {
    material = std::move(m);
    if (auto* r = lineRenderer.get()) r->set_material(material);
}

void Line::SetWidth(float start, float end) {
    if (auto* r = lineRenderer.get()) {
        r->set_startWidth(start);
        r->set_endWidth(end);
    }
    // Kept even without a renderer: Init applies them again, and CreatePaintLine scales its drips
    // from startWidth.
    startWidth = start;
    endWidth = end;
}

void Line::SetColor(std::shared_ptr<const zv::Gradient> gradient) {
    // A null gradient leaves the renderer's colours as they are but clears the field, so later
    // drips are given no gradient.
    if (auto* r = lineRenderer.get(); r && gradient) r->set_colorGradient(*gradient);
    color = std::move(gradient);
}

void Line::SetSortingOrder(int order) {
    if (auto* r = lineRenderer.get()) r->set_sortingOrder(order);
    sortingOrder = order;
}

void Line::BezierInterpolate() {
    if (auto* r = lineRenderer.get()) r->SetPositions(_smooth.drawingPoints());
}

// Replaces what the renderer shows with a tiny strip at the first point, 0.015 long on each axis,
// whose end caps make it a dot. The recorded points stay untouched.
void Line::RoundEdges() {
    zv::LineRenderer* r = lineRenderer.get();
    if (!r || points.empty()) return;
    r->set_positionCount(2);
    r->SetPosition(0, points[0]);
    r->SetPosition(1, points[0] + Vector3{-0.015f, -0.015f, 0.f});
}

// Hangs a drip on the stroke at `position`, with the stroke's material, colour, layer and sorting
// order so that it looks like the same paint. A template that yields no object or no PaintLine
// ends the work early.
void Line::CreatePaintLine(Vector3 position) {
    if (!paintLineTemplate) return;
    zv::GameObject* go = zv::Instantiate(paintLineTemplate, transform());
    if (!go) return;
    go->set_name("PaintLine");
    go->layer = gameObject()->layer;
    go->transform()->set_localPosition({});
    auto* drip = go->GetComponent<PaintLine>();
    if (!drip) return;
    if (auto* r = drip->GetLineRenderer()) {
        r->set_material(material);
        if (color) r->set_colorGradient(*color);
        r->set_sortingOrder(sortingOrder);
        if (!CurrentToolRoundsEdges()) r->set_numCapVertices(0);
    }
    // Sizes follow the stroke: at a startWidth of 0.2 the drip begins 0.04 to 0.14 wide and heads
    // for 0.02 to 0.08. The fall of 0.2 to 1.3 does not depend on the width.
    float w = startWidth;
    float fall = zv::Random::Range(0.2f, 1.3f);
    float width = zv::Random::Range(0.2f * w, 0.7f * w);
    float target = zv::Random::Range(0.1f * w, 0.4f * w);
    float speed = zv::Random::Range(0.1f, 6.f);
    drip->SetWidthDetails(width, target);
    // One speed serves both movement and width, so each covers the same share of its remaining way
    // in a frame.
    drip->SetMoveLerpSpeed(speed);
    drip->SetWidthLerpSpeed(speed);
    drip->SetPointsDetails(position, {position.x, position.y - fall, position.z});
    // Comes last because it copies the points and widths set above into the renderer.
    drip->Begin();
}

void NeonLine::AddPoint(Vector3 point) {
    // The base method may drop a point that is too close; an unchanged count tells that, and the
    // core must then stay as it is.
    std::size_t before = points.size();
    Line::AddPoint(point);
    // Smoothed strokes reach the core through BezierInterpolate.
    if (points.size() == before || useBezier) return;
    // The core follows the colour line's one new point, not a copy of the whole stroke.
    if (auto* core = whiteNeonLineRenderer.get(); core && lineRenderer) {
        core->set_positionCount(lineRenderer->positionCount());
        core->SetPosition(core->positionCount() - 1, points.back());
    }
}

void NeonLine::SetSortingOrder(int order) {
    Line::SetSortingOrder(order);
    if (auto* core = whiteNeonLineRenderer.get()) core->set_sortingOrder(order);
}

void NeonLine::BezierInterpolate() {
    Line::BezierInterpolate();
    if (auto* core = whiteNeonLineRenderer.get()) core->SetPositions(_smooth.drawingPoints());
}

// The core needs the same two points, or it would go on showing the full stroke over the dot.
void NeonLine::RoundEdges() {
    Line::RoundEdges();
    zv::LineRenderer* core = whiteNeonLineRenderer.get();
    if (!core || points.empty()) return;
    core->set_positionCount(2);
    core->SetPosition(0, points[0]);
    core->SetPosition(1, points[0] + Vector3{-0.015f, -0.015f, 0.f});
}

void PaintLine::Awake() {
    if (!lineRenderer) lineRenderer = GetComponent<zv::LineRenderer>();
}

// SetPointsDetails leaves both points at the start, so the strip begins with no length and grows
// as Update moves its second point.
void PaintLine::Begin() {
    if (auto* r = lineRenderer.get()) {
        r->set_positionCount(2);
        r->SetPosition(0, firstPoint);
        r->SetPosition(1, secondPoint);
        r->set_startWidth(startWidth);
        r->set_endWidth(endWidth);
    }
    isLerping = true;
}

// True while either the end point or the end width is more than SETTLED from its target; Idle
// relies on this to let the frame loop sleep.
bool PaintLine::Settling() const {
    return (secondPoint - targetPoint).magnitude() > SETTLED ||
           std::fabs(endWidth - targetWidth) > SETTLED;
}

void PaintLine::Update() {
    if (!isLerping) return;
    float dt = zv::Time::smoothDeltaTime;
    // The share of the remaining way covered this frame: speed 6 at 1/60 s gives 0.1, so a fall of
    // 1.3 has 1.17 left. The clamp stops a long frame from overshooting, as 6 at 0.2 s would give
    // 1.2.
    float move = zv::Mathf::Clamp01(moveLerpSpeed * dt);
    secondPoint.x = zv::Mathf::Lerp(secondPoint.x, targetPoint.x, move);
    secondPoint.y = zv::Mathf::Lerp(secondPoint.y, targetPoint.y, move);
    zv::LineRenderer* r = lineRenderer.get();
    if (r) r->SetPosition(1, secondPoint);
    endWidth = zv::Mathf::Lerp(endWidth, targetWidth, zv::Mathf::Clamp01(widthLerpSpeed * dt));
    if (r) {
        r->set_startWidth(startWidth);
        r->set_endWidth(endWidth);
    }
}

// An absent key keeps the value already in `out`, normally the struct's default. Without
// dripCapVertices the optional stays empty, and MakeLineTemplate then attaches no drip template.
void from_json(const nlohmann::json& j, LineTemplateData& out) {
    out.neon = j.value("neon", out.neon);
    out.capVertices = j.value("capVertices", out.capVertices);
    out.cornerVertices = j.value("cornerVertices", out.cornerVertices);
    out.offsetBetweenPoints = j.value("offsetBetweenPoints", out.offsetBetweenPoints);
    out.useBezier = j.value("useBezier", out.useBezier);
    out.createPaintLines = j.value("createPaintLines", out.createPaintLines);
    if (j.contains("dripCapVertices")) out.dripCapVertices = j.at("dripCapVertices").get<int>();
    out.coreTexture = j.value("coreTexture", out.coreTexture);
    out.coreWidth = j.value("coreWidth", out.coreWidth);
    if (j.contains("coreColor"))
        out.coreColor = zv::Color::FromHex(j.at("coreColor").get<std::string>().c_str());
}

namespace {

zv::Prefab DripTemplate(int capVertices) {
    return [capVertices](zv::Transform* parent) {
        zv::GameObject* go = zv::GameObject::Create("PaintLine", parent);
        auto* r = go->AddComponent<zv::LineRenderer>();
        r->set_numCapVertices(capVertices);
        // Assigned here so that CreatePaintLine can style the renderer as soon as the drip exists.
        go->AddComponent<PaintLine>()->lineRenderer = r;
        return go;
    };
}

// An empty or unloadable path gives a material without a texture rather than an error.
std::shared_ptr<zv::Material> CoreMaterial(const std::string& texturePath) {
    auto m = std::make_shared<zv::Material>();
    if (!texturePath.empty() && zv::Resources::CanLoad(texturePath))
        m->set_mainTexture(zv::LoadTextureAsset(zv::Resources::Root(), texturePath));
    return m;
}

}  // namespace

zv::Prefab MakeLineTemplate(const LineTemplateData& data) {
    // Made once per template and captured, so its neon strokes share one core material instead of
    // loading the texture for each stroke.
    std::shared_ptr<zv::Material> coreMaterial =
        data.neon ? CoreMaterial(data.coreTexture) : nullptr;
    return [data, coreMaterial](zv::Transform* parent) {
        zv::GameObject* go = zv::GameObject::Create("Line", parent);
        // The layer decides which camera sees the stroke, so it comes from the parent, and the
        // core copies it below.
        go->layer = parent ? parent->gameObject()->layer : 0;
        auto* r = go->AddComponent<zv::LineRenderer>();
        r->set_numCapVertices(data.capVertices);
        r->set_numCornerVertices(data.cornerVertices);
        r->set_radialJoins(true);
        Line* line = nullptr;
        if (data.neon) {
            zv::GameObject* coreObject = zv::GameObject::Create("NeonCore", go->transform());
            coreObject->layer = go->layer;
            auto* core = coreObject->AddComponent<zv::LineRenderer>();
            core->set_numCapVertices(data.capVertices);
            core->set_numCornerVertices(data.cornerVertices);
            core->set_radialJoins(true);
            core->set_material(coreMaterial);
            core->set_colorGradient(zv::Gradient::Solid(data.coreColor));
            // The core's width is fixed here: NeonLine does not override SetWidth, so a change of
            // stroke width reaches only the colour line.
            core->set_startWidth(data.coreWidth);
            core->set_endWidth(data.coreWidth);
            auto* neon = go->AddComponent<NeonLine>();
            neon->whiteNeonLineRenderer = core;
            neon->materialWhiteNeon = coreMaterial;
            line = neon;
        } else {
            line = go->AddComponent<Line>();
        }
        line->offsetBetweenPoints = data.offsetBetweenPoints;
        line->useBezier = data.useBezier;
        line->createPaintLines = data.createPaintLines;
        if (data.dripCapVertices) line->paintLineTemplate = DripTemplate(*data.dripCapVertices);
        return go;
    };
}

}  // namespace zorvani
