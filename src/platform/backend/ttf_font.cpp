// The text backend: font faces on SDL2_ttf, one opened size per pixel size in use.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/services/files.h"
#include "platform/ui/font.h"

namespace zv {

namespace {

// Applies to each face on its own; asking a face for a 33rd size makes At close its least recently
// used one.
constexpr std::size_t MAX_OPEN_SIZES = 32;
// 64 * 1,048,576 = 67,108,864 bytes, the limit handed to MappedFile::TryOpen; such a length still
// fits the int that At casts it to.
constexpr std::size_t MAX_FONT_FILE_BYTES = 64u << 20;

// Testing TTF_WasInit first keeps the library's init count from growing with every face opened.
bool EnsureTtf(std::string& error) {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() == 0) return true;
    error = TTF_GetError();
    return false;
}

class TtfFace : public FontFace {
  public:
    TtfFace(std::shared_ptr<const MappedFile> file, int style)
        : _file(std::move(file)), _style(style) {}
    // The fonts are closed in the body, before the members go, so the mapping they read from is
    // still there.
    ~TtfFace() override {
        for (auto& [size, font] : _sizes) TTF_CloseFont(font.font);
    }

    // Opening one size shows whether SDL_ttf accepts the file; that font stays cached and takes
    // one of the slots.
    bool Check(std::string& error) {
        if (At(16)) return true;
        error = TTF_GetError();
        return false;
    }

    FontMetrics Metrics(int px) override {
        TTF_Font* f = At(px);
        if (!f) return {};
        return {TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontLineSkip(f)};
    }

    int MeasureWidth(int px, std::string_view utf8) override {
        TTF_Font* f = At(px);
        if (!f) return 0;
        // SDL_ttf needs a terminated string, which a string_view need not be; the member buffer
        // keeps its capacity between calls.
        _text.assign(utf8);
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, _text.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // On failure the outputs keep their old values, as they are written after the last check.
    bool Rasterize(int px, std::string_view utf8, int& width, int& height,
                   std::vector<uint8_t>& alpha) override {
        TTF_Font* f = At(px);
        if (!f) return false;
        _text.assign(utf8);
        // The colour is thrown away: opaque white leaves the glyph coverage in the alpha channel,
        // the one part kept.
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, _text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return false;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> owned(s, SDL_FreeSurface);
        SDL_Surface* argb = s;
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> converted(nullptr, SDL_FreeSurface);
        // The shift by 24 below finds alpha in this layout, so other formats are converted first.
        if (s->format->format != SDL_PIXELFORMAT_ARGB8888) {
            converted.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
            if (!converted) return false;
            argb = converted.get();
        }
        width = argb->w;
        height = argb->h;
        alpha.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        for (int y = 0; y < height; ++y) {
            // Rows are stepped by pitch, which may exceed width * 4; the output is packed, so at
            // width 10 pixel (3, 2) lands at index 23.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < width; ++x)
                alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)] = static_cast<uint8_t>(row[x] >> 24);
        }
        return true;
    }

  private:
    struct Sized {
        TTF_Font* font;
        uint64_t lastUse;
    };

    // The returned font stays owned by the cache and may be closed by a later call with another
    // size, so use it at once.
    TTF_Font* At(int px) {
        ++_clock;
        if (auto it = _sizes.find(px); it != _sizes.end()) {
            it->second.lastUse = _clock;
            return it->second.font;
        }
        std::span<const uint8_t> bytes = _file->bytes();
        // The stream reads the mapping without copying it, and the 1 below makes SDL_ttf close the
        // stream even when opening fails.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, px) : nullptr;
        if (!f) return nullptr;
        TTF_SetFontStyle(f, _style);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // Evicting after the open succeeded means a failed size costs no cached font.
        if (_sizes.size() >= MAX_OPEN_SIZES) {
            auto oldest = std::min_element(
                _sizes.begin(), _sizes.end(),
                [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
            TTF_CloseFont(oldest->second.font);
            _sizes.erase(oldest);
        }
        _sizes.emplace(px, Sized{f, _clock});
        return f;
    }

    // TTF reads glyphs from here for as long as the face lives; mapped, so only the tables and
    // glyphs in use are resident.
    std::shared_ptr<const MappedFile> _file;
    int _style;
    std::map<int, Sized> _sizes;
    uint64_t _clock = 0;
    std::string _text;
};

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& file, FontStyle synthetic,
                                         std::string& error) {
    if (!EnsureTtf(error)) return nullptr;
    std::string why;
    auto mapped = MappedFile::TryOpen(file, MAX_FONT_FILE_BYTES, why);
    if (!mapped) {
        error = "cannot read " + file + ": " + why;
        return nullptr;
    }
    if (mapped->bytes().empty()) {
        error = "unusable font file size: " + file;
        return nullptr;
    }
    // BoldAndItalic passes both tests below, so both bits get set.
    int style = TTF_STYLE_NORMAL;
    if (synthetic == FontStyle::Bold || synthetic == FontStyle::BoldAndItalic)
        style |= TTF_STYLE_BOLD;
    if (synthetic == FontStyle::Italic || synthetic == FontStyle::BoldAndItalic)
        style |= TTF_STYLE_ITALIC;
    auto face = std::make_unique<TtfFace>(std::move(mapped), style);
    if (!face->Check(error)) return nullptr;
    return face;
}

}  // namespace zv
