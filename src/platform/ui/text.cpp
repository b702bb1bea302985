/*
 * Lays out a label's string for its rectangle and pixel density and emits one textured quad per
 * piece of text. Settings() gathers the public fields, SettingsKey() hashes them with the text and
 * font, and a layout is rebuilt when that hash differs from the stored one. Drawing, preferred
 * width and preferred height keep separate caches, so measuring doesn't displace the drawn layout.
 */
#include "platform/ui/text.h"

#include <cmath>

#include "platform/render/texture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace zv {

namespace {

// Anything that can alter a layout has to be hashed here, since a setting left out would let a
// stale cached layout be returned.
uint64_t SettingsKey(const TextSettings& s, const std::string& text, const Font* font) {
    uint64_t h = HashBytes(HASH_SEED, text.data(), text.size());
    h = HashValue(h, font);
    h = HashValue(h, s.style);
    h = HashValue(h, s.fontSize);
    h = HashValue(h, s.lineSpacing);
    h = HashValue(h, s.alignment);
    const bool flags[5] = {s.wrap, s.truncate, s.richText, s.links, s.bestFit};
    h = HashBytes(h, flags, sizeof flags);
    h = HashValue(h, s.minSize);
    h = HashValue(h, s.maxSize);
    h = HashValue(h, s.extents);
    return HashValue(h, s.pixelsPerUnit);
}

}  // namespace

Text::Text() : font(Font::Default()) {}

TextSettings Text::Settings(Vector2 extents, float ppu) const {
    TextSettings s;
    s.style = fontStyle;
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.richText = supportRichText;
    s.links = linksEnabled();
    s.bestFit = resizeTextForBestFit;
    s.minSize = resizeTextMinSize;
    s.maxSize = resizeTextMaxSize;
    s.extents = extents;
    s.pixelsPerUnit = ppu;
    return s;
}

uint64_t Text::MeshKey() const {
    // Extents and density are zeroed, so this key doesn't react to a change in either.
    return SettingsKey(Settings({}, 0.f), text, font.get());
}

float Text::CanvasPixelsPerUnit() const {
    Canvas* c = gameObject() ? canvas() : nullptr;
    return c ? c->pixelsPerCanvasUnit() : 1.f;
}

Vector2 Text::LayoutOrigin(Rect rect, float ppu) {
    return {std::round(rect.xMin() * ppu), std::round(rect.yMax() * ppu)};
}

// Returns a reference to the one shared _layout, whose contents change on the next call with a
// different key.
const TextLayout& Text::LayoutFor(Rect rect, float ppu) {
    TextSettings s = Settings(rect.size(), ppu);
    uint64_t key = SettingsKey(s, text, font.get());
    if (key == _layoutKey) return _layout;
    _layoutKey = key;
    if (font && ppu > 0.f) {
        LayoutText(*font, text, s, _layout);
    } else {
        _layout.Clear();
    }
    return _layout;
}

const TextLayout& Text::currentLayout() {
    RectTransform* rt = rectTransform();
    return LayoutFor(rt ? rt->rect() : Rect{}, CanvasPixelsPerUnit());
}

const TextLayout& Text::Measure(TextSettings s, uint64_t& key, TextLayout& cache) const {
    uint64_t k = SettingsKey(s, text, font.get());
    if (k == key) return cache;
    key = k;
    if (font) {
        LayoutText(*font, text, s, cache);
    } else {
        cache.Clear();
    }
    return cache;
}

float Text::preferredWidth() const {
    float ppu = CanvasPixelsPerUnit();
    TextSettings s = Settings({}, ppu);
    // Without wrapping or truncation the result is the longest line, whatever the rectangle;
    // dividing by the density returns it to canvas units.
    s.wrap = s.truncate = s.bestFit = false;
    return Measure(s, _widthKey, _widthLayout).width / ppu;
}

float Text::preferredHeight() const {
    float ppu = CanvasPixelsPerUnit();
    RectTransform* rt = rectTransform();
    // The width stays in because it decides where lines wrap; the height can be zero since
    // truncation is off.
    TextSettings s = Settings({rt ? rt->rect().width : 0.f, 0.f}, ppu);
    s.truncate = s.bestFit = false;
    return Measure(s, _heightKey, _heightLayout).height / ppu;
}

void Text::OnPopulateMesh(UIMesh& mesh, Rect rect, const MeshContext& context) {
    float ppu = context.pixelsPerUnit;
    const TextLayout& layout = LayoutFor(rect, ppu);
    if (!font) return;
    Vector2 origin = LayoutOrigin(rect, ppu);
    for (const TextPiece& p : layout.pieces) {
        std::shared_ptr<Texture2D> tex = font->Render(p.style, p.pixelSize, p.text);
        if (!tex) continue;
        // At density 2, origin.x -100 and p.x 6 give x0 = -47. The quad takes its size from the
        // texture, so one texel covers one canvas pixel.
        float x0 = (origin.x + static_cast<float>(p.x)) / ppu,
              y1 = (origin.y - static_cast<float>(p.top)) / ppu;
        Rect quad = Rect::MinMax(x0, y1 - static_cast<float>(tex->height()) / ppu,
                                 x0 + static_cast<float>(tex->width()) / ppu, y1);
        if (p.hasColor)
            mesh.AddQuad(tex, quad, {0, 0, 1, 1}, p.color, VertexColorMode::FixedGraphicAlpha,
                         true);
        else
            mesh.AddQuad(tex, quad, {0, 0, 1, 1}, Color::white(), VertexColorMode::Graphic, true);
    }
}

}  // namespace zv
