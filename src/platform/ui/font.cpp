/*
 * Turns strings into white textures whose alpha is the glyph coverage, and answers metric and
 * width queries from the same typeface files. Queries reach a typeface through Face, which opens a
 * style on first use and remembers the outcome, failures included. Render looks in the string
 * cache first and rasterises on a miss. This state is changed without locking, so one font must be
 * used from one thread at a time.
 */
#include "platform/ui/font.h"

#include <cstring>

#include "platform/core/log.h"
#include "platform/render/texture.h"

namespace zv {

namespace {

uint64_t g_rasterized = 0;
// Unused strings are dropped once the cache holds this many.
constexpr std::size_t CACHE_TRIM_SIZE = 512;

struct DefaultFont {
    std::shared_ptr<Font> font;
    bool tried = false;
};
DefaultFont& TheDefault() {
    static DefaultFont d;
    return d;
}

}  // namespace

Font::Font(std::string name, std::array<std::string, 4> files)
    : _name(std::move(name)), _files(std::move(files)) {}

std::shared_ptr<Font> Font::Default() {
    DefaultFont& d = TheDefault();
    if (d.font || d.tried) return d.font;
    d.tried = true;
    std::string dir = ANDIKA_DIR;
    auto font = std::make_shared<Font>(
        "Andika",
        std::array<std::string, 4>{dir + "/Andika-Regular.ttf", dir + "/Andika-Bold.ttf",
                                   dir + "/Andika-Italic.ttf", dir + "/Andika-BoldItalic.ttf"});
    if (font->valid()) d.font = font;
    return d.font;
}

void Font::SetDefault(std::shared_ptr<Font> font) {
    TheDefault().font = std::move(font);
    // Counts as tried even for null, so passing null leaves Default returning null instead of
    // opening Andika.
    TheDefault().tried = true;
}

uint64_t Font::rasterizeCount() {
    return g_rasterized;
}

FontFace* Font::Face(FontStyle style) {
    auto i = static_cast<std::size_t>(style);
    if (_faces[i]) return _faces[i].get();
    if (!_opened[i]) {
        // Set before the attempt, so a style that fails to open is not tried, or logged, again on
        // later calls.
        _opened[i] = true;
        std::string error;
        if (!_files[i].empty()) _faces[i] = FontFace::Open(_files[i], FontStyle::Normal, error);
        // A styled face without a usable file of its own is made from the regular file, with the
        // backend asked to synthesise the style.
        if (!_faces[i] && i != 0) _faces[i] = FontFace::Open(_files[0], style, error);
        if (!_faces[i] && i == 0) Log("Font: cannot open " + _name + ": " + error);
    }
    return _faces[i].get();
}

bool Font::valid() {
    return Face(FontStyle::Normal) != nullptr;
}

FontMetrics Font::Metrics(FontStyle style, int pixelSize) {
    FontFace* f = Face(style);
    return f && pixelSize > 0 ? f->Metrics(pixelSize) : FontMetrics{};
}

int Font::MeasureWidth(FontStyle style, int pixelSize, std::string_view utf8) {
    FontFace* f = Face(style);
    return f && pixelSize > 0 && !utf8.empty() ? f->MeasureWidth(pixelSize, utf8) : 0;
}

std::shared_ptr<Texture2D> Font::Render(FontStyle style, int pixelSize, std::string_view utf8) {
    if (utf8.empty() || pixelSize <= 0) return nullptr;
    // The style byte and the raw bytes of the size form a fixed-length prefix, so the text that
    // follows cannot be confused with them.
    _key.assign(1, static_cast<char>(style));
    _key.append(reinterpret_cast<const char*>(&pixelSize), sizeof pixelSize);
    _key.append(utf8);
    if (auto it = _cache.find(_key); it != _cache.end()) return it->second;
    FontFace* f = Face(style);
    if (!f) return nullptr;
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
    if (!f->Rasterize(pixelSize, utf8, w, h, alpha) || w <= 0 || h <= 0) return nullptr;
    ++g_rasterized;
    auto tex = std::make_shared<Texture2D>(w, h, TextureFormat::RGBA32);
    // A texture that did not take the requested width is refused before any pixels are written to
    // it.
    if (tex->width() != w) return nullptr;
    tex->name = "text";
    std::span<uint8_t> px = tex->mutableRawData();
    // The texture's rows run from the bottom; the rasteriser's from the top.
    for (int y = 0; y < h; ++y) {
        // With w = 10 and h = 3, row y = 0 reads from offset 20, the last coverage row.
        const uint8_t* src =
            alpha.data() + static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w);
        uint8_t* dst = px.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
            dst[x * 4 + 3] = src[x];
        }
    }
    tex->MarkRowsChanged(0, h);
    tex->Apply();
    if (_cache.size() >= CACHE_TRIM_SIZE) TrimCache();
    _cache.emplace(_key, tex);
    return tex;
}

void Font::TrimCache() {
    // A use count of one means that the cache is the sole owner. Strings still held elsewhere
    // stay, so the cache can outgrow the trim size.
    std::erase_if(_cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

}  // namespace zv
