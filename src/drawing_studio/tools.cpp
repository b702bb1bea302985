/*
 * Turns JSON into the values behind the drawing tools and keeps each tool's colour in a form
 * strokes can use. The from_json overloads fill ToolConfig, ToolData and ToolsColors through small
 * parsing helpers: unknown texture or blend names are logged and replaced by a default, while a
 * malformed colour or an unknown tool kind throws. ToolData keeps only sprite paths at parse time
 * and loads each picture on first request. Tool then pairs a shared configuration with a gradient
 * of its own, except for the eraser, which borrows the configuration's.
 */
#include "drawing_studio/tools.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "drawing_studio/line.h"
#include "platform/core/log.h"
#include "platform/render/texture.h"
#include "platform/services/json_resources.h"
#include "platform/services/resources.h"

namespace zorvani {

namespace {

// ToolName and ToolFromName both scan this table, so a new kind needs a row here and a larger
// array size. A size raised without its row leaves an empty name paired with Crayon.
constexpr std::array<std::pair<EnumTools, std::string_view>, 10> TOOL_NAMES = {{
    {EnumTools::Crayon, "Crayon"},
    {EnumTools::Lapiz, "Lapiz"},
    {EnumTools::Pincel, "Pincel"},
    {EnumTools::Borrador, "Borrador"},
    {EnumTools::Sticker, "Sticker"},
    {EnumTools::Test, "Test"},
    {EnumTools::Neon, "Neon"},
    {EnumTools::CrayonNeon, "CrayonNeon"},
    {EnumTools::LapizNeon, "LapizNeon"},
    {EnumTools::PincelNeon, "PincelNeon"},
}};

// A string is read as hex; otherwise the value must be an array of exactly four numbers, passed on
// in order. A value of another type makes the JSON library throw.
zv::Color ParseColor(const nlohmann::json& j) {
    if (j.is_string()) return zv::Color::FromHex(j.get<std::string>().c_str());
    auto v = j.get<std::vector<float>>();
    if (v.size() != 4) throw std::runtime_error("a colour needs four numbers");
    return {v[0], v[1], v[2], v[3]};
}

zv::LineTextureMode ParseTextureMode(const std::string& name) {
    if (name == "Tile") return zv::LineTextureMode::Tile;
    if (name == "DistributePerSegment") return zv::LineTextureMode::DistributePerSegment;
    if (name == "RepeatPerSegment") return zv::LineTextureMode::RepeatPerSegment;
    if (name != "Stretch") zv::Log("ToolConfig: unknown texture mode " + name);
    return zv::LineTextureMode::Stretch;
}

zv::BlendMode ParseBlend(const std::string& name) {
    if (name == "Additive") return zv::BlendMode::Additive;
    if (name == "Multiply") return zv::BlendMode::Multiply;
    if (name != "Alpha") zv::Log("ToolConfig: unknown blend " + name);
    return zv::BlendMode::Alpha;
}

std::shared_ptr<zv::Material> ParseMaterial(const nlohmann::json& j) {
    auto m = std::make_shared<zv::Material>();
    std::string texture = j.value("texture", std::string());
    // A texture that is unnamed or can't be loaded leaves the material without one; tiling and
    // blend are still set.
    if (!texture.empty() && zv::Resources::CanLoad(texture))
        m->set_mainTexture(zv::LoadTextureAsset(zv::Resources::Root(), texture));
    float tiling = j.value("tiling", 1.f);
    m->set_mainTextureScale({tiling, 1.f});
    m->set_blendMode(ParseBlend(j.value("blend", std::string("Alpha"))));
    return m;
}

// An empty path means no picture and never reaches the resource loader.
std::shared_ptr<const zv::Sprite> LoadToolSprite(const std::string& path) {
    return path.empty() ? nullptr : zv::Resources::Load<zv::Sprite>(path);
}

}  // namespace

std::string_view ToolName(EnumTools type) {
    for (const auto& [t, name] : TOOL_NAMES)
        if (t == type) return name;
    return {};
}

std::optional<EnumTools> ToolFromName(std::string_view name) {
    for (const auto& [t, n] : TOOL_NAMES)
        if (n == name) return t;
    return std::nullopt;
}

// A missing key keeps the value already in out, so the defaults of ToolConfig apply to a fresh
// object. The texture mode differs: without its key it becomes Stretch.
void from_json(const nlohmann::json& j, ToolConfig& out) {
    out.useAsCursor = j.value("useAsCursor", out.useAsCursor);
    out.useAsToolContent = j.value("useAsToolContent", out.useAsToolContent);
    out.createPaintLines = j.value("createPaintLines", out.createPaintLines);
    out.roundedEdges = j.value("roundedEdges", out.roundedEdges);
    out.enableContentsShadow = j.value("enableContentsShadow", out.enableContentsShadow);
    out.repeatedTexture = j.value("repeatedTexture", out.repeatedTexture);
    if (j.contains("drawMaterial")) out.drawMaterial = ParseMaterial(j.at("drawMaterial"));
    out.lineThicknessFactor = j.value("lineThicknessFactor", out.lineThicknessFactor);
    out.lineTextureMode = ParseTextureMode(j.value("lineTextureMode", std::string("Stretch")));
    if (j.contains("ColorGradient")) {
        std::vector<zv::GradientColorKey> colors;
        std::vector<zv::GradientAlphaKey> alphas;
        const auto& keys = j.at("ColorGradient");
        // Keys are spread evenly over 0 to 1: three colours land at 0, 0.5 and 1. A single colour
        // gets 0, which avoids dividing by zero. Each colour's alpha goes into a separate alpha
        // key at the same position, and the colour key itself is made opaque.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            zv::Color c = ParseColor(keys[i]);
            float t =
                keys.size() > 1 ? static_cast<float>(i) / static_cast<float>(keys.size() - 1) : 0.f;
            colors.push_back({c.WithAlpha(1.f), t});
            alphas.push_back({c.a, t});
        }
        out.ColorGradient = std::make_shared<zv::Gradient>(std::move(colors), std::move(alphas),
                                                           zv::GradientMode::Fixed);
    }
    if (j.contains("lineTemplate"))
        out.lineTemplate = MakeLineTemplate(j.at("lineTemplate").get<LineTemplateData>());
}

std::shared_ptr<const zv::Sprite> ToolData::Cached(int slot, const std::string& path) const {
    auto i = static_cast<std::size_t>(slot);
    // The flag, not the pointer, tells whether a slot was tried, so a null result is remembered
    // too. Slots run from 0 to 3, one per sprite accessor, and two accessors must not share a
    // number.
    if (!_looked[i]) {
        _looked[i] = true;
        _sprites[i] = LoadToolSprite(path);
    }
    return _sprites[i];
}
std::shared_ptr<const zv::Sprite> ToolData::SpriteBack() const {
    return Cached(0, _spriteBack);
}
std::shared_ptr<const zv::Sprite> ToolData::SpriteFront() const {
    return Cached(1, _spriteFront);
}
std::shared_ptr<const zv::Sprite> ToolData::SpriteToolSelectorFront() const {
    return Cached(2, _spriteToolSelectorFront);
}
std::shared_ptr<const zv::Sprite> ToolData::SpriteToolSelectorBack() const {
    return Cached(3, _spriteToolSelectorBack);
}

void from_json(const nlohmann::json& j, ToolData& out) {
    // The kind is the one required key, and it is checked before any field of out is written. The
    // sprite paths are optional and become empty when absent.
    std::string type = j.at("_type").get<std::string>();
    std::optional<EnumTools> kind = ToolFromName(type);
    if (!kind) throw std::runtime_error("unknown tool kind " + type);
    out._type = *kind;
    out._spriteBack = j.value("_spriteBack", std::string());
    out._spriteFront = j.value("_spriteFront", std::string());
    out._spriteToolSelectorFront = j.value("_spriteToolSelectorFront", std::string());
    out._spriteToolSelectorBack = j.value("_spriteToolSelectorBack", std::string());
    std::string config = j.value("_config", std::string());
    // Unlike the sprites, the configuration is loaded right here, during parsing.
    if (!config.empty()) out._config = zv::Resources::Load<ToolConfig>(config);
}

void from_json(const nlohmann::json& j, ToolsColors& out) {
    out._colors.clear();
    for (const auto& c : j.at("_colors")) out._colors.push_back(ParseColor(c));
}

// Each tool other than the eraser gets a new gradient, so recolouring one leaves the others alone.
// The opaque alpha keys at 0 and 1 must be in place before set_Color hands them over; the colour
// keys stay empty until then. An eraser without a configuration has a null gradient.
Tool::Tool(std::shared_ptr<const ToolConfig> config, EnumTools type)
    : Type(type), _config(std::move(config)) {
    if (type == EnumTools::Borrador) {
        // The eraser draws in its configuration's own colour, shared and never changed.
        _colorGradient = _config ? _config->ColorGradient : nullptr;
        return;
    }
    _colorGradient = std::make_shared<zv::Gradient>();
    _colorGradient->mode = zv::GradientMode::Fixed;
    _alphaKey = {{1.f, 0.f}, {1.f, 1.f}};
}

void Tool::set_Color(zv::Color value) {
    _color = value;
    // The same colour at both ends gives one flat colour along the stroke. The gradient's opacity
    // comes from _alphaKey, not from the value's own alpha.
    _colorKey = {{value, 0.f}, {value, 1.f}};
    // The gradient is rewritten in place, so whoever shares the pointer sees the new colour. That
    // is why the eraser is left out: its gradient belongs to the configuration.
    if (_colorGradient && Type != EnumTools::Borrador)
        _colorGradient->SetKeys(_colorKey, _alphaKey);
}

}  // namespace zorvani
