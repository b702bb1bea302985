// Images kept in memory and mirrored on the GPU, sprites cut from them, render targets, materials.
// Leaves out GPU calls (the backend uploads through the slots here), mipmaps and texture wrapping.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/draw_list.h"

namespace zv {

enum class TextureFormat { RGBA32, RGB24 };
enum class FilterMode { Point, Bilinear };

// Decoded images larger than this are refused before any pixel buffer is made.
inline constexpr int MAX_TEXTURE_SIDE = 16384;
inline constexpr int64_t MAX_TEXTURE_PIXELS = int64_t{8192} * 8192;

// The smallest rectangle holding both; an empty rectangle (no width or height) adds nothing.
RectInt UnionRect(RectInt a, RectInt b);
// The overlap of two rectangles; empty (width and height 0) when they do not meet.
RectInt IntersectRect(RectInt a, RectInt b);
inline bool IsEmpty(RectInt r) {
    return r.width <= 0 || r.height <= 0;
}

class RenderTexture;

// What the backend keeps per texture or render target. The core never looks inside `handle`.
struct GpuSlot {
    std::shared_ptr<void> handle;  // the backend's texture; its deleter frees it
    uint64_t owner = 0;            // which backend instance made `handle`
    uint64_t uploadedVersion = 0;  // content version last uploaded
    RectInt dirty;                 // pixels changed since the upload (union of changed areas)
    uint64_t serial = 0;           // unique per `handle` made, so a reused address is no match
    bool opaque = false;           // every uploaded pixel has alpha 255
    int level = 0;                 // times the backend's copy is halved (see AssetUploadLevel)
    void MarkDirty(RectInt area) { dirty = UnionRect(dirty, area); }
    void Uploaded(uint64_t version) {
        uploadedVersion = version;
        dirty = {};
    }
};

// An image with rows stored from the bottom (row 0 is the lowest), as the games address pixels.
// Changes made with SetPixel(s) reach the screen on Apply, which uploads only the rectangle
// that changed. A render target's texture (RenderTexture::texture) has no pixel copy: it shows
// what was rendered into the target and is read back with ReadPixels.
// A texture made unreadable (pictures loaded from the assets are, unless asked otherwise) gives
// its pixel copy up once uploaded; it keeps only its alpha, for hit tests, masks and edges.
// Such a picture is decoded only when first needed (its first draw, usually), so one a scene
// never shows costs only its file's bytes.
class Texture2D {
  public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    TextureFormat format() const { return _format; }
    int bytesPerPixel() const { return _format == TextureFormat::RGBA32 ? 4 : 3; }
    bool isReadable() const { return _readable; }
    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;

    // Out-of-range coordinates clamp to the edge. Unreadable textures give clear with a diagnostic.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    // u, v in [0, 1] from the bottom-left, bilinear between pixel centres.
    Color GetPixelBilinear(float u, float v) const;
    // Alpha (0 to 255) at a pixel, clamped to the edge, readable or not; 0 when there is no
    // alpha to read (a render target's texture, an empty texture).
    uint8_t GetAlpha(int x, int y) const;
    // GetPixelBilinear(u, v).a, the same number, readable or not.
    float GetAlphaBilinear(float u, float v) const;
    // True when GetAlpha answers from the image (every texture but a render target's).
    bool hasAlpha() const { return !_renderTarget && _width > 0 && _height > 0; }
    // Out-of-range writes are ignored.
    void SetPixel(int x, int y, Color c);
    void SetPixel32(int x, int y, Color32 c);
    std::vector<Color> GetPixels() const;
    std::vector<Color32> GetPixels32() const;
    // Whole image, bottom row first; a wrong length is refused with a diagnostic.
    bool SetPixels(std::span<const Color> pixels);
    bool SetPixels32(std::span<const Color32> pixels);
    void Fill(Color32 c);

    // Raw bytes (RGBA or RGB, bottom row first) for code that touches many pixels. Call
    // MarkChanged (or MarkRowsChanged) for what you wrote; the write becomes visible on Apply.
    // A picture still waiting to be decoded is decoded first.
    std::span<const uint8_t> rawData() const {
        if (decodePending()) Decode();
        return _pixels;
    }
    std::span<uint8_t> mutableRawData() { return _pixels; }
    // Pixels, bottom-left origin; clipped to the texture and added to what Apply uploads.
    void MarkChanged(RectInt area);
    void MarkRowsChanged(int firstRow, int endRow);
    // What changed since the last Apply (empty when nothing did).
    RectInt pendingChange() const { return _pending; }

    // Hands the changed rows to the backend. makeNoLongerReadable frees the pixel copy
    // once uploaded; Get/SetPixel then refuse.
    void Apply(bool makeNoLongerReadable = false);
    // New size and format, contents cleared to transparent black (apply to show).
    bool Reinitialize(int width, int height, TextureFormat format);
    bool Resize(int width, int height) { return Reinitialize(width, height, _format); }

    // Copies a rectangle of the active render target (or the screen when none is active),
    // bottom-left origin, into this texture at (destX, destY). The screen is the finished
    // frame: drawn first when it is behind. False with a diagnostic when nothing can be read.
    bool ReadPixels(RectInt source, int destX, int destY);
    // The same from `from` (null: the screen) whatever is active.
    bool ReadPixels(const RenderTexture* from, RectInt source, int destX, int destY);

    // PNG of the current pixels (RGB or RGBA as stored); empty with a diagnostic on failure.
    std::vector<uint8_t> EncodeToPNG() const;
    // Replaces size and contents with a decoded PNG or JPEG and applies it. False (texture
    // unchanged) with a diagnostic for corrupt, unknown or oversized images.
    bool LoadImage(std::span<const uint8_t> bytes);
    // The same without the diagnostic line: the reason goes to `error`.
    bool LoadImage(std::span<const uint8_t> bytes, std::string& error);
    // Takes the size from the header now and decodes on first use; the texture is unreadable
    // (drawn only) from here on. False (texture unchanged) for an unknown or oversized image;
    // a body that turns out corrupt leaves the texture empty, with a diagnostic, when decoded.
    // `fromAssets` trusts the asset build's premultiplied marker (see premultiplied()).
    bool LoadImageDeferred(std::vector<uint8_t> bytes, std::string& error, bool fromAssets = false);
    // The same from bytes someone else owns (a mapped file), kept alive until the decode.
    bool LoadImageDeferred(std::shared_ptr<const void> owner, std::span<const uint8_t> bytes,
                           std::string& error, bool fromAssets = false);
    // Readable again, with straight colours, while the pixels are still here (decoding a
    // waiting picture first). False with a diagnostic once they were given up.
    bool MakeReadable();
    // True when the pixels hold colours already multiplied by alpha (asset pictures, which the
    // build premultiplies once so no load has to): such a texture is never readable.
    bool premultiplied() const { return _premultiplied; }
    // A new texture from a file or bytes; null with a diagnostic.
    static std::shared_ptr<Texture2D> FromFile(const std::filesystem::path& file);
    static std::shared_ptr<Texture2D> FromBytes(std::span<const uint8_t> bytes);

    // Bumped by every Apply and size change; renderers compare it to know they must redraw.
    uint64_t version() const { return _version; }
    // Large pictures painted a little at a time (a scratch cover, a drawing) set this, so a kept
    // frame repaints only the pixels that changed instead of everything the picture covers.
    bool repaintChangesOnly = false;
    // With repaintChangesOnly: the pixels (bottom-left origin) that every Apply since `version`
    // changed. False when that is not known: the flag is off, the size or a render target's
    // contents changed, or there were more Applies than the texture remembers.
    bool ChangesSince(uint64_t version, RectInt& area) const;
    // Rows waiting for upload; the backend reads and then clears them through gpuSlot().
    GpuSlot& gpuSlot() const { return _gpu; }
    // Called by the backend after an upload, so unreadable textures can drop their copy.
    void UploadDone() const;
    // True while the picture waits for its first decode (or is being decoded in the background).
    bool decodePending() const { return _decoding.valid() || _encodedOwner != nullptr; }
    // True once a background decode was started, until its pixels are first asked for.
    bool decodingInBackground() const { return _decoding.valid(); }
    // Decodes the waiting ones among `textures` at once, on worker threads (a frame that shows
    // several new pictures waits for the slowest, not for their sum). Each texture once.
    static void DecodeAll(std::span<const Texture2D* const> textures);
    // Starts decoding a waiting picture on a thread of its own and returns at once; whatever
    // needs the pixels later waits for that decode instead of starting another.
    void DecodeInBackground() const;
    // Asset pictures that were loaded and are still waiting for their first decode start
    // decoding on low-priority threads, oldest first, at most `inFlight` at a time, so a
    // picture that appears later (a panel, the next round's picture) does not stall the frame
    // that first shows it. Pictures decoded this way and not yet uploaded hold a bounded
    // amount, and those not shown within two seconds go back to waiting for their first draw.
    // Called between frames once the first is on screen.
    static void DecodeAhead(
        int inFlight, std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now());
    // True for the texture of a render target: the backend samples the target itself.
    bool isRenderTarget() const { return _renderTarget; }

  private:
    friend class RenderTexture;
    struct RenderTargetTag {};
    Texture2D(int width, int height, RenderTargetTag);
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(bytesPerPixel());
    }
    bool CheckReadable() const;
    // Decodes the waiting picture; a corrupt one becomes empty with a diagnostic.
    void Decode() const;
    void StartDecode(bool ahead) const;
    // Takes this picture's pixels off the decoded-ahead budget (uploaded, replaced or gone).
    void ReleaseHeldAhead() const;
    void ForgetAheadDecode() const;
    // The same without the line (for worker threads): false with `error` set.
    bool DecodeWaiting(std::string& error) const;

    int _width = 0;
    int _height = 0;
    TextureFormat _format = TextureFormat::RGBA32;
    bool _readable = true;
    bool _renderTarget = false;
    mutable bool _dropAfterUpload = false;
    mutable std::vector<uint8_t> _pixels;
    // Once the pixels are gone: their alpha, or nothing when every pixel was opaque.
    mutable std::vector<uint8_t> _alpha;
    mutable bool _opaque = false;
    bool _trustMarker = false;
    mutable bool _premultiplied = false;
    // The file of a picture decoded on first use, until then.
    mutable std::shared_ptr<const void> _encodedOwner;
    mutable std::span<const uint8_t> _encoded;
    RectInt _pending;  // touched since the last Apply
    uint64_t _version = 1;
    // What the last Applies changed, by the version each one made, oldest overwritten first.
    struct Change {
        uint64_t version = 0;
        RectInt area;
    };
    static constexpr std::size_t CHANGES_KEPT = 16;
    std::array<Change, CHANGES_KEPT> _changes{};
    mutable GpuSlot _gpu;
    // Bytes of an ahead decode counted against the budget until the pixels are uploaded.
    mutable std::int64_t _heldAhead = 0;
    mutable std::shared_ptr<const void> _aheadOwner;
    mutable std::span<const uint8_t> _aheadEncoded;
    mutable std::chrono::steady_clock::time_point _aheadSince;
    // A decode in flight on its own thread (its error, empty on success). Last member: its
    // destruction waits for the thread, which writes the members above.
    mutable std::future<std::string> _decoding;
};

// A GPU-side image that cameras (or explicit draws, Renderer::DrawInto) render into, that
// sprites, UI images and materials show through texture(), and that ReadPixels reads back.
// Starts transparent; its contents live on the GPU only.
class RenderTexture {
  public:
    // Sizes beyond the texture limits give an empty target with a diagnostic.
    RenderTexture(int width, int height);
    int width() const { return _texture->width(); }
    int height() const { return _texture->height(); }
    // What sprites, RawImages and materials sample: always this target's latest contents.
    const std::shared_ptr<Texture2D>& texture() const { return _texture; }
    // The target ReadPixels reads from; null means the screen.
    static std::shared_ptr<RenderTexture> active;
    GpuSlot& gpuSlot() const { return _texture->gpuSlot(); }
    // Bumped whenever something is rendered into it, so sprites showing it redraw.
    uint64_t version() const { return _texture->version(); }
    void MarkRendered() { ++_texture->_version; }

  private:
    std::shared_ptr<Texture2D> _texture;
};

// Sprite borders in pixels (nine-slice): left, bottom, right, top.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A region of a texture with a pivot. `rect` is in pixels from the bottom-left; `pivot` is
// normalised within the rect; one world unit spans `pixelsPerUnit` pixels.
class Sprite {
  public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          SpriteBorder border = {});
    // The whole texture, pivot at the centre.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture,
                                          float pixelsPerUnit = 100.f);

    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.f;
    SpriteBorder border;
    std::string name;

    // Size in world units, and the local-space rectangle with the pivot at the origin.
    Vector2 sizeInUnits() const { return rect.size() / pixelsPerUnit; }
    Rect bounds() const;
    // The rect in draw-list texture coordinates (v grows downwards from the top row), ready for
    // DrawList::AddQuad.
    Rect uvRect() const;
};

// How a renderer's triangles are drawn: texture, tint, blend, and named float values that
// effects read. Global values are shared by every material.
class Material {
  public:
    Material() = default;
    explicit Material(std::shared_ptr<Texture2D> texture) : _mainTexture(std::move(texture)) {}
    // A copy with the same texture, tint, blend and values (a fresh version).
    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Texture2D>& mainTexture() const { return _mainTexture; }
    void set_mainTexture(std::shared_ptr<Texture2D> t);
    Color color() const { return _color; }
    void set_color(Color c);
    BlendMode blendMode() const { return _blend; }
    void set_blendMode(BlendMode b);
    // Texture repeats per world unit for tiled lines.
    Vector2 mainTextureScale() const { return _scale; }
    void set_mainTextureScale(Vector2 s);

    void SetFloat(std::string_view property, float value);
    // 0 for a property never set.
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

    static void SetGlobalFloat(std::string_view property, float value);
    static float GetGlobalFloat(std::string_view property);
    static uint64_t globalVersion();

    // Bumped on every change; renderers compare it to know they must redraw.
    uint64_t version() const { return _version; }

  private:
    std::shared_ptr<Texture2D> _mainTexture;
    Color _color = Color::white();
    BlendMode _blend = BlendMode::Alpha;
    Vector2 _scale = Vector2::one();
    std::map<std::string, float, std::less<>> _floats;
    uint64_t _version = 1;
};

// Art PNGs of the app load with 200 pixels per unit (2 pixels per canvas unit).
inline constexpr float ART_PIXELS_PER_UNIT = 200.f;

// Where the asset pictures are drawn: the screen's size in pixels and how many screen pixels
// one picture pixel spans at its own size. Nothing set (the default) keeps every picture at
// full size on the GPU.
struct AssetDisplay {
    int width = 0;
    int height = 0;
    float screenPixelsPerTexel = 0.f;
};
void SetAssetDisplay(AssetDisplay display);
// How many times an asset picture of this size is halved for the GPU: while the halved copy
// still has a pixel for every screen pixel it covers at its own size, and is still at least
// the screen's size in both directions (so a picture covering the screen, or shown at up to
// that size, loses nothing it could show). 0 for anything smaller.
int AssetUploadLevel(int width, int height);

// What a picture loaded from the assets keeps once it is on the GPU. Most are only drawn, and
// their pixel copy would double their memory; code that reads or writes a picture's colours
// asks for Readable (and gets its own copy, not the cached one).
enum class AssetPixels { DropAfterUpload, Readable };

// "<root>/<path>.png" as a texture or a whole-texture sprite; null with a diagnostic.
std::shared_ptr<Texture2D> LoadTextureAsset(const std::filesystem::path& root,
                                            std::string_view path,
                                            AssetPixels pixels = AssetPixels::DropAfterUpload);
std::shared_ptr<Sprite> LoadSpriteAsset(const std::filesystem::path& root, std::string_view path,
                                        float pixelsPerUnit = ART_PIXELS_PER_UNIT,
                                        AssetPixels pixels = AssetPixels::DropAfterUpload);

// Resources::Load<Texture2D> and Resources::Load<Sprite> read "<path>.png", shared through the
// cache and so dropping their pixels after upload.
template <class T>
struct ResourceLoader;
template <>
struct ResourceLoader<Texture2D> {
    static std::shared_ptr<Texture2D> Load(const std::filesystem::path& root,
                                           std::string_view path) {
        return LoadTextureAsset(root, path);
    }
};
template <>
struct ResourceLoader<Sprite> {
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& root, std::string_view path) {
        return LoadSpriteAsset(root, path);
    }
};

}  // namespace zv
