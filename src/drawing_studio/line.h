// Strokes: a line that records finger points and smooths them, the neon line with its white
// core, and the paint drip a brush leaves running down. Leaves out input (draw_tool_manager.h)
// and how finished strokes are kept on screen (stroke_canvas.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "drawing_studio/bezier_path.h"
#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/render/line_renderer.h"

namespace zv {
class Material;
}

namespace zorvani {

class PaintLine;

// The stroke being drawn. Finishing a stroke removes this component; the renderer (and the
// drips) stay as the drawn picture.
class Line : public zv::Behaviour {
  public:
    std::shared_ptr<zv::Material> material;
    std::shared_ptr<const zv::Gradient> color;
    zv::Ref<zv::LineRenderer> lineRenderer;
    zv::Prefab paintLineTemplate;
    float startWidth = 0.2f;
    float endWidth = 0.2f;
    float offsetBetweenPoints = 0.05f;
    float pointZPosition = 0.f;
    int sortingOrder = 0;
    bool useBezier = true;
    bool createPaintLines = false;
    std::vector<zv::Vector3> points;
    double previousTime = 0.0;

    virtual void Init();
    virtual void AddPoint(zv::Vector3 point);
    virtual void SetMaterial(std::shared_ptr<zv::Material> m);
    virtual void SetWidth(float start, float end);
    virtual void SetColor(std::shared_ptr<const zv::Gradient> gradient);
    virtual void SetSortingOrder(int order);
    virtual void BezierInterpolate();
    int GetPointsCount() const { return static_cast<int>(points.size()); }
    virtual void RoundEdges();

  protected:
    void Awake() override;
    virtual void CreatePaintLine(zv::Vector3 position);
    // The smoothed points, kept up to date point by point.
    IncrementalBezier _smooth;
};

// A line drawn twice: in its colour, and as a thinner white core on a second renderer.
class NeonLine : public Line {
  public:
    std::shared_ptr<zv::Material> materialWhiteNeon;
    zv::Ref<zv::LineRenderer> whiteNeonLineRenderer;
    bool createNeonLine = true;

    void AddPoint(zv::Vector3 point) override;
    void SetSortingOrder(int order) override;
    void BezierInterpolate() override;
    void RoundEdges() override;
};

// A drip of paint: a short strip whose end slides down towards its target and thins.
class PaintLine : public zv::Behaviour {
  public:
    zv::Ref<zv::LineRenderer> lineRenderer;
    bool isLerping = false;
    float startWidth = 0.f;
    float endWidth = 0.f;
    float targetWidth = 0.f;
    float widthLerpSpeed = 0.f;
    float moveLerpSpeed = 0.f;
    zv::Vector3 firstPoint;
    zv::Vector3 secondPoint;
    zv::Vector3 targetPoint;

    zv::LineRenderer* GetLineRenderer() const { return lineRenderer.get(); }
    void SetWidthDetails(float start, float target) {
        startWidth = endWidth = start;
        targetWidth = target;
    }
    void SetPointsDetails(zv::Vector3 first, zv::Vector3 target) {
        firstPoint = secondPoint = first;
        targetPoint = target;
    }
    void SetMoveLerpSpeed(float s) { moveLerpSpeed = s; }
    void SetWidthLerpSpeed(float s) { widthLerpSpeed = s; }
    void Begin();
    // Still moving by more than can be seen.
    bool Settling() const;

  protected:
    void Awake() override;
    void Update() override;
    // The drip approaches its target forever; once what is left is far below a pixel the
    // frame loop may sleep.
    bool Idle() const override { return !isLerping || !Settling(); }
};

// What a stroke template is made of, as the tool configurations describe it.
struct LineTemplateData {
    bool neon = false;
    int capVertices = 8;
    int cornerVertices = 4;
    float offsetBetweenPoints = 0.05f;
    bool useBezier = true;
    bool createPaintLines = false;
    // Drips (brushes only): the drip's cap vertices.
    std::optional<int> dripCapVertices;
    // Neon core.
    std::string coreTexture;
    float coreWidth = 0.08f;
    zv::Color coreColor = zv::Color::white();
};
void from_json(const nlohmann::json& j, LineTemplateData& out);

// The stroke template: an object "Line" with a renderer and a Line or NeonLine set up from
// `data`, the neon core on a child "NeonCore".
zv::Prefab MakeLineTemplate(const LineTemplateData& data);

}  // namespace zorvani
