#include "platform/backend/sdl_gpu.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/backend/sw_triangles.h"
#include "platform/core/log.h"

namespace zv {

namespace {

// The packing buffer stays between calls up to this size (a brush stroke's rectangle); a
// whole picture's worth is given back at once, or the largest picture would stay resident.
constexpr std::size_t SCRATCH_KEPT_BYTES = 256u << 10;

void TrimScratch(std::vector<uint8_t>& rows) {
    if (rows.capacity() > SCRATCH_KEPT_BYTES) std::vector<uint8_t>().swap(rows);
}

uint64_t NextOwner() {
    static uint64_t next = 0;
    return ++next;
}

static_assert(sizeof(SwVertex) == sizeof(SDL_Vertex) &&
              offsetof(SwVertex, r) == offsetof(SDL_Vertex, color) &&
              offsetof(SwVertex, u) == offsetof(SDL_Vertex, tex_coord));

uint8_t Premultiply(uint8_t c, uint8_t a) {
    return static_cast<uint8_t>((c * a + 127) / 255);
}
uint8_t Unpremultiply(uint8_t c, uint8_t a) {
    if (a == 0) return 0;
    return static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a));
}

// True when every pixel of `area` has alpha 255; stops at the first that does not, which for
// cut-out art is in the first row.
bool AllOpaque(const Texture2D& t, RectInt area) {
    if (t.format() == TextureFormat::RGB24) return true;
    area = IntersectRect(area, {0, 0, t.width(), t.height()});
    std::span<const uint8_t> pixels = t.rawData();
    auto pitch = static_cast<std::size_t>(t.width()) * 4;
    if (IsEmpty(area) || pixels.size() < pitch * static_cast<std::size_t>(t.height())) return false;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * pitch +
                             static_cast<std::size_t>(area.x) * 4 + 3;
        for (int x = 0; x < area.width; ++x)
            if (row[static_cast<std::size_t>(x) * 4] != 255) return false;
    }
    return true;
}

uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

SDL_BlendMode Compose(SDL_BlendFactor srcColor, SDL_BlendFactor dstColor, SDL_BlendFactor srcAlpha,
                      SDL_BlendFactor dstAlpha) {
    return SDL_ComposeCustomBlendMode(srcColor, dstColor, SDL_BLENDOPERATION_ADD, srcAlpha,
                                      dstAlpha, SDL_BLENDOPERATION_ADD);
}

}  // namespace

SdlGpu::SdlGpu(SDL_Renderer* renderer) : _renderer(renderer), _owner(NextOwner()) {
    SDL_RendererInfo info;
    _software =
        SDL_GetRendererInfo(_renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
    SDL_BlendMode alpha = Compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                  SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    _premultiplied = SDL_SetRenderDrawBlendMode(_renderer, alpha) == 0;
    if (!_premultiplied) return;
    _alpha = alpha;
    _additive = Compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO,
                        SDL_BLENDFACTOR_ONE);
    _multiply = Compose(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE);
}

SdlGpu::~SdlGpu() {
    _alive.reset();
}

SDL_BlendMode SdlGpu::BlendFor(BlendMode mode) const {
    switch (mode) {
        case BlendMode::Additive:
            return _additive;
        case BlendMode::Multiply:
            return _multiply;
        case BlendMode::Opaque:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return _alpha;
}

std::shared_ptr<void> SdlGpu::Own(SDL_Texture* texture) {
    // The renderer frees every texture when it goes; after that the deleter must not.
    std::weak_ptr<bool> alive = _alive;
    return std::shared_ptr<void>(texture, [alive](void* p) {
        if (!alive.expired()) SDL_DestroyTexture(static_cast<SDL_Texture*>(p));
    });
}

void SdlGpu::Upload(SDL_Texture* texture, const Texture2D& t, RectInt area) {
    area = IntersectRect(area, {0, 0, t.width(), t.height()});
    if (IsEmpty(area)) return;
    std::span<const uint8_t> pixels = t.rawData();
    int bpp = t.bytesPerPixel();
    auto pitch = static_cast<std::size_t>(t.width()) * static_cast<std::size_t>(bpp);
    if (pixels.size() < pitch * static_cast<std::size_t>(t.height())) return;
    const uint8_t* data = pixels.data() + static_cast<std::size_t>(area.y) * pitch +
                          static_cast<std::size_t>(area.x) * static_cast<std::size_t>(bpp);
    UploadRows(texture, data, pitch, area, t.format() == TextureFormat::RGBA32, t.premultiplied());
}

void SdlGpu::UploadHalved(SDL_Texture* texture, const Texture2D& t, int level) {
    // Each level averages 2 x 2 pixels (an odd last row or column repeats); averaging is exact
    // for premultiplied colours, which is what halved pictures hold.
    int bpp = t.bytesPerPixel();
    int w = t.width(), h = t.height();
    std::span<const uint8_t> pixels = t.rawData();
    if (pixels.size() <
        static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * static_cast<std::size_t>(bpp))
        return;
    std::vector<uint8_t> from, to;
    const uint8_t* src = pixels.data();
    for (int l = 0; l < level; ++l) {
        int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
        to.assign(static_cast<std::size_t>(hw) * static_cast<std::size_t>(hh) *
                      static_cast<std::size_t>(bpp),
                  0);
        auto at = [&](int x, int y) {
            return src +
                   (static_cast<std::size_t>(std::min(y, h - 1)) * static_cast<std::size_t>(w) +
                    static_cast<std::size_t>(std::min(x, w - 1))) *
                       static_cast<std::size_t>(bpp);
        };
        for (int y = 0; y < hh; ++y) {
            for (int x = 0; x < hw; ++x) {
                const uint8_t* a = at(2 * x, 2 * y);
                const uint8_t* b = at(2 * x + 1, 2 * y);
                const uint8_t* c = at(2 * x, 2 * y + 1);
                const uint8_t* d = at(2 * x + 1, 2 * y + 1);
                uint8_t* out =
                    to.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(hw) +
                                 static_cast<std::size_t>(x)) *
                                    static_cast<std::size_t>(bpp);
                for (int k = 0; k < bpp; ++k)
                    out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
        from.swap(to);
        src = from.data();
        w = hw;
        h = hh;
    }
    UploadRows(texture, src, static_cast<std::size_t>(w) * static_cast<std::size_t>(bpp),
               {0, 0, w, h}, t.format() == TextureFormat::RGBA32, t.premultiplied());
}

void SdlGpu::UploadRows(SDL_Texture* texture, const uint8_t* data, std::size_t pitch, RectInt area,
                        bool rgba, bool sourcePremultiplied) {
    int dataPitch = static_cast<int>(pitch);
    // Asset pictures come premultiplied from the build and go up as they are; the rest are
    // converted to what the renderer blends with.
    bool premultiply = _premultiplied && rgba && !sourcePremultiplied;
    bool straighten = !_premultiplied && rgba && sourcePremultiplied;
    if (premultiply || straighten) {
        // Only the rectangle is copied, packed, and converted on the way.
        std::size_t row = static_cast<std::size_t>(area.width) * 4;
        _rows.resize(row * static_cast<std::size_t>(area.height));
        for (int y = 0; y < area.height; ++y) {
            const uint8_t* src = data + static_cast<std::size_t>(y) * pitch;
            uint8_t* dst = _rows.data() + static_cast<std::size_t>(y) * row;
            for (std::size_t i = 0; i < row; i += 4) {
                uint8_t a = src[i + 3];
                if (a == 255) {
                    std::memcpy(dst + i, src + i, 4);
                    continue;
                }
                auto convert = premultiply ? Premultiply : Unpremultiply;
                dst[i] = convert(src[i], a);
                dst[i + 1] = convert(src[i + 1], a);
                dst[i + 2] = convert(src[i + 2], a);
                dst[i + 3] = a;
            }
        }
        data = _rows.data();
        dataPitch = static_cast<int>(row);
    }
    // Row 0 of the GPU copy is the bottom row of the image; Submit flips v to match.
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    if (SDL_UpdateTexture(texture, &rect, data, dataPitch) != 0)
        Log(std::string("Display: texture upload failed: ") + SDL_GetError());
    TrimScratch(_rows);
}

SDL_Texture* SdlGpu::TextureFor(const Texture2D& t) {
    if (t.width() <= 0 || t.height() <= 0) return nullptr;
    if (t.isRenderTarget()) return TargetOf(t);
    GpuSlot& slot = t.gpuSlot();
    auto* texture = slot.owner == _owner ? static_cast<SDL_Texture*>(slot.handle.get()) : nullptr;
    if (!texture) {
        if (t.rawData().empty()) return nullptr;
        Uint32 format =
            t.format() == TextureFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
        // An asset picture larger than the screen can show goes up smaller; it is only drawn
        // (never changed), and draws address it by proportion, not by pixel.
        int level =
            t.premultiplied() && !t.isReadable() ? AssetUploadLevel(t.width(), t.height()) : 0;
        int gpuWidth = std::max(1, t.width() >> level),
            gpuHeight = std::max(1, t.height() >> level);
        texture =
            SDL_CreateTexture(_renderer, format, SDL_TEXTUREACCESS_STATIC, gpuWidth, gpuHeight);
        if (!texture) {
            Log(std::string("Display: cannot create a texture: ") + SDL_GetError());
            return nullptr;
        }
        slot.handle = Own(texture);
        slot.owner = _owner;
        slot.serial = NextSerial();
        slot.level = level;
        if (level > 0)
            UploadHalved(texture, t, level);
        else
            Upload(texture, t, {0, 0, t.width(), t.height()});
        slot.opaque = AllOpaque(t, {0, 0, t.width(), t.height()});
        slot.Uploaded(t.version());
        t.UploadDone();
    } else if (slot.uploadedVersion != t.version()) {
        if (slot.level > 0)
            UploadHalved(texture, t, slot.level);
        else
            Upload(texture, t, slot.dirty);
        // A change that leaves every pixel opaque is only known when it spans the texture.
        bool whole = slot.dirty == RectInt{0, 0, t.width(), t.height()};
        if (slot.opaque || whole) slot.opaque = AllOpaque(t, slot.dirty);
        slot.Uploaded(t.version());
        t.UploadDone();
    }
    SDL_SetTextureScaleMode(
        texture, t.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return texture;
}

TextureFacts SdlGpu::Facts(const Texture2D& t) {
    if (!TextureFor(t)) return {};
    const GpuSlot& slot = t.gpuSlot();
    return {slot.serial, slot.opaque};
}

SDL_Texture* SdlGpu::TargetFor(const RenderTexture& rt) {
    return TargetOf(*rt.texture());
}

SDL_Texture* SdlGpu::TargetOf(const Texture2D& view) {
    if (view.width() <= 0 || view.height() <= 0) return nullptr;
    GpuSlot& slot = view.gpuSlot();
    auto* texture = slot.owner == _owner ? static_cast<SDL_Texture*>(slot.handle.get()) : nullptr;
    if (!texture) {
        texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    view.width(), view.height());
        if (!texture) {
            Log(std::string("Display: cannot create a render target: ") + SDL_GetError());
            return nullptr;
        }
        slot.handle = Own(texture);
        slot.owner = _owner;
        slot.serial = NextSerial();
        slot.opaque = false;
        SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, texture);
        Clear(Color::clear());
        SDL_SetRenderTarget(_renderer, previous);
    }
    SDL_SetTextureScaleMode(
        texture, view.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return texture;
}

void SdlGpu::Clear(Color c) {
    Color32 q = Color32::From(_premultiplied ? Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a} : c);
    SDL_SetRenderDrawColor(_renderer, q.r, q.g, q.b, q.a);
    SDL_RenderClear(_renderer);
}

void SdlGpu::Submit(const DrawList& list, int targetHeight) {
    const std::vector<DrawVertex>& source = list.vertices();
    if (source.empty()) return;
    _vertices.resize(source.size());
    auto h = static_cast<float>(targetHeight);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const DrawVertex& s = source[i];
        Color32 c = s.color;
        if (_premultiplied && c.a != 255)
            c = {Premultiply(c.r, c.a), Premultiply(c.g, c.a), Premultiply(c.b, c.a), c.a};
        // SDL2 refuses coordinates outside the texture (it has no wrapping).
        _vertices[i] = {{s.position.x, h - s.position.y},
                        {c.r, c.g, c.b, c.a},
                        {Mathf::Clamp01(s.uv.x), 1.f - Mathf::Clamp01(s.uv.y)}};
    }
    // Pictures this list shows for the first time decode side by side before any is drawn.
    _firstShown.clear();
    for (const DrawCommand& c : list.commands())
        if (c.texture && c.texture->decodePending()) _firstShown.push_back(c.texture);
    if (!_firstShown.empty()) Texture2D::DecodeAll(_firstShown);
    const SDL_Vertex* v = _vertices.data();
    for (const DrawCommand& c : list.commands()) {
        if (c.indexCount == 0) continue;
        if (c.clipped) {
            SDL_Rect clip{c.clip.x, targetHeight - (c.clip.y + c.clip.height), c.clip.width,
                          c.clip.height};
            if (clip.w <= 0 || clip.h <= 0) continue;
            SDL_RenderSetClipRect(_renderer, &clip);
        } else {
            SDL_RenderSetClipRect(_renderer, nullptr);
        }
        SDL_Texture* texture = c.texture ? TextureFor(*c.texture) : nullptr;
        if (c.texture && !texture) continue;
        // A target cannot be sampled while it is drawn into. Its camera usually meets the
        // sprite showing it somewhere off its view, so this is skipped quietly.
        if (texture && texture == SDL_GetRenderTarget(_renderer)) continue;
        SDL_BlendMode blend = BlendFor(c.blend);
        if (texture)
            SDL_SetTextureBlendMode(texture, blend);
        else
            SDL_SetRenderDrawBlendMode(_renderer, blend);
        // SDL checks every vertex it is handed, so each call gets only the vertices its
        // triangles use, with the indices rebased onto them.
        const uint32_t* indices = list.indices().data() + c.firstIndex;
        auto [lo, hi] = std::minmax_element(indices, indices + c.indexCount);
        _indices.resize(c.indexCount);
        for (uint32_t i = 0; i < c.indexCount; ++i) _indices[i] = indices[i] - *lo;
        // Render targets keep their top row first (they are drawn with y flipped), so their
        // v needs no flip; each command owns its vertices, so the fix-up touches no other.
        if (c.texture && c.texture->isRenderTarget())
            for (uint32_t i = *lo; i <= *hi; ++i)
                _vertices[i].tex_coord.y = Mathf::Clamp01(source[i].uv.y);
        const SDL_Vertex* base = v + *lo;
        if (_software) {
            DrawSoftware(texture, base, c.indexCount);
            continue;
        }
        if (SDL_RenderGeometryRaw(_renderer, texture, &base->position.x, sizeof(SDL_Vertex),
                                  &base->color, sizeof(SDL_Vertex), &base->tex_coord.x,
                                  sizeof(SDL_Vertex), static_cast<int>(*hi - *lo + 1),
                                  _indices.data(), static_cast<int>(c.indexCount), 4) != 0)
            Log(std::string("Display: drawing failed: ") + SDL_GetError());
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlGpu::DrawSoftware(SDL_Texture* texture, const SDL_Vertex* vertices, uint32_t indexCount) {
    int side = 0;
    if (texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        side = std::max(w, h);
    }
    SDL_Rect view{};
    SDL_RenderGetViewport(_renderer, &view);
    if (!SplitForSoftware(reinterpret_cast<const SwVertex*>(vertices), _indices.data(),
                          static_cast<int>(indexCount), side, view.w, view.h, _pieces))
        return;
    if (SDL_RenderGeometry(_renderer, texture, reinterpret_cast<const SDL_Vertex*>(_pieces.data()),
                           static_cast<int>(_pieces.size()), nullptr, 0) != 0)
        Log(std::string("Display: drawing failed: ") + SDL_GetError());
}

bool SdlGpu::Read(int targetWidth, int targetHeight, RectInt rect, std::vector<Color32>& out) {
    if (rect.width <= 0 || rect.height <= 0) {
        Log("Display: nothing to read in an empty rectangle");
        return false;
    }
    out.assign(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height),
               Color32{0, 0, 0, 0});
    int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    int x1 = std::min(rect.x + rect.width, targetWidth),
        y1 = std::min(rect.y + rect.height, targetHeight);
    if (x1 <= x0 || y1 <= y0) {
        Log("Display: read rectangle lies outside the frame");
        return true;
    }
    SDL_Rect area{x0, targetHeight - y1, x1 - x0, y1 - y0};
    _rows.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4);
    if (SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_RGBA32, _rows.data(), area.w * 4) !=
        0) {
        Log(std::string("Display: cannot read pixels: ") + SDL_GetError());
        return false;
    }
    for (int j = 0; j < area.h; ++j) {
        int y = y1 - 1 - j;  // SDL rows run from the top
        for (int i = 0; i < area.w; ++i) {
            const uint8_t* p =
                _rows.data() + (static_cast<std::size_t>(j) * static_cast<std::size_t>(area.w) +
                                static_cast<std::size_t>(i)) *
                                   4;
            Color32 c{p[0], p[1], p[2], p[3]};
            if (_premultiplied && c.a != 0 && c.a != 255)
                c = {Unpremultiply(c.r, c.a), Unpremultiply(c.g, c.a), Unpremultiply(c.b, c.a),
                     c.a};
            out[static_cast<std::size_t>(y - rect.y) * static_cast<std::size_t>(rect.width) +
                static_cast<std::size_t>(x0 + i - rect.x)] = c;
        }
    }
    TrimScratch(_rows);
    return true;
}

}  // namespace zv
