// What a drawing tool is: its kind, the configuration that decides how its strokes look, the
// descriptor the tool bar shows, the palette, and the run-time tool carrying its colour.
// Leaves out choosing tools (draw_tool_manager.h) and drawing strokes (line.h).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/gameobject.h"
#include "platform/core/math.h"
#include "platform/render/line_renderer.h"

namespace zv {
class Material;
class Sprite;
}  // namespace zv

namespace zorvani {

enum class EnumTools : int32_t {
    Crayon = 0,
    Lapiz = 1,
    Pincel = 2,
    Borrador = 3,
    Sticker = 4,
    Test = 5,
    Neon = 6,
    CrayonNeon = 7,
    LapizNeon = 8,
    PincelNeon = 9,
};

// The enumeration's name of a kind, and back; unknown names give nothing.
std::string_view ToolName(EnumTools type);
std::optional<EnumTools> ToolFromName(std::string_view name);

// Where the studio's data assets live; resource paths of its sets are under it.
inline constexpr std::string_view DRAWING_DATA_ROOT = "Games/Drawing/";

// How the strokes of one tool kind look. Shared by every Tool built from it.
struct ToolConfig {
    bool useAsCursor = false;
    bool useAsToolContent = false;
    bool createPaintLines = false;
    bool roundedEdges = true;
    bool enableContentsShadow = true;
    bool repeatedTexture = false;
    std::shared_ptr<zv::Material> drawMaterial;
    float lineThicknessFactor = 1.f;
    zv::LineTextureMode lineTextureMode = zv::LineTextureMode::Stretch;
    // The eraser's fixed colour.
    std::shared_ptr<zv::Gradient> ColorGradient;
    // The stroke copied for each new line; it carries a Line (or NeonLine) and its renderer.
    zv::Prefab lineTemplate;
};
void from_json(const nlohmann::json& j, ToolConfig& out);

// One tool as the tool bar shows it. Sprites are loaded when first asked for.
class ToolData {
  public:
    EnumTools _type = EnumTools::Crayon;
    std::string _spriteBack;
    std::string _spriteFront;
    std::shared_ptr<const ToolConfig> _config;
    std::string _spriteToolSelectorFront;
    std::string _spriteToolSelectorBack;

    EnumTools Type() const { return _type; }
    std::shared_ptr<const zv::Sprite> SpriteBack() const;
    std::shared_ptr<const zv::Sprite> SpriteFront() const;
    const std::shared_ptr<const ToolConfig>& Config() const { return _config; }
    std::shared_ptr<const zv::Sprite> SpriteToolSelectorFront() const;
    std::shared_ptr<const zv::Sprite> SpriteToolSelectorBack() const;

  private:
    // Each picture is looked up once: a missing one is reported once, not per button.
    std::shared_ptr<const zv::Sprite> Cached(int slot, const std::string& path) const;
    mutable std::shared_ptr<const zv::Sprite> _sprites[4];
    mutable bool _looked[4] = {};
};
void from_json(const nlohmann::json& j, ToolData& out);

// The palette: one colour button per entry, in order.
struct ToolsColors {
    std::vector<zv::Color> _colors;
    const std::vector<zv::Color>& Colors() const { return _colors; }
};
void from_json(const nlohmann::json& j, ToolsColors& out);

class IToolable {
  public:
    virtual ~IToolable() = default;
    virtual void SetAsCurrentTool() = 0;
};

// A tool of one kind with its current colour as a stepwise gradient that new strokes copy.
class Tool : public IToolable {
  public:
    // Process-wide; reset to the first values when the tool manager goes.
    static inline EnumTools CurrentToolType = EnumTools::Crayon;
    static inline int IndexCurrentStamp = 0;

    Tool(std::shared_ptr<const ToolConfig> config, EnumTools type);

    EnumTools Type;

    zv::Color Color() const { return _color; }
    void set_Color(zv::Color value);
    const std::shared_ptr<zv::Gradient>& ColorGradient() const { return _colorGradient; }
    void set_ColorGradient(std::shared_ptr<zv::Gradient> g) { _colorGradient = std::move(g); }
    const std::shared_ptr<const ToolConfig>& Config() const { return _config; }
    const std::shared_ptr<const zv::Sprite>& Sprite() const { return _sprite; }
    void set_Sprite(std::shared_ptr<const zv::Sprite> s) { _sprite = std::move(s); }

    void SetAsCurrentTool() override { CurrentToolType = Type; }

    const std::vector<zv::GradientColorKey>& colorKey() const { return _colorKey; }
    const std::vector<zv::GradientAlphaKey>& alphaKey() const { return _alphaKey; }

  private:
    std::shared_ptr<zv::Gradient> _colorGradient;
    zv::Color _color;
    std::shared_ptr<const zv::Sprite> _sprite;
    std::shared_ptr<const ToolConfig> _config;
    std::vector<zv::GradientColorKey> _colorKey;
    std::vector<zv::GradientAlphaKey> _alphaKey;
};

}  // namespace zorvani
