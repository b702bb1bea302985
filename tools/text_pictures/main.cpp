// zv_text_pictures: every localized title picture of one language, fitted into its style's
// box. Usage: zv_text_pictures --texts texts.json --styles styles.json --palette palette.json
//             --language Spanish --out-dir DIR
#include <algorithm>
#include <array>
#include <map>
#include <optional>

#include "layout.h"
#include "svg.h"
#include "tool_common.h"

namespace {

using zvtools::CanvasRect;
using zvtools::Fail;

// Affects only the size of the written PNG; boxes, ink and scales are all computed in canvas
// units.
constexpr double PIXELS_PER_UNIT = 2.0;
// Measured in place of the real text for the letter height, so every title of a style gets
// the same letter size whatever accents or descenders its own letters have.
constexpr const char* DEFAULT_HEIGHT_PROBE = "ÉÁg";

// One entry of the styles file. The template text is read once and filled anew for each
// measurement and each final picture.
struct Style {
    std::string name;
    std::filesystem::path templatePath;
    std::string templateText;
    CanvasRect box;
    zvtools::LineMarkup markup;
    std::string heightProbe = DEFAULT_HEIGHT_PROBE;
    bool mayWrap = true;
};

// The outcome of fitting one set of lines. Both rectangles are measured before scaling, in the
// coordinates of the untransformed text.
struct Fit {
    std::vector<std::string> lines;
    double scale = 0.0;
    CanvasRect ink;
    CanvasRect probe;
};

// Draws the titles of one style. It keeps references to the style and the palette, so both must
// outlive it, and it remembers probe measurements from one title to the next.
class Painter {
  public:
    Painter(const Style& style, const zvtools::Palette& palette)
        : _style(style), _palette(palette) {}

    // Measures first, then renders: the text is fitted with its own line breaks, perhaps again as
    // two lines, and the better fit supplies the transform for the final document.
    void Paint(const std::string& id, const std::string& text, const std::filesystem::path& out) {
        const std::string where = id + " (" + _style.name + ")";
        Fit best = FitLines(zvtools::SplitLines(text), where);
        const std::vector<std::string> twoLines = zvtools::BalancedTwoLines(text);
        // Wrapping is considered only for text without a newline, so explicit breaks are kept as
        // they are. If one line fits at scale 1.0, the two-line version must exceed 1.15 to
        // replace it.
        if (_style.mayWrap && best.lines.size() == 1 && !twoLines.empty()) {
            Fit wrapped = FitLines(twoLines, where);
            // Two lines only when one line would shrink the letters clearly more.
            if (wrapped.scale > best.scale * 1.15) best = std::move(wrapped);
        }
        const zvtools::SvgDocument document(Markup(best.lines, Transform(best)), where,
                                            _style.templatePath.parent_path());
        document.WritePng(out, PIXELS_PER_UNIT);
    }

  private:
    // Width is limited by the real ink but height by the probe. For a box of 200 by 60, ink 100
    // wide and a probe 40 high, the limits are 2.0 and 1.5, so the scale is 1.5.
    Fit FitLines(const std::vector<std::string>& lines, const std::string& where) {
        const std::optional<CanvasRect> ink = Measure(lines, where);
        if (!ink) Fail(where + ": text draws nothing");
        const CanvasRect& probe = ProbeFor(lines.size(), where);
        const double scale =
            std::min(_style.box.width / ink->width, _style.box.height / probe.height);
        return Fit{lines, scale, *ink, probe};
    }

    // The probe repeats the same string on as many lines as the title has, so line spacing and
    // bounce count towards its height. It is measured once per line count. The returned reference
    // stays valid because inserting into a std::map does not move existing elements.
    const CanvasRect& ProbeFor(std::size_t lineCount, const std::string& where) {
        auto found = _probes.find(lineCount);
        if (found != _probes.end()) return found->second;
        const std::optional<CanvasRect> ink =
            Measure(std::vector<std::string>(lineCount, _style.heightProbe), where);
        if (!ink) Fail(where + ": the style's font draws nothing");
        return _probes.emplace(lineCount, *ink).first->second;
    }

    std::optional<CanvasRect> Measure(const std::vector<std::string>& lines,
                                      const std::string& where) const {
        // The empty transform keeps the measurement unscaled. Transform relies on this, since it
        // applies the scale and both moves itself.
        const zvtools::SvgDocument document(Markup(lines, ""), where,
                                            _style.templatePath.parent_path());
        return document.InkOf("label");
    }

    // SVG applies a transform list from right to left: the ink centre moves to the origin, is
    // scaled there, and then moves to the box centre. With ink centre 10, scale 2 and box centre
    // 100, x = 15 becomes 5, then 10, then 110.
    std::string Transform(const Fit& fit) const {
        const double boxX = _style.box.x + _style.box.width / 2.0;
        const double boxY = _style.box.y + _style.box.height / 2.0;
        const double inkX = fit.ink.x + fit.ink.width / 2.0;
        // Vertical placement follows the probe, so all titles of a style share one baseline.
        const double inkY = fit.probe.y + fit.probe.height / 2.0;
        return "translate(" + std::to_string(boxX) + " " + std::to_string(boxY) + ") scale(" +
               std::to_string(fit.scale) + ") translate(" + std::to_string(-inkX) + " " +
               std::to_string(-inkY) + ")";
    }

    // Offers the same lines twice, with and without letter fills, so a template can layer a plain
    // copy, such as an outline or shadow, with a coloured one. Measuring and final drawing both
    // come through here, which keeps their letter shapes and spacing the same.
    std::string Markup(const std::vector<std::string>& lines, const std::string& transform) const {
        zvtools::LineMarkup plain = _style.markup;
        plain.letterFills.clear();
        const std::string filled = zvtools::FillTemplate(
            _style.templateText,
            {
                {"TRANSFORM", transform},
                {"TEXT", zvtools::LinesToTspans(lines, plain)},
                {"TEXT_COLOURED", zvtools::LinesToTspans(lines, _style.markup)},
            });
        // The palette is applied after filling, so it also sees the paints from letterFills and
        // the title text itself.
        return zvtools::ApplyPalette(filled, _palette, _style.templatePath.string());
    }

    const Style& _style;
    const zvtools::Palette& _palette;
    // Keyed by the number of lines.
    std::map<std::size_t, CanvasRect> _probes;
};

CanvasRect BoxFrom(const nlohmann::json& style, const std::string& where) {
    if (!style.contains("box") || !style["box"].is_array() || style["box"].size() != 4) {
        Fail(where + ": \"box\" must be [x, y, width, height]");
    }
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!style["box"][i].is_number()) Fail(where + ": \"box\" must hold numbers");
        v[i] = style["box"][i].get<double>();
    }
    // A zero or negative side would give a scale that collapses or mirrors the text.
    if (v[2] <= 0.0 || v[3] <= 0.0) Fail(where + ": \"box\" must have a size");
    return {v[0], v[1], v[2], v[3]};
}

// Reads one style and its template, whose path is relative to the styles file's folder. Only
// "template" and "box" have no default here.
Style LoadStyle(const std::string& name, const nlohmann::json& style,
                const std::filesystem::path& folder) {
    const std::string where = "style " + name;
    Style loaded;
    loaded.name = name;
    loaded.templatePath = folder / zvtools::StringAt(style, "template", where);
    loaded.templateText = zvtools::ReadTextFile(loaded.templatePath);
    loaded.box = BoxFrom(style, where);
    loaded.markup.lineHeight = zvtools::NumberOr(style, "lineHeight", 1.0, where);
    loaded.markup.bounce = zvtools::NumberOr(style, "bounce", 0.0, where);
    loaded.mayWrap = style.value("wrap", true);
    loaded.heightProbe = style.value("heightProbe", DEFAULT_HEIGHT_PROBE);
    for (const auto& fill : style.value("letterFills", nlohmann::json::array())) {
        if (!fill.is_string()) Fail(where + ": \"letterFills\" must hold strings");
        loaded.markup.letterFills.push_back(fill.get<std::string>());
    }
    return loaded;
}

// Every language must offer the ids of the first one, so no picture is missing at run time.
void CheckSameIds(const nlohmann::json& texts, const std::string& language) {
    if (texts.empty()) Fail("texts: no language");
    // nlohmann::json keeps object keys sorted, so the reference is the alphabetically first
    // language, not the first one written in the file.
    const nlohmann::json& reference = texts.begin().value();
    // The const operator[] needs the key to be present, so Run looks the language up with ObjectAt
    // before calling this.
    const nlohmann::json& entries = texts[language];
    for (const auto& [id, text] : reference.items()) {
        if (!entries.contains(id)) Fail(language + ": missing text \"" + id + "\"");
    }
    // The reverse pass catches extra or misspelt ids, which the first loop cannot see.
    for (const auto& [id, text] : entries.items()) {
        if (!reference.contains(id))
            Fail(language + ": text \"" + id + "\" is not in " + texts.begin().key());
    }
}

void Run(const zvtools::Args& args) {
    const std::filesystem::path stylesPath = args.Get("styles");
    const nlohmann::json styles = zvtools::LoadJson(stylesPath);
    const nlohmann::json texts = zvtools::LoadJson(args.Get("texts"));
    const zvtools::Palette palette = zvtools::LoadPalette(args.Get("palette"));
    const std::string language = args.Get("language");
    const std::filesystem::path outDir = args.Get("out-dir");

    std::map<std::string, Style> loaded;
    for (const auto& [name, style] :
         zvtools::ObjectAt(styles, "styles", stylesPath.string()).items()) {
        loaded.emplace(name, LoadStyle(name, style, stylesPath.parent_path()));
    }
    const nlohmann::json& pictures = zvtools::ObjectAt(styles, "pictures", stylesPath.string());
    const std::string fallback = zvtools::StringAt(styles, "default", stylesPath.string());
    std::map<std::string, Painter> painters;
    // Painters refer to the styles inside `loaded`, whose map elements do not move. Keeping one
    // painter per style lets all its titles share the probe measurements.
    for (const auto& [name, style] : loaded) painters.emplace(name, Painter(style, palette));

    const nlohmann::json& entries = zvtools::ObjectAt(texts, language, "texts");
    CheckSameIds(texts, language);
    for (const auto& [id, text] : entries.items()) {
        if (!text.is_string() || text.get<std::string>().empty())
            Fail(language + "/" + id + ": text must be a non-empty string");
        // A picture without an entry of its own uses the default style.
        const std::string styleName = pictures.value(id, fallback);
        const auto painter = painters.find(styleName);
        if (painter == painters.end()) Fail(id + ": unknown style \"" + styleName + "\"");
        // The language appears only in messages. The file name is the id alone, so languages
        // written to the same folder would overwrite each other.
        painter->second.Paint(language + "/" + id, text.get<std::string>(), outDir / (id + ".png"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return zvtools::RunTool("zv_text_pictures", [&] { Run(zvtools::Args(argc, argv)); });
}
