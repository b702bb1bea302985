/*
 * Holds pictures in memory and carries them to the GPU, along with the sprites, materials and
 * asset loaders built on them. Edits gather in a pending area until Apply turns them into a new
 * version and marks the GPU slot dirty; UploadDone may then drop the pixels. Assets start as file
 * bytes and decode later, ahead of need, in a batch or at first use. Those routes all end in
 * DecodeWaiting, which consumes the bytes. The lists of pictures decoded ahead are shared between
 * threads and guarded by one mutex.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "platform/core/log.h"
#include "platform/render/image_codec.h"
#include "platform/render/renderer.h"
#include "platform/services/files.h"
#include "platform/services/resources.h"

namespace zv {

namespace {

uint8_t ToByte(float v) {
    // Rounds to the nearest step instead of cutting off: 0.5 becomes 127.5 and then 128.
    return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.f));
}

// Threads besides the caller that decode a frame's new pictures.
constexpr std::size_t MAX_DECODE_HELPERS = 7;

bool SizeValid(int width, int height) {
    std::string error;
    if (width < 0 || height < 0) {
        Log("Texture2D: invalid size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // An empty texture is allowed; loaders start from one and fill it afterwards.
    if (width == 0 || height == 0) return true;
    if (ImageSizeAllowed(width, height, error)) return true;
    Log("Texture2D: " + error);
    return false;
}

}  // namespace

RectInt UnionRect(RectInt a, RectInt b) {
    // Empty rects are skipped, or an empty one at the origin would stretch the result to the
    // corner. For {1,1,2,2} and {5,0,1,1} the union is {1,0,5,3}.
    if (IsEmpty(b)) return a;
    if (IsEmpty(a)) return b;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

RectInt IntersectRect(RectInt a, RectInt b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rects that merely touch share no pixel and give the empty rect.
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : _format(format) {
    // A refused size leaves an empty texture instead of throwing, so callers that care must check
    // the size.
    if (!SizeValid(width, height)) width = height = 0;
    _width = width;
    _height = height;
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(bytesPerPixel()),
                   0);
}

// The picture lives on the GPU, so no pixel buffer is allocated and the texture is not readable.
Texture2D::Texture2D(int width, int height, RenderTargetTag)
    : _width(width), _height(height), _readable(false), _renderTarget(true) {}

namespace {

// Loaded asset pictures waiting for their first decode, in load order. Guarded, since a
// texture may be dropped on any thread; never destroyed, so pictures that outlive it at exit
// still find it.
struct AheadList {
    std::mutex mutex;
    std::vector<const Texture2D*> waiting;
    std::vector<const Texture2D*> held;  // decoded ahead, not uploaded yet
};
AheadList& Ahead() {
    static auto* list = new AheadList;
    return *list;
}
std::atomic<int> gAheadRunning{0};
// Bytes of pixels decoded ahead and not uploaded yet (or still decoding). Past the budget
// nothing more starts; pixels not shown within a short while are let go again, so pictures
// that may never be shown (a panel nobody opens) do not stay decoded.
std::atomic<std::int64_t> gAheadHeld{0};
constexpr std::int64_t AHEAD_BUDGET = std::int64_t{24} << 20;
constexpr std::chrono::seconds AHEAD_KEPT{2};

void ListAhead(const Texture2D* t) {
    AheadList& a = Ahead();
    std::lock_guard lock(a.mutex);
    // The search keeps a texture that is loaded twice from being listed twice.
    if (std::find(a.waiting.begin(), a.waiting.end(), t) == a.waiting.end()) a.waiting.push_back(t);
}

void UnlistAhead(const Texture2D* t) {
    AheadList& a = Ahead();
    std::lock_guard lock(a.mutex);
    if (auto it = std::find(a.waiting.begin(), a.waiting.end(), t); it != a.waiting.end())
        a.waiting.erase(it);
}

// Work ahead of need yields to the frame's own threads.
void LowerThisThreadsPriority() {
#if defined(__linux__)
    // On Linux a thread id given to setpriority affects that thread alone. Elsewhere the function
    // does nothing.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

Texture2D::~Texture2D() {
    if (_trustMarker) UnlistAhead(this);
    // A running decode writes into this object, so it must end before the members are destroyed.
    // The held bytes are given back after that.
    if (_decoding.valid()) _decoding.wait();
    ReleaseHeldAhead();
}

// Takes the picture off the held list, returns its bytes to the budget and drops the file kept for
// a second decode. A zero count means nothing is held, so repeated calls do no harm.
void Texture2D::ReleaseHeldAhead() const {
    if (_heldAhead == 0) return;
    AheadList& a = Ahead();
    std::lock_guard lock(a.mutex);
    if (auto it = std::find(a.held.begin(), a.held.end(), this); it != a.held.end())
        a.held.erase(it);
    gAheadHeld -= _heldAhead;
    _heldAhead = 0;
    _aheadOwner.reset();
    _aheadEncoded = {};
}

// Back to waiting for its first decode, from the file bytes kept for this; it decodes when
// first drawn, as if it had never been decoded ahead. Called with the list locked.
void Texture2D::ForgetAheadDecode() const {
    // Taking the result leaves the future invalid, without which StartDecode would refuse to run
    // again.
    _decoding.get();
    _pixels.clear();
    // clear alone would keep the buffer's capacity allocated.
    _pixels.shrink_to_fit();
    // A non-null owner is what marks a decode as waiting. The texture does not rejoin the waiting
    // list, so it is not decoded ahead a second time.
    _encodedOwner = std::move(_aheadOwner);
    _encoded = _aheadEncoded;
    _aheadEncoded = {};
    gAheadHeld -= _heldAhead;
    _heldAhead = 0;
}

bool Texture2D::CheckReadable() const {
    if (_readable) return true;
    if (_renderTarget)
        Log("Texture2D: '" + name + "' shows a render target; read it back with ReadPixels");
    else
        Log("Texture2D: '" + name + "' is not readable");
    return false;
}

Color32 Texture2D::GetPixel32(int x, int y) const {
    // Reads outside the picture clamp to the nearest edge pixel, while SetPixel32 ignores writes
    // there. Unreadable and empty textures give clear black.
    if (!CheckReadable() || _width == 0 || _height == 0) return {0, 0, 0, 0};
    x = Mathf::Clamp(x, 0, _width - 1);
    y = Mathf::Clamp(y, 0, _height - 1);
    const uint8_t* p = _pixels.data() + Offset(x, y);
    if (_format == TextureFormat::RGB24) return {p[0], p[1], p[2], 255};
    return {p[0], p[1], p[2], p[3]};
}

// Works on textures that are not readable, and may decode on the spot. The answer comes from the
// pixels while they exist, and after the upload from the alpha plane or the opaque flag that
// UploadDone left.
uint8_t Texture2D::GetAlpha(int x, int y) const {
    if (!hasAlpha()) return 0;
    if (decodePending()) Decode();
    x = Mathf::Clamp(x, 0, _width - 1);
    y = Mathf::Clamp(y, 0, _height - 1);
    if (!_pixels.empty())
        return _format == TextureFormat::RGB24 ? uint8_t{255} : _pixels[Offset(x, y) + 3];
    if (_alpha.empty()) return _opaque ? uint8_t{255} : uint8_t{0};
    return _alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(_width) +
                  static_cast<std::size_t>(x)];
}

float Texture2D::GetAlphaBilinear(float u, float v) const {
    // For a texture 4 wide, u = 0.5 gives fx = 1.5, an even blend of texels 1 and 2. At u = 0 the
    // left neighbour is -1, which GetAlpha clamps to 0.
    float fx = u * static_cast<float>(_width) - 0.5f, fy = v * static_cast<float>(_height) - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    auto at = [&](int x, int y) { return static_cast<float>(GetAlpha(x, y)) / 255.f; };
    float a = Mathf::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    float b = Mathf::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Mathf::Lerp(a, b, ty);
}

Color Texture2D::GetPixel(int x, int y) const {
    return GetPixel32(x, y).ToColor();
}

// Same sampling as GetAlphaBilinear, but it goes through GetPixel32 and so needs a readable
// texture.
Color Texture2D::GetPixelBilinear(float u, float v) const {
    float fx = u * static_cast<float>(_width) - 0.5f, fy = v * static_cast<float>(_height) - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    Color a = Color::Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color b = Color::Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::Lerp(a, b, ty);
}

void Texture2D::SetPixel32(int x, int y, Color32 c) {
    if (!CheckReadable() || x < 0 || y < 0 || x >= _width || y >= _height) return;
    uint8_t* p = _pixels.data() + Offset(x, y);
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    if (_format == TextureFormat::RGBA32) p[3] = c.a;
    // The write waits in the pending area; the GPU copy and the version stay as they are until
    // Apply.
    MarkChanged({x, y, 1, 1});
}

void Texture2D::SetPixel(int x, int y, Color c) {
    SetPixel32(x, y, {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color32> out;
    if (!CheckReadable()) return out;
    out.reserve(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height));
    int bpp = bytesPerPixel();
    // The step follows the format, and pixels stored without alpha come out opaque.
    for (std::size_t i = 0; i + static_cast<std::size_t>(bpp) <= _pixels.size();
         i += static_cast<std::size_t>(bpp))
        out.push_back(
            {_pixels[i], _pixels[i + 1], _pixels[i + 2], bpp == 4 ? _pixels[i + 3] : uint8_t{255}});
    return out;
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out;
    for (Color32 c : GetPixels32()) out.push_back(c.ToColor());
    return out;
}

bool Texture2D::SetPixels32(std::span<const Color32> pixels) {
    if (!CheckReadable()) return false;
    // A wrong count is refused before the first write, so the texture is unchanged on failure.
    if (pixels.size() != static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)) {
        Log("Texture2D: SetPixels got " + std::to_string(pixels.size()) + " pixels for a " +
            std::to_string(_width) + "x" + std::to_string(_height) + " texture");
        return false;
    }
    int bpp = bytesPerPixel();
    uint8_t* p = _pixels.data();
    for (Color32 c : pixels) {
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        if (bpp == 4) p[3] = c.a;
        p += bpp;
    }
    MarkRowsChanged(0, _height);
    return true;
}

bool Texture2D::SetPixels(std::span<const Color> pixels) {
    std::vector<Color32> bytes;
    bytes.reserve(pixels.size());
    for (const Color& c : pixels)
        bytes.push_back({ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
    // The count is checked here, after the conversion, by the byte version.
    return SetPixels32(bytes);
}

void Texture2D::Fill(Color32 c) {
    std::vector<Color32> all(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height),
                             c);
    SetPixels32(all);
}

void Texture2D::MarkChanged(RectInt area) {
    // One rect covers all edits since the last Apply, clipped to the texture. Pixels (0,0) and
    // (9,9) together make a 10x10 area, though two pixels changed.
    _pending = UnionRect(_pending, IntersectRect(area, {0, 0, _width, _height}));
}

void Texture2D::MarkRowsChanged(int firstRow, int endRow) {
    MarkChanged({0, firstRow, _width, endRow - firstRow});
}

// Joins the areas of the versions after the given one: from 5 to 7 it unites changes 6 and 7. On
// false the area is not usable and the caller has to treat the whole texture as changed.
bool Texture2D::ChangesSince(uint64_t version, RectInt& area) const {
    if (!repaintChangesOnly || version > _version || _version - version > CHANGES_KEPT)
        return false;
    area = {};
    // Every version after `version` must be an Apply that is still remembered.
    for (uint64_t v = version + 1; v <= _version; ++v) {
        // The slots form a ring indexed by version. A slot holding another number means that step
        // was not an Apply, as after Reinitialize, which raises the version without recording an
        // area.
        const Change& change = _changes[v % CHANGES_KEPT];
        if (change.version != v) return false;
        area = UnionRect(area, change.area);
    }
    return true;
}

void Texture2D::Apply(bool makeNoLongerReadable) {
    // With nothing pending the version stays put, so calling Apply every frame causes no new
    // upload.
    if (!IsEmpty(_pending)) {
        _gpu.MarkDirty(_pending);
        ++_version;
        _changes[_version % CHANGES_KEPT] = {_version, _pending};
        _pending = {};
    }
    if (makeNoLongerReadable) {
        _readable = false;
        // The pixels themselves stay until UploadDone, since the upload still has to read them.
        _dropAfterUpload = true;
    }
}

void Texture2D::UploadDone() const {
    // Once the pixels are on the GPU they no longer count against the budget for decoding ahead.
    ReleaseHeldAhead();
    if (!_dropAfterUpload) return;
    // A plane of alpha is a quarter of the pixels, and nothing at all for an opaque picture.
    _alpha.clear();
    _opaque = true;
    if (_format == TextureFormat::RGBA32) {
        std::size_t count = _pixels.size() / 4;
        // Stops at the first pixel that is not fully opaque; the alpha plane is then built in a
        // second pass.
        for (std::size_t i = 0; i < count && _opaque; ++i) _opaque = _pixels[i * 4 + 3] == 255;
        if (!_opaque) {
            _alpha.resize(count);
            for (std::size_t i = 0; i < count; ++i) _alpha[i] = _pixels[i * 4 + 3];
        }
    }
    _pixels.clear();
    _pixels.shrink_to_fit();
    _dropAfterUpload = false;
}

// Resets the texture to a blank, readable picture of the new size and drops any file still waiting
// to be decoded. A refused size leaves everything as it was.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format) {
    if (_renderTarget) {
        Log("Texture2D: '" + name + "' shows a render target and keeps its size");
        return false;
    }
    if (!SizeValid(width, height)) return false;
    // The worker writes the pixels and the waiting file's fields, so it has to finish before they
    // are replaced.
    if (_decoding.valid()) _decoding.get();
    ReleaseHeldAhead();
    _encodedOwner.reset();
    _encoded = {};
    _width = width;
    _height = height;
    _format = format;
    _readable = true;
    _dropAfterUpload = false;
    _alpha.clear();
    _alpha.shrink_to_fit();
    _opaque = false;
    _trustMarker = false;
    _premultiplied = false;
    _pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(bytesPerPixel()),
                   0);
    // Areas recorded for the old size would be wrong in the new one.
    _pending = {};
    // A new size means a new GPU object: the backend sees the handle gone and uploads all.
    _gpu = GpuSlot{};
    ++_version;
    return true;
}

bool Texture2D::ReadPixels(RectInt source, int destX, int destY) {
    return ReadPixels(RenderTexture::active.get(), source, destX, destY);
}

// Copies a block from a render target into this texture at the given offset. The result still
// needs an Apply to reach the GPU.
bool Texture2D::ReadPixels(const RenderTexture* from, RectInt source, int destX, int destY) {
    if (!CheckReadable()) return false;
    RenderDevice* device = RenderDevice::Current();
    if (!device) {
        Log("Texture2D: ReadPixels needs a display");
        return false;
    }
    // A capture is a whole screen's worth at times: it is not kept for the next one.
    std::vector<Color32> read;
    if (!device->ReadPixels(from, source, read)) return false;
    // Only the part that lands inside this texture is written.
    int x0 = std::max(0, -destX), x1 = std::min(source.width, _width - destX);
    // With destY -3, 10 source rows and a height of 4, source rows 3 to 6 are kept and land on
    // rows 0 to 3.
    int y0 = std::max(0, -destY), y1 = std::min(source.height, _height - destY);
    int bpp = bytesPerPixel();
    for (int y = y0; y < y1; ++y) {
        const Color32* src =
            read.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width);
        uint8_t* dst = _pixels.data() + Offset(destX + x0, destY + y);
        for (int x = x0; x < x1; ++x, dst += bpp) {
            dst[0] = src[x].r;
            dst[1] = src[x].g;
            dst[2] = src[x].b;
            if (bpp == 4) dst[3] = src[x].a;
        }
    }
    // When the block misses the texture completely, the loops did nothing and nothing is marked.
    if (y1 > y0 && x1 > x0) MarkChanged({destX + x0, destY + y0, x1 - x0, y1 - y0});
    return true;
}

std::vector<uint8_t> Texture2D::EncodeToPNG() const {
    if (!CheckReadable()) return {};
    std::string error;
    std::vector<uint8_t> png = EncodePng(_pixels, _width, _height, _format, error);
    if (png.empty()) Log("Texture2D: cannot encode PNG: " + error);
    return png;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes) {
    std::string error;
    if (LoadImage(bytes, error)) return true;
    Log("Texture2D: cannot load image: " + error);
    return false;
}

bool Texture2D::LoadImage(std::span<const uint8_t> bytes, std::string& error) {
    // Decoding comes before Reinitialize, so a broken file leaves the current picture in place.
    std::optional<DecodedImage> image = DecodeImage(bytes, error);
    if (!image) return false;
    if (!Reinitialize(image->width, image->height, image->format)) {
        error = "image of " + std::to_string(image->width) + "x" + std::to_string(image->height) +
                " is too large";
        return false;
    }
    _pixels = std::move(image->pixels);
    // Reinitialize emptied the pending area, so the whole picture has to be marked before Apply
    // will raise a version.
    MarkChanged({0, 0, _width, _height});
    Apply();
    return true;
}

bool Texture2D::LoadImageDeferred(std::vector<uint8_t> bytes, std::string& error, bool fromAssets) {
    auto owned = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    // The view points into the vector's heap data, which stays where it is when the shared pointer
    // is moved.
    std::span<const uint8_t> view(*owned);
    return LoadImageDeferred(std::move(owned), view, error, fromAssets);
}

// Reads the header alone, so size and format are known at once while the pixels wait. The owner
// keeps the bytes alive until the decode; without one, the caller must do so.
bool Texture2D::LoadImageDeferred(std::shared_ptr<const void> owner, std::span<const uint8_t> bytes,
                                  std::string& error, bool fromAssets) {
    if (_renderTarget) {
        error = "a render target's texture shows the target";
        return false;
    }
    std::optional<Vector2Int> size = ReadImageSize(bytes, error);
    if (!size || !ImageSizeAllowed(size->x, size->y, error)) return false;
    TextureFormat format =
        SniffImage(bytes) == ImageKind::Jpeg ? TextureFormat::RGB24 : TextureFormat::RGBA32;
    // Sized like the image without a buffer of that size: nothing is allocated until the decode.
    if (!Reinitialize(0, 0, format)) return false;
    _width = size->x;
    _height = size->y;
    _trustMarker = fromAssets;
    // A non-null owner is the sign that a decode is waiting, so a dummy stands in when none is
    // given.
    _encodedOwner = owner ? std::move(owner) : std::make_shared<int>(0);
    if (fromAssets) ListAhead(this);
    _encoded = bytes;
    MarkChanged({0, 0, _width, _height});
    // Marks the texture as not readable, with its pixels to be dropped after the upload.
    // MakeReadable can undo this as long as the upload has not happened.
    Apply(true);
    return true;
}

bool Texture2D::DecodeWaiting(std::string& error) const {
    // The file is taken out of the members first, so a failed decode is not tried again. The local
    // owner keeps the bytes alive while DecodeImage reads them and lets go on return.
    std::shared_ptr<const void> owner = std::move(_encodedOwner);
    std::span<const uint8_t> file = _encoded;
    _encodedOwner.reset();
    _encoded = {};
    std::optional<DecodedImage> image = DecodeImage(file, error, _trustMarker);
    // Size and format were announced from the header and pixel offsets are computed from them, so
    // a different result would be read out of bounds.
    if (image && (image->width != _width || image->height != _height || image->format != _format)) {
        error = "the image data does not match its header";
        image.reset();
    }
    if (!image) return false;
    _pixels = std::move(image->pixels);
    _premultiplied = image->premultiplied;
    return true;
}

// Has to be called before the upload drops the pixels. It decodes on the calling thread if that
// has not happened yet.
bool Texture2D::MakeReadable() {
    if (_readable) return true;
    if (decodePending()) Decode();
    if (_pixels.empty() || _renderTarget) {
        Log("Texture2D: '" + name + "' gave its pixels up and cannot be made readable");
        return false;
    }
    // Edits expect plain colours, so the multiplication by alpha is undone. A stored 64 at alpha
    // 128 gives (64 * 255 + 64) / 128 = 128. Adding half the divisor rounds to nearest, and alpha
    // 0 is handled apart to avoid dividing by zero.
    if (_premultiplied) {
        // Exact for opaque and clear pixels; a translucent edge may differ by a step.
        for (std::size_t i = 0; i + 3 < _pixels.size(); i += 4) {
            uint8_t a = _pixels[i + 3];
            if (a == 255) continue;
            for (std::size_t k = 0; k < 3; ++k)
                _pixels[i + k] =
                    a == 0
                        ? uint8_t{0}
                        : static_cast<uint8_t>(std::min(255, (_pixels[i + k] * 255 + a / 2) / a));
        }
        _premultiplied = false;
    }
    _readable = true;
    _dropAfterUpload = false;
    return true;
}

// Waits for a decode already running, or else does the work on this thread. Errors from a
// background decode are reported here, when its result is collected.
void Texture2D::Decode() const {
    std::string error;
    if (_decoding.valid())
        error = _decoding.get();
    else
        DecodeWaiting(error);
    if (!error.empty()) Log("Texture2D: cannot decode '" + name + "': " + error);
}

void Texture2D::DecodeInBackground() const {
    StartDecode(false);
}

void Texture2D::StartDecode(bool ahead) const {
    // A decode that is running or has already used up its file is not started again.
    if (_decoding.valid() || !_encodedOwner) return;
    if (ahead) {
        // Counted before the thread exists, so DecodeAhead sees the slot and the bytes as taken
        // straight away.
        ++gAheadRunning;
        _heldAhead = static_cast<std::int64_t>(_width) * _height * bytesPerPixel();
        gAheadHeld += _heldAhead;
        // The file stays until the upload, so the pixels can be let go and decoded again.
        _aheadOwner = _encodedOwner;
        _aheadEncoded = _encoded;
        _aheadSince = std::chrono::steady_clock::now();
        AheadList& a = Ahead();
        std::lock_guard lock(a.mutex);
        a.held.push_back(this);
    }
    // The launch policy forces a separate thread; the default could postpone the work until
    // someone waits for it. The lambda uses this, which is why the destructor waits.
    _decoding = std::async(std::launch::async, [this, ahead] {
        if (ahead) LowerThisThreadsPriority();
        std::string error;
        DecodeWaiting(error);
        // Frees a running slot, while the bytes stay counted until the upload or until the picture
        // is let go.
        if (ahead) --gAheadRunning;
        return error;
    });
}

// First lets go of pictures held too long, then starts waiting ones in load order until inFlight
// are running or the budget is reached.
void Texture2D::DecodeAhead(int inFlight, std::chrono::steady_clock::time_point now) {
    {
        AheadList& a = Ahead();
        std::lock_guard lock(a.mutex);
        // Waiting for zero seconds merely asks whether the decode is done, so the lock is not held
        // during a decode. ForgetAheadDecode leaves the held list alone because erase_if is
        // removing the entry itself.
        std::erase_if(a.held, [now](const Texture2D* t) {
            // Readable pictures may have been changed since: they keep what they have.
            bool stale =
                !t->_readable && now - t->_aheadSince > AHEAD_KEPT && t->_decoding.valid() &&
                t->_decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            if (stale) t->ForgetAheadDecode();
            return stale;
        });
    }
    for (int room = inFlight - gAheadRunning.load(); room > 0; --room) {
        const Texture2D* next = nullptr;
        {
            AheadList& a = Ahead();
            std::lock_guard lock(a.mutex);
            // Pictures already decoded (drawn meanwhile) or started leave the list here.
            auto it = a.waiting.begin();
            while (it != a.waiting.end() && ((*it)->_decoding.valid() || !(*it)->_encodedOwner))
                ++it;
            a.waiting.erase(a.waiting.begin(), it);
            if (a.waiting.empty()) return;
            const Texture2D* t = a.waiting.front();
            // Counts four bytes per pixel for every format, which overstates pictures without
            // alpha.
            std::int64_t bytes = static_cast<std::int64_t>(t->_width) * t->_height * 4;
            std::int64_t held = gAheadHeld.load();
            // A 2048x2048 picture takes 16 MiB, so a second one would make 32 and has to wait
            // under the 24 MiB budget. When nothing is held, even a picture above the budget may
            // start, or it would block the queue for good.
            if (held > 0 && held + bytes > AHEAD_BUDGET) return;
            next = t;
            a.waiting.erase(a.waiting.begin());
        }
        if (!next) return;
        // Runs outside the lock, because StartDecode takes the same mutex and it is not recursive.
        next->StartDecode(true);
    }
}

// Returns once each given picture has been decoded or has failed. Those already decoding in the
// background are set apart and collected at the end.
void Texture2D::DecodeAll(std::span<const Texture2D* const> textures) {
    std::vector<const Texture2D*> waiting, inFlight;
    for (const Texture2D* t : textures) {
        if (!t || !t->decodePending()) continue;
        std::vector<const Texture2D*>& list = t->_decoding.valid() ? inFlight : waiting;
        // Dropping repeats matters, since two threads must not decode the same texture.
        if (std::find(list.begin(), list.end(), t) == list.end()) list.push_back(t);
    }
    // Largest first, so the slowest decode starts at once instead of last.
    std::sort(waiting.begin(), waiting.end(), [](const Texture2D* a, const Texture2D* b) {
        // Widened to 64 bits before multiplying, so large sizes cannot overflow an int.
        return int64_t{a->_width} * a->_height > int64_t{b->_width} * b->_height;
    });
    // Each texture has its own error slot, so the workers need no lock to report.
    std::vector<std::string> errors(waiting.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // Each thread draws the next index from the shared counter, so one that finishes early
        // takes more work.
        for (std::size_t i = next++; i < waiting.size(); i = next++)
            waiting[i]->DecodeWaiting(errors[i]);
    };
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // With 8 cores and 3 pictures this gives 3 helpers, cut to 2 below since the caller decodes as
    // well. An unknown core count is treated as one core, which means no helpers.
    std::size_t helpers = std::min<std::size_t>({cores - 1, waiting.size(), MAX_DECODE_HELPERS});
    if (helpers > 0 && helpers == waiting.size()) --helpers;  // this thread takes one too
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    // The errors are read and logged after the join, when no worker can still be writing them.
    for (std::thread& t : threads) t.join();
    for (std::size_t i = 0; i < waiting.size(); ++i)
        if (!errors[i].empty())
            Log("Texture2D: cannot decode '" + waiting[i]->name + "': " + errors[i]);
    for (const Texture2D* t : inFlight) t->Decode();
}

// Decodes at once and gives a readable texture, or null when the bytes are not a usable image.
std::shared_ptr<Texture2D> Texture2D::FromBytes(std::span<const uint8_t> bytes) {
    auto texture = std::make_shared<Texture2D>(0, 0);
    if (!texture->LoadImage(bytes)) return nullptr;
    return texture;
}

std::shared_ptr<Texture2D> Texture2D::FromFile(const std::filesystem::path& file) {
    std::optional<std::vector<uint8_t>> bytes = ReadFile(file);
    if (!bytes) return nullptr;
    auto texture = FromBytes(*bytes);
    if (texture) texture->name = file.stem().string();
    return texture;
}

std::shared_ptr<RenderTexture> RenderTexture::active;

RenderTexture::RenderTexture(int width, int height) {
    // A refused size gives an empty target, as with an ordinary texture.
    if (!SizeValid(width, height)) width = height = 0;
    _texture =
        std::shared_ptr<Texture2D>(new Texture2D(width, height, Texture2D::RenderTargetTag{}));
    _texture->name = "RenderTexture";
}

// Returns null without a texture. The rect is in texture pixels from the bottom left and is stored
// without being checked against the texture's size.
std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit, SpriteBorder border) {
    if (!texture) {
        Log("Sprite: no texture");
        return nullptr;
    }
    if (pixelsPerUnit <= 0.f) {
        Log("Sprite: pixels per unit must be positive, using 100");
        // Sizes are divided by this value, so zero must not get through.
        pixelsPerUnit = 100.f;
    }
    auto sprite = std::make_shared<Sprite>();
    // The name is copied before the pointer is moved away.
    sprite->name = texture->name;
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->border = border;
    return sprite;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, float pixelsPerUnit) {
    // Passing null on lets the main overload report the problem.
    if (!texture) return Create(nullptr, Rect{});
    Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Rect Sprite::bounds() const {
    Vector2 size = sizeInUnits();
    // The pivot is a fraction of the size and lies at the local origin: pivot 0.5 and a width of 2
    // units give x from -1 to 1.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect Sprite::uvRect() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Rects count up from the bottom and uv down from the top. In a texture 100 high, a rect at y
    // 10 and 20 high ends at 30, giving v 0.7 and height 0.2.
    return {rect.x / w, 1.f - rect.yMax() / h, rect.width / w, rect.height / h};
}

// The copy shares the texture but has its own colour, blend mode, scale and floats, so changing
// those on one does not affect the other.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(_mainTexture);
    copy->_color = _color;
    copy->_blend = _blend;
    copy->_scale = _scale;
    copy->_floats = _floats;
    return copy;
}

void Material::set_mainTexture(std::shared_ptr<Texture2D> t) {
    _mainTexture = std::move(t);
    ++_version;
}

void Material::set_color(Color c) {
    // The version feeds the signatures of renderers using this material, so setting an equal
    // colour must not raise it.
    if (c == _color) return;
    _color = c;
    ++_version;
}

void Material::set_blendMode(BlendMode b) {
    if (b == _blend) return;
    _blend = b;
    ++_version;
}

void Material::set_mainTextureScale(Vector2 s) {
    if (s == _scale) return;
    _scale = s;
    ++_version;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = _floats.find(property);
    // A first write goes on even when the value is 0, because HasProperty must report the property
    // from then on.
    if (it != _floats.end() && it->second == value) return;
    if (it == _floats.end())
        _floats.emplace(std::string(property), value);
    else
        it->second = value;
    ++_version;
}

float Material::GetFloat(std::string_view property) const {
    auto it = _floats.find(property);
    // A missing property reads as 0; HasProperty tells it apart from a stored 0.
    return it == _floats.end() ? 0.f : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return _floats.find(property) != _floats.end();
}

namespace {
struct Globals {
    // The transparent comparator lets find take a string_view without building a string for each
    // lookup.
    std::map<std::string, float, std::less<>> floats;
    uint64_t version = 1;
};
Globals& GlobalValues() {
    static Globals g;
    return g;
}
}  // namespace

void Material::SetGlobalFloat(std::string_view property, float value) {
    Globals& g = GlobalValues();
    auto it = g.floats.find(property);
    if (it == g.floats.end())
        g.floats.emplace(std::string(property), value);
    else
        it->second = value;
    // Shared values have a version of their own, as changing one touches no single material's
    // version.
    ++g.version;
}

float Material::GetGlobalFloat(std::string_view property) {
    Globals& g = GlobalValues();
    auto it = g.floats.find(property);
    return it == g.floats.end() ? 0.f : it->second;
}

uint64_t Material::globalVersion() {
    return GlobalValues().version;
}

namespace {
AssetDisplay& CurrentAssetDisplay() {
    static AssetDisplay display;
    return display;
}
}  // namespace

void SetAssetDisplay(AssetDisplay display) {
    CurrentAssetDisplay() = display;
}

// Gives how many times a picture can be halved before upload without looking softer on the
// display; 0 while no display has been set.
int AssetUploadLevel(int width, int height) {
    const AssetDisplay& d = CurrentAssetDisplay();
    if (d.width <= 0 || d.height <= 0 || d.screenPixelsPerTexel <= 0.f) return 0;
    int level = 0;
    // Halving once more keeps one pixel per screen pixel while 2^(level + 1) texels span at
    // most one screen pixel's worth, i.e. 2^(level + 1) * screenPixelsPerTexel <= 1.
    while (level < 8) {
        int w = width >> (level + 1), h = height >> (level + 1);
        float spanned = static_cast<float>(1 << (level + 1)) * d.screenPixelsPerTexel;
        // With a 1000x500 display and 0.3 screen pixels per texel, a 4096x2048 picture may halve
        // once (2048x1024, 0.6). A second halving fits in size but spans 1.2, so the level is 1.
        if (w < d.width || h < d.height || spanned > 1.f) break;
        ++level;
    }
    return level;
}

std::shared_ptr<Texture2D> LoadTextureAsset(const std::filesystem::path& root,
                                            std::string_view path, AssetPixels pixels) {
    std::string error;
    std::filesystem::path file = root / (std::string(path) + ".png");
    // Mapped: a picture waiting for its first draw costs no heap, and its file's pages are the
    // system's to drop again once it is decoded.
    std::shared_ptr<const MappedFile> mapped =
        MappedFile::TryOpen(file, DEFAULT_MAX_READ_BYTES, error);
    if (!mapped) {
        LogLoadFailure(path, error);
        return nullptr;
    }
    auto texture = std::make_shared<Texture2D>(0, 0);
    // The view is taken before the mapping is handed over. The texture then owns the mapping, so
    // the bytes outlive this function.
    std::span<const uint8_t> bytes = mapped->bytes();
    if (!texture->LoadImageDeferred(std::move(mapped), bytes, error, true)) {
        LogLoadFailure(path, error);
        return nullptr;
    }
    texture->name = std::filesystem::path(path).filename().string();
    // A readable asset is decoded right here on the calling thread, and a file that fails to
    // decode gives null. Other assets report such a failure later, when their decode is collected.
    if (pixels == AssetPixels::Readable && !texture->MakeReadable()) return nullptr;
    return texture;
}

std::shared_ptr<Sprite> LoadSpriteAsset(const std::filesystem::path& root, std::string_view path,
                                        float pixelsPerUnit, AssetPixels pixels) {
    std::shared_ptr<Texture2D> texture = LoadTextureAsset(root, path, pixels);
    if (!texture) return nullptr;
    // The sprite covers the whole texture with its pivot in the centre. Its size comes from the
    // header, so this does not force a decode.
    return Sprite::Create(std::move(texture), pixelsPerUnit);
}

}  // namespace zv
