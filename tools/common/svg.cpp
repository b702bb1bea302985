/*
 * Prepares SVG drawings: fills in named colours, loads the text with librsvg, measures it and
 * draws it to PNG through Cairo. The palette is applied to plain text first, and the result is
 * what the document class parses. Once loaded, measuring and drawing share one handle and one
 * canvas size, with its origin at 0, 0. The C libraries' objects are released by hand, so each
 * early exit has to free what it holds first.
 */
#include "svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cctype>
#include <cmath>

#include "tool_common.h"

namespace zvtools {

// Values are kept as plain text and not checked to be colours, so a mistyped one shows up only
// when the SVG is used.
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

bool IsTokenChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, which bytes of
    // non-ASCII text can be where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-';
}

}  // namespace

// Makes one pass and does not look at inserted values again, so a colour that contains "@" is not
// expanded. CSS rules such as "@media" are read as colour names too, and fail unless the palette
// has them.
std::string ApplyPalette(std::string_view svg, const Palette& palette,
                         const std::string& sourceName) {
    std::string out;
    out.reserve(svg.size());
    std::size_t i = 0;
    while (i < svg.size()) {
        // XML comments are copied unchanged, so an "@" inside them needs no palette entry. One
        // without an end takes the rest of the text.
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
        // Takes the longest run of name characters: "@sky-dark;" looks up "sky-dark", even if
        // "sky" exists too.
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

struct SvgDocument::Impl {
    RsvgHandle* handle = nullptr;
};

namespace {

// Copies the message before freeing the error, so the caller must not use the error afterwards. A
// null error is accepted.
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
    // The stream borrows the text's bytes without copying them, so the text must outlive it; it is
    // read and released within this constructor.
    GInputStream* stream = g_memory_input_stream_new_from_data(
        svgText.data(), static_cast<gssize>(svgText.size()), nullptr);
    // The file name is only a placeholder and need not exist: relative links are resolved against
    // its folder.
    GFile* base = g_file_new_for_path((baseDirectory / "source.svg").c_str());
    GError* error = nullptr;
    _impl->handle =
        rsvg_handle_new_from_stream_sync(stream, base, RSVG_HANDLE_FLAGS_NONE, nullptr, &error);
    g_object_unref(base);
    g_object_unref(stream);
    if (_impl->handle == nullptr) Fail(sourceName + ": broken SVG: " + TakeMessage(error));
    // Set before any size is asked for, since lengths in physical units depend on it: one inch
    // becomes 96 pixels.
    rsvg_handle_set_dpi(_impl->handle, 96.0);
    const CanvasRect canvas = Canvas();
    if (canvas.width < 1.0 || canvas.height < 1.0)
        Fail(sourceName + ": SVG has no usable width/height or viewBox");
}

SvgDocument::~SvgDocument() {
    if (_impl->handle != nullptr) g_object_unref(_impl->handle);
}

// Prefers the size in pixels and falls back to the viewBox when width and height give none, as
// with percentages. Only the viewBox's size is used: "10 20 300 200" gives 0, 0, 300, 200. With
// neither, the empty result makes the constructor fail.
CanvasRect SvgDocument::Canvas() const {
    double width = 0.0;
    double height = 0.0;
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
    if (!hasViewBox) return {};
    return {0.0, 0.0, viewBox.width, viewBox.height};
}

std::optional<CanvasRect> SvgDocument::InkOf(const std::string& id) const {
    const CanvasRect canvas = Canvas();
    // The viewport equals the canvas, so the result is in canvas units at scale 1, whatever scale
    // the PNG is drawn at.
    const RsvgRectangle viewport{0.0, 0.0, canvas.width, canvas.height};
    RsvgRectangle ink;
    RsvgRectangle logical;
    GError* error = nullptr;
    const std::string selector = "#" + id;
    if (!rsvg_handle_get_geometry_for_layer(_impl->handle, selector.c_str(), &viewport, &ink,
                                            &logical, &error)) {
        Fail(_name + ": cannot measure #" + id + ": " + TakeMessage(error));
    }
    // An element that exists but paints nothing gives no rectangle, while an id that cannot be
    // measured is an error.
    if (ink.width <= 0.0 || ink.height <= 0.0) return std::nullopt;
    return CanvasRect{ink.x, ink.y, ink.width, ink.height};
}

void SvgDocument::WritePng(const std::filesystem::path& path, double scale) const {
    const CanvasRect canvas = Canvas();
    // Each side is rounded separately, so 101 units at scale 0.5 become 51 pixels.
    const auto width = static_cast<int>(std::lround(canvas.width * scale));
    const auto height = static_cast<int>(std::lround(canvas.height * scale));
    constexpr int LARGEST_SIDE = 8192;
    // Checked before the surface is made, as even 8192 x 8192 pixels at 4 bytes each take 256 MiB.
    if (width > LARGEST_SIDE || height > LARGEST_SIDE)
        Fail(_name + ": canvas too large to rasterise");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cairo = cairo_create(surface);
    // A viewport in output pixels makes librsvg scale the drawing itself, so shapes are drawn at
    // the final size and not enlarged from a smaller image.
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    GError* error = nullptr;
    const bool drawn = rsvg_handle_render_document(_impl->handle, cairo, &viewport, &error);
    cairo_destroy(cairo);
    if (!drawn) {
        cairo_surface_destroy(surface);
        Fail(_name + ": cannot render: " + TakeMessage(error));
    }
    std::error_code ignored;
    // A failure here is not reported at once; without the folder, the PNG write below fails and is
    // reported there.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    // Writes beside the target and moves the file into place only once it is complete, so a failed
    // write leaves an existing PNG as it was.
    const std::filesystem::path temporary = TemporarySibling(path);
    const cairo_status_t status = cairo_surface_write_to_png(surface, temporary.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::filesystem::remove(temporary, ignored);
        Fail(path.string() + ": cannot write PNG");
    }
    CommitTemporary(temporary, path);
}

}  // namespace zvtools
