// Typefaces for UI text: metrics, string widths and rasterised strings, cached per style, size
// and text so an unchanged label costs nothing per frame.
// Leaves out the rasteriser itself (backend/ttf_font.cpp) and text layout (text_layout.h).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zv {

class Texture2D;

enum class FontStyle : uint8_t { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };

// Pixels at one size; descent is negative (below the baseline).
struct FontMetrics {
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
};

// One typeface file as the text backend opens it.
class FontFace {
  public:
    // `synthetic` asks the backend to embolden or slant the face (when no styled file exists).
    // Null with `error` set when the file cannot be read as a font.
    static std::unique_ptr<FontFace> Open(const std::string& file, FontStyle synthetic,
                                          std::string& error);
    virtual ~FontFace() = default;
    virtual FontMetrics Metrics(int pixelSize) = 0;
    virtual int MeasureWidth(int pixelSize, std::string_view utf8) = 0;
    // Coverage of the rendered string, top row first. False when nothing can be drawn.
    virtual bool Rasterize(int pixelSize, std::string_view utf8, int& width, int& height,
                           std::vector<uint8_t>& alpha) = 0;
};

class Font {
  public:
    // Regular, bold, italic and bold-italic files; an empty or unreadable style is synthesised
    // from the regular face.
    Font(std::string name, std::array<std::string, 4> files);

    // The app's typeface (Andika). Null, after one diagnostic line, when it cannot be opened.
    static std::shared_ptr<Font> Default();
    static void SetDefault(std::shared_ptr<Font> font);

    const std::string& name() const { return _name; }
    // False when not even the regular face opens.
    bool valid();
    FontMetrics Metrics(FontStyle style, int pixelSize);
    int MeasureWidth(FontStyle style, int pixelSize, std::string_view utf8);
    // White glyphs with coverage as alpha, rows from the bottom; shared by every label that
    // shows the same string. Null for empty strings and failures.
    std::shared_ptr<Texture2D> Render(FontStyle style, int pixelSize, std::string_view utf8);

    std::size_t cachedStrings() const { return _cache.size(); }
    // Strings rasterised since start, by every font (tests check the cache with it).
    static uint64_t rasterizeCount();

  private:
    FontFace* Face(FontStyle style);
    void TrimCache();

    std::string _name;
    std::array<std::string, 4> _files;
    std::array<std::unique_ptr<FontFace>, 4> _faces;
    std::array<bool, 4> _opened{};
    std::unordered_map<std::string, std::shared_ptr<Texture2D>> _cache;
    std::string _key;
};

inline constexpr const char* ANDIKA_DIR = "/usr/share/fonts/truetype/andika";

}  // namespace zv
