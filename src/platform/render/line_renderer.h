// Polylines as anti-aliased strips (gradients, width curves, round caps, joins), shared by trails.
// Leaves out 3D alignment: strips always face the camera.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"

namespace zv {

class Material;

struct GradientColorKey {
    Color color;
    float time = 0;
    constexpr bool operator==(const GradientColorKey&) const = default;
};
struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
    constexpr bool operator==(const GradientAlphaKey&) const = default;
};
enum class GradientMode { Blend, Fixed };

// Colour over [0, 1] from colour keys and alpha keys; no keys means white.
class Gradient {
  public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode mode = GradientMode::Blend);
    static Gradient Solid(Color c);
    static Gradient TwoColor(Color start, Color end);

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return _colors; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphas; }
    GradientMode mode = GradientMode::Blend;

    Color Evaluate(float t) const;
    bool operator==(const Gradient&) const = default;

  private:
    std::vector<GradientColorKey> _colors;
    std::vector<GradientAlphaKey> _alphas;
};

// A piecewise-linear value over [0, 1] (widths, sizes); no keys means 1.
struct CurveKey {
    float time = 0;
    float value = 1;
    constexpr bool operator==(const CurveKey&) const = default;
};
class LinearCurve {
  public:
    LinearCurve() = default;
    explicit LinearCurve(std::vector<CurveKey> keys);
    static LinearCurve Constant(float v) { return LinearCurve({{0.f, v}}); }
    static LinearCurve Linear(float start, float end) {
        return LinearCurve({{0.f, start}, {1.f, end}});
    }
    const std::vector<CurveKey>& keys() const { return _keys; }
    float Evaluate(float t) const;
    bool operator==(const LinearCurve&) const = default;

  private:
    std::vector<CurveKey> _keys;  // sorted by time
};

enum class LineTextureMode { Stretch, Tile, DistributePerSegment, RepeatPerSegment };

// How a strip is shaped and textured.
struct StripStyle {
    int capVertices = 0;     // 0: flat ends; n: round ends with n vertices between the sides
    int cornerVertices = 0;  // 0: mitred joins (bevelled when sharp); n: round joins
    LineTextureMode textureMode = LineTextureMode::Stretch;
    float tiling = 1.f;  // texture repeats per world unit in Tile mode
    // Turned corners fan out from a centre vertex at the middle of the texture, so a texture
    // that changes across the strip (a soft glow) stays round at a bend instead of showing rays.
    bool radialJoins = false;
};

// A strip to build: world points, widths and colours along the normalised length.
struct StripSource {
    std::span<const Vector3> points;
    const LinearCurve* widths = nullptr;  // full width in world units over [0, 1]
    float widthMultiplier = 1.f;
    const Gradient* colors = nullptr;
    Color tint = Color::white();
};

struct StripMesh {
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

// Triangulates the strip in screen pixels: a core at full colour and a one-pixel fringe that
// fades to transparent on every outer edge, so edges are smooth without multisampling.
void BuildStrip(const StripSource& source, const Matrix4x4& worldToScreen, float pixelsPerUnit,
                const StripStyle& style, StripMesh& out);

// Draws a built strip with a material's texture, tint and blend (none: untextured alpha).
void AddStrip(DrawList& list, const StripMesh& mesh, const Material* material);

// What lines and trails share: width and colour along the strip (0 at its start, 1 at its
// end), the material, and how caps, corners and the texture are drawn.
class StripRenderer : public WorldRenderer {
  public:
    // Setting either width makes the width a straight ramp between them.
    float startWidth() const { return _widths.Evaluate(0.f) * _widthMultiplier; }
    void set_startWidth(float w);
    float endWidth() const { return _widths.Evaluate(1.f) * _widthMultiplier; }
    void set_endWidth(float w);
    const LinearCurve& widthCurve() const { return _widths; }
    void set_widthCurve(LinearCurve c);
    float widthMultiplier() const { return _widthMultiplier; }
    void set_widthMultiplier(float m);

    const Gradient& colorGradient() const { return _colors; }
    void set_colorGradient(Gradient g);
    Color startColor() const { return _colors.Evaluate(0.f); }
    void set_startColor(Color c);
    Color endColor() const { return _colors.Evaluate(1.f); }
    void set_endColor(Color c);

    const std::shared_ptr<Material>& material() const { return _material; }
    void set_material(std::shared_ptr<Material> m);

    int numCapVertices() const { return _style.capVertices; }
    void set_numCapVertices(int n);
    int numCornerVertices() const { return _style.cornerVertices; }
    void set_numCornerVertices(int n);
    LineTextureMode textureMode() const { return _style.textureMode; }
    void set_textureMode(LineTextureMode m);
    bool radialJoins() const { return _style.radialJoins; }
    void set_radialJoins(bool radial);

    // The triangles of the last draw (tests and tools).
    const StripMesh& mesh() const { return _mesh; }

  protected:
    // Changes whenever the material or its texture does; 0 without a material.
    uint64_t MaterialSignature() const;
    // Rebuilds the mesh through `points` (world units) with this renderer's style.
    void BuildMesh(std::span<const Vector3> points, const Matrix4x4& worldToScreen,
                   float pixelsPerUnit);
    void AddMesh(DrawList& list) const { AddStrip(list, _mesh, _material.get()); }

  private:
    LinearCurve _widths = LinearCurve::Constant(1.f);
    float _widthMultiplier = 1.f;
    Gradient _colors;
    std::shared_ptr<Material> _material;
    StripStyle _style;
    StripMesh _mesh;
};

// A polyline through positions, drawn facing the camera.
class LineRenderer : public StripRenderer {
  public:
    int positionCount() const { return static_cast<int>(_positions.size()); }
    void set_positionCount(int count);
    Vector3 GetPosition(int index) const;
    void SetPosition(int index, Vector3 position);
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return _positions; }

    bool useWorldSpace() const { return _useWorldSpace; }
    void set_useWorldSpace(bool v);

    void Draw(DrawList& list, const Camera& camera) override;

  protected:
    uint64_t ContentSignature() const override { return MaterialSignature(); }

  private:
    std::vector<Vector3> _positions;
    std::vector<Vector3> _scratch;
    bool _useWorldSpace = true;
    uint64_t _meshKey = 0;
};

}  // namespace zv
