/*
 * Turns SVG text into PNG pictures whose colours are already multiplied by alpha. The text first
 * gets its palette tokens replaced, then SvgDocument parses it, measures it and renders it onto a
 * cairo surface. That surface makes a round trip through a PNG in memory to get straight RGBA,
 * which WritePremultipliedPng multiplies, marks, encodes and moves into place by a rename.
 * Problems end in Fail, which throws, so the C objects in use have to be released by hand or by a
 * smart pointer.
 */
#include "svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <spng.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "tool_common.h"

namespace zvtools {

// The values are checked for being strings, not for being colours, since ApplyPalette pastes them
// in verbatim. A name with characters that IsTokenChar rejects loads, but no token can match it.
Palette LoadPalette(const std::filesystem::path& path) {
    const nlohmann::json root = LoadJson(path);
    const nlohmann::json& colours = ObjectAt(root, "colours", path.string());
    Palette palette;
    for (const auto& [name, value] : colours.items()) {
        if (!value.is_string()) Fail(path.string() + ": colour \"" + name + "\" must be a string");
        palette[name] = value.get<std::string>();
    }
    return palette;
}

namespace {

// The cast matters for UTF-8 text: isalnum is undefined for negative values, which bytes above 127
// become where char is signed.
bool IsTokenChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

}  // namespace

// One pass from left to right. Pasted colours are not scanned again, so an '@' inside a palette
// value stays as it is.
std::string ApplyPalette(std::string_view svg, const Palette& palette,
                         const std::string& sourceName) {
    std::string out;
    out.reserve(svg.size());
    std::size_t i = 0;
    while (i < svg.size()) {
        // Comments are copied whole, so an '@' in them needs no palette entry. One that is never
        // closed takes the rest of the text with it.
        if (svg.compare(i, 4, "<!--") == 0) {
            const auto end = svg.find("-->", i);
            const std::size_t stop = end == std::string_view::npos ? svg.size() : end + 3;
            out.append(svg.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (svg[i] != '@') {
            out.push_back(svg[i++]);
            continue;
        }
        // The longest run of token characters is the name: "@ink_soft" looks up "ink_soft" and
        // never "ink". Any '@' out here counts as a token, so a CSS rule such as @media fails
        // unless the palette has that name.
        std::size_t end = i + 1;
        while (end < svg.size() && IsTokenChar(svg[end])) ++end;
        const std::string token(svg.substr(i + 1, end - i - 1));
        const auto found = palette.find(token);
        if (found == palette.end())
            Fail(sourceName + ": unknown palette colour \"@" + token + "\"");
        out += found->second;
        i = end;
    }
    return out;
}

// Keeps librsvg's types out of the header. The handle is one owned reference, dropped by the
// destructor.
struct SvgDocument::Impl {
    RsvgHandle* handle = nullptr;
};

namespace {

// Takes over the error: the message is copied before the GError is freed, so the caller must not
// touch it afterwards. Null is accepted.
std::string TakeMessage(GError* error) {
    std::string message =
        error != nullptr && error->message != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    return message;
}

}  // namespace

SvgDocument::SvgDocument(const std::string& svgText, const std::string& sourceName,
                         const std::filesystem::path& baseDirectory)
    : _impl(std::make_unique<Impl>()), _name(sourceName) {
    // The stream reads svgText in place without copying it, which works because parsing finishes
    // before this constructor returns.
    GInputStream* stream = g_memory_input_stream_new_from_data(
        svgText.data(), static_cast<gssize>(svgText.size()), nullptr);
    // The file name is a placeholder and need not exist; librsvg resolves relative references
    // against its directory.
    GFile* base = g_file_new_for_path((baseDirectory / "source.svg").c_str());
    GError* error = nullptr;
    _impl->handle =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(base);
    g_object_unref(stream);
    if (_impl->handle == nullptr) Fail(sourceName + ": broken SVG: " + TakeMessage(error));
    // At 96 dpi physical units become CSS pixels, so 1in is 96 units. This has to precede
    // Canvas(), whose result depends on it.
    rsvg_handle_set_dpi(_impl->handle, 96.0);
    const CanvasRect canvas = Canvas();
    if (canvas.width < 1.0 || canvas.height < 1.0)
        Fail(sourceName + ": SVG has no usable width/height or viewBox");
}

SvgDocument::~SvgDocument() {
    if (_impl->handle != nullptr) g_object_unref(_impl->handle);
}

CanvasRect SvgDocument::Canvas() const {
    double width = 0.0;
    double height = 0.0;
    // Succeeds when the document states a size that converts to pixels; otherwise the viewBox
    // decides. Its origin is dropped: "10 10 200 100" gives 200 x 100 at 0,0.
    if (rsvg_handle_get_intrinsic_size_in_pixels(_impl->handle, &width, &height))
        return {0.0, 0.0, width, height};
    gboolean hasWidth = FALSE;
    gboolean hasHeight = FALSE;
    gboolean hasViewBox = FALSE;
    RsvgLength lengthW;
    RsvgLength lengthH;
    RsvgRectangle viewBox;
    rsvg_handle_get_intrinsic_dimensions(_impl->handle, &hasWidth, &lengthW, &hasHeight, &lengthH,
                                         &hasViewBox, &viewBox);
    // The all-zero rectangle is what the constructor rejects as having no usable size.
    if (!hasViewBox) return {};
    return {0.0, 0.0, viewBox.width, viewBox.height};
}

std::optional<CanvasRect> SvgDocument::InkOf(const std::string& id) const {
    const CanvasRect canvas = Canvas();
    // With a viewport as large as the canvas librsvg scales by one, so the measured ink comes back
    // in canvas units.
    const RsvgRectangle viewport{0.0, 0.0, canvas.width, canvas.height};
    RsvgRectangle ink;
    RsvgRectangle logical;
    GError* error = nullptr;
    const std::string selector = "#" + id;
    if (!rsvg_handle_get_geometry_for_layer(_impl->handle, selector.c_str(), &viewport, &ink,
                                            &logical, &error)) {
        Fail(_name + ": cannot measure #" + id + ": " + TakeMessage(error));
    }
    if (ink.width <= 0.0 || ink.height <= 0.0) return std::nullopt;
    return CanvasRect{ink.x, ink.y, ink.width, ink.height};
}

namespace {

// Cairo hands over the PNG in pieces, so each call appends to the vector behind closure.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<std::vector<unsigned char>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct SpngFree {
    void operator()(spng_ctx* c) const { spng_ctx_free(c); }
};
using Spng = std::unique_ptr<spng_ctx, SpngFree>;

// Straight RGBA as cairo writes it (cairo keeps premultiplied pixels and rounds them back):
// starting from its PNG keeps the colours exactly those the app has always been given.
std::vector<unsigned char> StraightPixels(cairo_surface_t* surface, const std::string& name) {
    std::vector<unsigned char> png;
    if (cairo_surface_write_to_png_stream(surface, AppendBytes, &png) != CAIRO_STATUS_SUCCESS)
        Fail(name + ": cannot encode PNG");
    // The context reads from png without owning it. Being declared later, it is destroyed first.
    Spng ctx(spng_ctx_new(0));
    std::size_t size = 0;
    if (!ctx || spng_set_png_buffer(ctx.get(), png.data(), png.size()) != 0 ||
        spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size) != 0)
        Fail(name + ": cannot read back its PNG");
    std::vector<unsigned char> pixels(size);
    // RGBA8 is asked for whatever the PNG holds, so an opaque picture that cairo wrote as RGB
    // still yields four bytes per pixel.
    if (spng_decode_image(ctx.get(), pixels.data(), size, SPNG_FMT_RGBA8, 0) != 0)
        Fail(name + ": cannot read back its PNG");
    return pixels;
}

// The rounding the app's upload applied at every load before the pictures came premultiplied;
// the same numbers keep every screen as it was.
unsigned char Premultiply(unsigned char c, unsigned char a) {
    // Adding 127 rounds to nearest: c = 100 and a = 130 give 13127 / 255 = 51, where plain
    // division would give 50.
    return static_cast<unsigned char>((c * a + 127) / 255);
}

std::vector<unsigned char> PremultipliedPng(std::vector<unsigned char> rgba, int width, int height,
                                            const std::string& name) {
    bool opaque = true;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        unsigned char a = rgba[i + 3];
        if (a == 255) continue;
        opaque = false;
        for (std::size_t k = 0; k < 3; ++k) rgba[i + k] = Premultiply(rgba[i + k], a);
    }
    // An opaque picture is written as RGB, as cairo does, for smaller files.
    std::size_t channels = opaque ? 3 : 4;
    // Packs four bytes to three in place. The write position never passes the read position, but
    // they overlap (pixel 1 moves from 4..6 to 3..5), hence memmove. The vector keeps its old
    // length; the byte count below uses three channels.
    if (opaque)
        for (std::size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3)
            std::memmove(rgba.data() + o, rgba.data() + i, 3);
    Spng ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) Fail(name + ": out of memory");
    spng_set_option(ctx.get(), SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(width);
    ihdr.height = static_cast<uint32_t>(height);
    ihdr.bit_depth = 8;
    ihdr.color_type = opaque ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    unsigned char version = 1;
    spng_unknown_chunk marker{};
    // By PNG naming rules the lowercase first letter lets other decoders skip the chunk, and the
    // uppercase last letter tells editors not to carry it over to changed pixels.
    std::memcpy(marker.type, PREMULTIPLIED_CHUNK, 4);
    marker.length = 1;
    marker.data = &version;
    marker.location = SPNG_AFTER_IHDR;
    std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * channels;
    // The first failing step keeps its code in rc and stops the later ones, so the message names
    // the real cause.
    int rc = spng_set_ihdr(ctx.get(), &ihdr);
    if (rc == 0) rc = spng_set_unknown_chunks(ctx.get(), &marker, 1);
    if (rc == 0)
        rc = spng_encode_image(ctx.get(), rgba.data(), bytes, SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t size = 0;
    void* buffer = rc == 0 ? spng_get_png_buffer(ctx.get(), &size, &rc) : nullptr;
    if (!buffer) Fail(name + ": cannot encode PNG: " + spng_strerror(rc));
    // The encoder's buffer now belongs to the caller and came from malloc, so it is copied out and
    // released with free.
    std::vector<unsigned char> out(static_cast<unsigned char*>(buffer),
                                   static_cast<unsigned char*>(buffer) + size);
    std::free(buffer);
    return out;
}

}  // namespace

void WritePremultipliedPng(const std::filesystem::path& path, std::vector<unsigned char> rgba,
                           int width, int height) {
    // The signs are tested before the casts, which would turn a negative side into a huge number.
    // A 2 x 3 picture needs 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        Fail(path.string() + ": pixel buffer does not match " + std::to_string(width) + " x " +
             std::to_string(height));
    // Encoding comes before any file is opened, so a failure here leaves the disk untouched.
    const std::vector<unsigned char> png =
        PremultipliedPng(std::move(rgba), width, height, path.string());
    // A directory that cannot be created shows up below, when the temporary file fails to open and
    // the flush reports it.
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    const std::filesystem::path temporary = TemporarySibling(path);
    {
        std::ofstream out(temporary, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temporary, ignored);
            Fail(path.string() + ": cannot write PNG");
        }
    }
    CommitTemporary(temporary, path);
}

void SvgDocument::WritePng(const std::filesystem::path& path, double scale) const {
    const CanvasRect canvas = Canvas();
    // Sides are rounded to whole pixels: 100.4 units at scale 2 give 201.
    const auto width = static_cast<int>(std::lround(canvas.width * scale));
    const auto height = static_cast<int>(std::lround(canvas.height * scale));
    constexpr int LARGEST_SIDE = 8192;
    if (width > LARGEST_SIDE || height > LARGEST_SIDE)
        Fail(_name + ": canvas too large to rasterise");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    // The viewport is in pixels and librsvg fits the document to it, so this does the scaling and
    // cairo needs no transform.
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(_impl->handle, cairo, &viewport, &error);
    cairo_destroy(cairo);
    if (!drawn) {
        cairo_surface_destroy(surface);
        Fail(_name + ": cannot render: " + TakeMessage(error));
    }
    std::vector<unsigned char> straight = StraightPixels(surface, _name);
    cairo_surface_destroy(surface);
    WritePremultipliedPng(path, std::move(straight), width, height);
}

}  // namespace zvtools
