// SVG sources to PNG pictures: palette tokens, parsing with librsvg, measuring and rendering.
// It leaves out any drawing of its own; what a picture shows comes from the SVG text alone.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zvtools {

using Palette = std::map<std::string, std::string>;

// The private PNG chunk that tells the app's loader the colours are premultiplied by alpha
// (its upload takes them as they are). The app trusts it only under its asset folder.
inline constexpr const char* PREMULTIPLIED_CHUNK = "zvPM";

// Reads {"colours": {"name": "#rrggbb", ...}}.
Palette LoadPalette(const std::filesystem::path& path);

// Replaces every "@name" outside XML comments with its colour; an unknown name fails with
// the source's name and the token.
std::string ApplyPalette(std::string_view svg, const Palette& palette,
                         const std::string& sourceName);

// Writes straight (not premultiplied) RGBA rows as an asset picture: premultiplied, marked with
// PREMULTIPLIED_CHUNK, RGB when fully opaque, replaced atomically. Pictures made without an
// SVG use it so they load exactly like the drawn ones.
void WritePremultipliedPng(const std::filesystem::path& path, std::vector<unsigned char> rgba,
                           int width, int height);

struct CanvasRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

class SvgDocument {
  public:
    // Parses SVG text; `sourceName` names the file in every failure.
    SvgDocument(const std::string& svgText, const std::string& sourceName,
                const std::filesystem::path& baseDirectory);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // Width and height in canvas units, from width/height or else the viewBox.
    CanvasRect Canvas() const;

    // Ink extent (stroke included) of the element with this id, in canvas units; none when
    // the element draws nothing.
    std::optional<CanvasRect> InkOf(const std::string& id) const;

    // Rasterises the whole canvas at `scale` pixels per canvas unit and writes a PNG with
    // premultiplied alpha, marked as such by a PREMULTIPLIED_CHUNK chunk.
    void WritePng(const std::filesystem::path& path, double scale) const;

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    std::string _name;
};

}  // namespace zvtools
