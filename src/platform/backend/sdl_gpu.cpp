/*
 * Draws draw lists through an SDL renderer and keeps that renderer's copies of pictures and render
 * targets in step with their sources. Submit converts a list's vertices, then fetches a texture
 * for each command that shows one, which creates or refreshes the copy when its version has moved
 * on. Each copy lives in the picture's own slot, marked with the SdlGpu that made it, so a copy
 * from an earlier renderer is not taken for a current one. Whether the renderer accepts
 * premultiplied blending is settled at construction, and uploads, clears, vertex colours and reads
 * all follow that answer. Draw lists and reads count rows from the bottom and SDL counts from the
 * top, so y is flipped on the way in and out.
 */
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

// clear() would keep the capacity; swapping with an empty temporary gives it back. A 256 x 256
// RGBA rectangle needs 262144 bytes, exactly the limit, while 1280 x 720 needs 3686400 and is over
// it.
void TrimScratch(std::vector<uint8_t>& rows) {
    if (rows.capacity() > SCRATCH_KEPT_BYTES) std::vector<uint8_t>().swap(rows);
}

// Ids start at 1 and are not handed out twice, so a slot filled by a destroyed SdlGpu cannot match
// a later one, as an address might.
uint64_t NextOwner() {
    static uint64_t next = 0;
    return ++next;
}

// DrawSoftware casts vertex arrays between the two types in both directions, so a change to either
// layout has to stop the build here.
static_assert(sizeof(SwVertex) == sizeof(SDL_Vertex) &&
              offsetof(SwVertex, r) == offsetof(SDL_Vertex, color) &&
              offsetof(SwVertex, u) == offsetof(SDL_Vertex, tex_coord));

// Rounds to the nearest step: c 200 with a 128 gives (25600 + 127) / 255 = 100. The result is at
// most a, since c 255 gives back a itself.
uint8_t Premultiply(uint8_t c, uint8_t a) {
    return static_cast<uint8_t>((c * a + 127) / 255);
}
// Rounding loses a little on the way back: 100 with alpha 128 gives (25500 + 64) / 128 = 199,
// where Premultiply started from 200. The cap at 255 is for colours larger than their alpha, which
// additive drawing leaves because it raises colour and not alpha.
uint8_t Unpremultiply(uint8_t c, uint8_t a) {
    if (a == 0) return 0;
    return static_cast<uint8_t>(std::min(255, (c * 255 + a / 2) / a));
}

// True when every pixel of `area` has alpha 255; stops at the first that does not, which for
// cut-out art is in the first row.
bool AllOpaque(const Texture2D& t, RectInt area) {
    // RGB24 has no alpha byte, and the four-byte steps below would misread it.
    if (t.format() == TextureFormat::RGB24) return true;
    area = IntersectRect(area, {0, 0, t.width(), t.height()});
    std::span<const uint8_t> pixels = t.rawData();
    auto pitch = static_cast<std::size_t>(t.width()) * 4;
    // With nothing to look at, or fewer bytes than the size calls for, opacity cannot be shown, so
    // the answer is false.
    if (IsEmpty(area) || pixels.size() < pitch * static_cast<std::size_t>(t.height())) return false;
    for (int y = area.y; y < area.y + area.height; ++y) {
        // The 3 moves from the first pixel's red byte to its alpha byte; steps of 4 then go from
        // alpha to alpha.
        const uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * pitch +
                             static_cast<std::size_t>(area.x) * 4 + 3;
        for (int x = 0; x < area.width; ++x)
            if (row[static_cast<std::size_t>(x) * 4] != 255) return false;
    }
    return true;
}

// Each created texture or target takes a new serial, and Facts passes it on, so a picture whose
// copy was made again can be told from the one before.
uint64_t NextSerial() {
    static uint64_t next = 0;
    return ++next;
}

// Both equations add: the result is source times its factor plus destination times its factor, for
// colour and alpha apart.
SDL_BlendMode Compose(SDL_BlendFactor srcColor, SDL_BlendFactor dstColor, SDL_BlendFactor srcAlpha,
                      SDL_BlendFactor dstAlpha) {
    return SDL_ComposeCustomBlendMode(srcColor, dstColor, SDL_BLENDOPERATION_ADD, srcAlpha,
                                      dstAlpha, SDL_BLENDOPERATION_ADD);
}

}  // namespace

// Tries the premultiplied alpha mode on the renderer, which refuses a composed mode it cannot do.
// On refusal the three blend modes keep their initial values and pixels go up with straight alpha.
// This has to be settled before the first upload, because it decides the form of the bytes in
// every texture.
SdlGpu::SdlGpu(SDL_Renderer* renderer, bool keepPixels)
    : _renderer(renderer), _keepPixels(keepPixels), _owner(NextOwner()) {
    SDL_RendererInfo info;
    _software =
        SDL_GetRendererInfo(_renderer, &info) == 0 && std::strcmp(info.name, "software") == 0;
    // The source already carries its alpha, so its factor is one: a stored 100 with alpha 128 over
    // 200 gives 100 + 200 * 127 / 255, about 200.
    SDL_BlendMode alpha = Compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                  SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    _premultiplied = SDL_SetRenderDrawBlendMode(_renderer, alpha) == 0;
    if (!_premultiplied) return;
    _alpha = alpha;
    // Adds the source's colour, already scaled by its alpha, and leaves the destination's alpha
    // alone.
    _additive = Compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ZERO,
                        SDL_BLENDFACTOR_ONE);
    // Gives dst * (src + 1 - a), so alpha fades the effect: colour 0.5 at alpha 0.5 is stored as
    // 0.25 and leaves 0.75 of what was there, and alpha 0 changes nothing. The destination's alpha
    // stays.
    _multiply = Compose(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                        SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE);
}

SdlGpu::~SdlGpu() {
    // Expires the weak references held by the deleters from Own. SdlDisplay drops this object
    // before it destroys the renderer, so handles still sitting in picture slots later let go
    // without touching freed textures.
    _alive.reset();
}

SDL_BlendMode SdlGpu::BlendFor(BlendMode mode) const {
    switch (mode) {
        case BlendMode::Additive:
            return _additive;
        case BlendMode::Multiply:
            return _multiply;
        // Replaces what lies beneath, alpha included.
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
    // The weak reference is captured by value, since a picture's slot can hold the handle for
    // longer than this SdlGpu lives.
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
    // Points at the first pixel of the area while the pitch stays that of the whole image, so
    // stepping down a row lands in the same column.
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
        // Halving step by step with a floor of 1 ends at the size TextureFor gave the texture with
        // its shift: 13 at level 2 goes to 6 and then 3, and 13 >> 2 is 3. The final upload relies
        // on the two agreeing.
        int hw = std::max(1, w / 2), hh = std::max(1, h / 2);
        to.assign(static_cast<std::size_t>(hw) * static_cast<std::size_t>(hh) *
                      static_cast<std::size_t>(bpp),
                  0);
        // The clamps matter once a side is down to 1: with w 1, columns 0 and 1 are both read as
        // column 0, so a thin picture can still be halved along its other side.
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
                // The 2 rounds to nearest: 10, 11, 11 and 11 sum to 43, and 45 / 4 gives 11. Alpha
                // is averaged in the same way as colour.
                for (int k = 0; k < bpp; ++k)
                    out[k] = static_cast<uint8_t>((a[k] + b[k] + c[k] + d[k] + 2) / 4);
            }
        }
        // The level just made moves into `from`, where src can point at it while the next round
        // overwrites `to`.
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
    // At most one of the two flags is set, as they need opposite values of _premultiplied. RGB
    // rows have no alpha and set neither.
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
                // At alpha 255 both forms are the same bytes, so the pixel is copied. Otherwise,
                // when premultiplying, (200, 100, 50, 128) becomes (100, 50, 25, 128).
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
        // The converted rows are packed, so the pitch shrinks with them: for an area 10 wide in an
        // image 100 wide it goes from 400 to 40.
        data = _rows.data();
        dataPitch = static_cast<int>(row);
    }
    // Row 0 of the GPU copy is the bottom row of the image; Submit flips v to match.
    SDL_Rect rect{area.x, area.y, area.width, area.height};
    if (SDL_UpdateTexture(texture, &rect, data, dataPitch) != 0)
        Log(std::string("Display: texture upload failed: ") + SDL_GetError());
    // Has to follow the SDL call, because data may point into _rows.
    TrimScratch(_rows);
}

// Returns the up-to-date copy of a picture, creating it on first use and uploading again when the
// version differs. Null means there is nothing to draw with: an empty size, no pixels to create
// from, or a failed creation.
SDL_Texture* SdlGpu::TextureFor(const Texture2D& t) {
    if (t.width() <= 0 || t.height() <= 0) return nullptr;
    if (t.isRenderTarget()) return TargetOf(t);
    GpuSlot& slot = t.gpuSlot();
    // A handle made under another SdlGpu belongs to another renderer, so it counts as none. That
    // is how pictures drawn by the early renderer go up again on the GPU renderer.
    auto* texture = slot.owner == _owner ? static_cast<SDL_Texture*>(slot.handle.get()) : nullptr;
    if (!texture) {
        if (t.rawData().empty()) return nullptr;
        Uint32 format =
            t.format() == TextureFormat::RGBA32 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
        // An asset picture larger than the screen can show goes up smaller; it is only drawn
        // (never changed), and draws address it by proportion, not by pixel.
        int level =
            t.premultiplied() && !t.isReadable() ? AssetUploadLevel(t.width(), t.height()) : 0;
        // A side can shift down to nothing, such as 3 at level 2, and a texture needs at least one
        // pixel.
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
        // The early renderer's SdlGpu is built to keep pixels: its successor must create each
        // texture anew, and it cannot do so from empty pixel data.
        if (!_keepPixels) t.UploadDone();
    } else if (slot.uploadedVersion != t.version()) {
        // The dirty rectangle is measured in full-size pixels, so a halved copy is rebuilt whole.
        if (slot.level > 0)
            UploadHalved(texture, t, slot.level);
        else
            Upload(texture, t, slot.dirty);
        // A change that leaves every pixel opaque is only known when it spans the texture.
        bool whole = slot.dirty == RectInt{0, 0, t.width(), t.height()};
        // If the texture was opaque before, the pixels outside the dirty rectangle still are, and
        // checking the rectangle alone is enough.
        if (slot.opaque || whole) slot.opaque = AllOpaque(t, slot.dirty);
        slot.Uploaded(t.version());
        if (!_keepPixels) t.UploadDone();
    }
    // filterMode is a plain field outside the version check, so it is applied on each call.
    SDL_SetTextureScaleMode(
        texture, t.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return texture;
}

// Goes through TextureFor first, so it may upload; the serial and opacity it returns then describe
// the current pixels. A picture that cannot be shown gives empty facts.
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
        // Drawing can change a target's alpha at any time and nobody scans it afterwards, so it is
        // not claimed opaque.
        slot.opaque = false;
        // A new target starts with undefined contents, hence the clear. The caller may be in the
        // middle of drawing a list elsewhere, so the target in use is put back.
        SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
        SDL_SetRenderTarget(_renderer, texture);
        Clear(Color::clear());
        SDL_SetRenderTarget(_renderer, previous);
    }
    SDL_SetTextureScaleMode(
        texture, view.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return texture;
}

// Draws each kind of quad once, so that the driver does its first-use work here and not during a
// visible frame. It paints over a corner of frameLike, which is why SdlDisplay::WarmUp resets its
// cache and marks the frame as not current afterwards. Nothing is presented.
void SdlGpu::WarmUp(SDL_Texture* frameLike) {
    if (_software || !frameLike) return;
    // Pictures with and without sides of a power of two (llvmpipe builds each apart), and a
    // render target shown as a picture.
    auto picture = [](int side) {
        auto t = std::make_shared<Texture2D>(side, side, TextureFormat::RGBA32);
        t->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(side * side),
                                            Color32{200, 100, 50, 128}));
        t->Apply();
        return t;
    };
    std::shared_ptr<Texture2D> odd = picture(3), even = picture(4);
    RenderTexture shownTarget(3, 3);
    Texture2D* target = shownTarget.texture().get();
    // What the frames draw into the frame target: colour, pictures, and targets (sprites that
    // show one, and the kept bottom layer copied in without blending, nearest).
    struct Use {
        Texture2D* picture;
        FilterMode filter;
        BlendMode blend;
    };
    const Use uses[] = {
        {nullptr, FilterMode::Bilinear, BlendMode::Alpha},
        {nullptr, FilterMode::Bilinear, BlendMode::Opaque},
        {odd.get(), FilterMode::Bilinear, BlendMode::Alpha},
        {odd.get(), FilterMode::Bilinear, BlendMode::Opaque},
        {odd.get(), FilterMode::Bilinear, BlendMode::Additive},
        {even.get(), FilterMode::Bilinear, BlendMode::Alpha},
        {even.get(), FilterMode::Bilinear, BlendMode::Opaque},
        {even.get(), FilterMode::Bilinear, BlendMode::Additive},
        {target, FilterMode::Bilinear, BlendMode::Alpha},
        {target, FilterMode::Point, BlendMode::Opaque},
    };
    const Vector2 corners[4] = {{0.f, 0.f}, {0.f, 2.f}, {2.f, 2.f}, {2.f, 0.f}};
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, frameLike);
    DrawList list;
    for (const Use& use : uses) {
        if (use.picture) use.picture->filterMode = use.filter;
        // Each use is drawn without and with a clip, since real frames do both.
        for (bool clip : {false, true}) {
            list.Clear();
            if (clip) list.PushClip({0, 0, 1, 1});
            list.AddQuad(use.picture, use.blend, corners, {0.f, 0.f, 1.f, 1.f},
                         Color32{255, 255, 255, 200});
            Submit(list, 4);
        }
    }
    // The window: the frame's copy (no blending, nearest) and a fade over it.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_Rect corner{0, 0, 2, 2};
    SDL_RenderCopy(_renderer, frameLike, &corner, &corner);
    list.Clear();
    list.AddQuad(nullptr, BlendMode::Alpha, corners, {0.f, 0.f, 1.f, 1.f}, Color32{0, 0, 0, 100});
    Submit(list, 4);
    SDL_RenderFlush(_renderer);
    SDL_SetRenderTarget(_renderer, previous);
}

// The colour is stored in the form the blend modes expect to find: red at alpha 0.5 is written as
// (0.5, 0, 0, 0.5) when premultiplied.
void SdlGpu::Clear(Color c) {
    Color32 q = Color32::From(_premultiplied ? Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a} : c);
    SDL_SetRenderDrawColor(_renderer, q.r, q.g, q.b, q.a);
    SDL_RenderClear(_renderer);
}

// Collects the pictures still waiting to be decoded and hands them over in one call, before the
// drawing loop asks for them one at a time. A picture used by two commands is listed twice.
// SdlDisplay also calls this with the full list before planning, because planning asks for Facts
// and so uploads.
void SdlGpu::DecodeFirstShown(const DrawList& list) {
    _firstShown.clear();
    for (const DrawCommand& c : list.commands())
        if (c.texture && c.texture->decodePending()) _firstShown.push_back(c.texture);
    if (!_firstShown.empty()) Texture2D::DecodeAll(_firstShown);
}

// Draws the commands in list order onto the current render target, whose height must be
// targetHeight: at height 720 a vertex at y 100 goes to 620. A command whose texture is
// unavailable is skipped and the rest still draw.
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
    DecodeFirstShown(list);
    const SDL_Vertex* v = _vertices.data();
    for (const DrawCommand& c : list.commands()) {
        if (c.indexCount == 0) continue;
        if (c.clipped) {
            // SDL wants the top edge: at height 720, a clip at y 100 and 50 high starts at 720 -
            // 150 = 570.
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
        // Indices 40, 42, 41 give lo 40 and hi 42, become 0, 2, 1, and go out with the three
        // vertices from 40 on.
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
    // The last command's clip would otherwise cut whatever is drawn next on this target.
    SDL_RenderSetClipRect(_renderer, nullptr);
}

// Expects _indices as Submit has just rebased them. They are taken six at a time: a group that
// forms a plain rectangle is copied, and the others pile up into a run. With 18 indices of which
// only the middle six match, indices 0 to 5 are drawn, then the rectangle, then 12 to 17. A
// remainder short of six falls into the last run.
void SdlGpu::DrawSoftware(SDL_Texture* texture, const SDL_Vertex* vertices, uint32_t indexCount) {
    const auto* sw = reinterpret_cast<const SwVertex*>(vertices);
    int w = 0, h = 0;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    SDL_Rect view{};
    SDL_RenderGetViewport(_renderer, &view);
    // Triangles that are not plain rectangles are cut and drawn in runs, in their order among
    // the rectangles, so overlaps blend as they would have.
    std::size_t runStart = 0;
    auto drawRun = [&](std::size_t end) {
        // The pieces go out without indices, so each three vertices make a triangle. When the
        // split returns false, nothing is drawn or logged.
        if (end > runStart &&
            SplitForSoftware(sw, _indices.data() + runStart, static_cast<int>(end - runStart),
                             std::max(w, h), view.w, view.h, _pieces) &&
            SDL_RenderGeometry(_renderer, texture,
                               reinterpret_cast<const SDL_Vertex*>(_pieces.data()),
                               static_cast<int>(_pieces.size()), nullptr, 0) != 0)
            Log(std::string("Display: drawing failed: ") + SDL_GetError());
    };
    SwRect rect{};
    for (std::size_t i = 0; i + 6 <= indexCount; i += 6) {
        if (!MatchRect(sw, _indices.data() + i, rect)) continue;
        drawRun(i);
        runStart = i + 6;
        CopySoftwareRect(texture, w, h, rect);
    }
    drawRun(indexCount);
}

void SdlGpu::CopySoftwareRect(SDL_Texture* texture, int w, int h, const SwRect& r) {
    SDL_FRect to{r.x, r.y, r.w, r.h};
    if (!texture) {
        // The fill uses the draw blend mode that Submit has set for this command.
        SDL_SetRenderDrawColor(_renderer, r.r, r.g, r.b, r.a);
        SDL_RenderFillRectF(_renderer, &to);
        return;
    }
    auto texel = [](float t, int size) {
        return static_cast<int>(std::lround(t * static_cast<float>(size)));
    };
    int left = texel(std::min(r.u0, r.u1), w), right = texel(std::max(r.u0, r.u1), w);
    int top = texel(std::min(r.v0, r.v1), h), bottom = texel(std::max(r.v0, r.v1), h);
    // On a texture 64 wide, u from 0.25 to 0.75 gives left 16 and width 32. A quad that samples a
    // single u would come out 0 wide, so at least one texel is taken.
    SDL_Rect from{left, top, std::max(1, right - left), std::max(1, bottom - top)};
    // The source rectangle is sorted, so a reversed u or v is kept as a flip.
    int flip = (r.u0 > r.u1 ? SDL_FLIP_HORIZONTAL : 0) | (r.v0 > r.v1 ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(texture, r.r, r.g, r.b);
    SDL_SetTextureAlphaMod(texture, r.a);
    SDL_RenderCopyExF(_renderer, texture, &from, &to, 0.0, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    // Triangles take their colour from their vertices alone.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

// Reads from the current render target, so callers set it first. `out` has the size of the
// rectangle asked for, bottom row first, and parts beyond the target stay transparent black. A
// rectangle wholly outside still succeeds; an empty one fails and leaves `out` untouched.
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
    // At height 720, a rectangle at y 10 and 20 high has y1 30, so SDL reads from row 690; its
    // first row is y 29, the last row in `out`.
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
            // Alpha 255 needs no change, and at alpha 0 the colour is left as read, where
            // Unpremultiply would turn it to 0.
            if (_premultiplied && c.a != 0 && c.a != 255)
                c = {Unpremultiply(c.r, c.a), Unpremultiply(c.g, c.a), Unpremultiply(c.b, c.a),
                     c.a};
            // Offsets count from the rectangle asked for, not the clipped one: with rect.x at -5,
            // target column 0 lands in column 5.
            out[static_cast<std::size_t>(y - rect.y) * static_cast<std::size_t>(rect.width) +
                static_cast<std::size_t>(x0 + i - rect.x)] = c;
        }
    }
    TrimScratch(_rows);
    return true;
}

}  // namespace zv
