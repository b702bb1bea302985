/*
 * Shows a picture under a fixed square frame and hands back the square part left there. Open
 * builds the canvas and records the one open cropper; drags, the wheel and pinches change only a
 * scale and an offset, which Layout clamps and applies to the picture on screen. Selection turns
 * those two values back into picture pixels, and Crop cuts and resizes them. Confirm and Cancel
 * both end in Finish, which frees the slot, destroys the canvas and reports the result; OnDestroy
 * covers a canvas that goes away first.
 */
#include "custom_pictures/image_cropper.h"

#include <algorithm>
#include <cmath>

#include "app_shell/canvas_setup.h"
#include "common_ui/ui_builders.h"
#include "pictures/photo_loader.h"
#include "pictures/texture_scaler.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace zorvani {
namespace {

constexpr int CROPPER_SORT_ORDER = 910;
// Veils, borders and the picture's zero offset are all placed from this point. The two buttons
// take only its y, so a change of x has to be made in their positions too.
constexpr zv::Vector2 FRAME_CENTRE{0.f, 40.f};
constexpr float BUTTON_SIZE = 150.f;
constexpr float BORDER = 6.f;
constexpr zv::Color VEIL{0.18f, 0.137f, 0.275f, 0.72f};
constexpr zv::Color BACKDROP{0.18f, 0.137f, 0.275f, 1.f};

// Returns a reference, so the same call reads the slot and assigns it. The pointer owns nothing:
// Finish and OnDestroy must clear it before the component is gone.
ImageCropper*& OpenCropper() {
    static ImageCropper* open = nullptr;
    return open;
}

// The pixels of `area` (whole pixels inside the picture) as a picture of their own.
zv::DecodedImage CutOut(const zv::Texture2D& texture, zv::RectInt area) {
    zv::DecodedImage part;
    part.width = area.width;
    part.height = area.height;
    part.format = texture.format();
    const int bpp = texture.bytesPerPixel();
    const std::size_t rowBytes = std::size_t(area.width) * bpp;
    part.pixels.resize(rowBytes * area.height);
    const std::span<const uint8_t> source = texture.rawData();
    for (int y = 0; y < area.height; ++y) {
        // Rows are packed without padding, so a pixel's index is row times picture width plus
        // column. With a 2000 wide picture, 4 bytes per pixel and an area starting at (500, 0),
        // row 1 starts at (2000 + 500) * 4 = 10000. Nothing is checked here; Crop clamps the area
        // first.
        const std::size_t from = (std::size_t(area.y + y) * texture.width() + area.x) * bpp;
        std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(from), rowBytes,
                    part.pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    }
    return part;
}

}  // namespace

bool ImageCropper::IsOpen() {
    return OpenCropper() != nullptr;
}

ImageCropper* ImageCropper::Current() {
    return OpenCropper();
}

void ImageCropper::Open(std::shared_ptr<zv::Texture2D> texture, ResultCallback onResult,
                        const CropperSettings& settings, ResizePolicy resize) {
    if (IsOpen()) {
        zv::Log("Cropper: already open, the new picture is not shown");
        return;
    }
    if (!texture || !texture->isReadable() || texture->width() < 1 || texture->height() < 1) {
        zv::Log("Cropper: the picture has no pixels to crop");
        return;
    }
    zv::GameObject* canvas = MakeStandardCanvas("ImageCropper", CROPPER_SORT_ORDER, false);
    zv::Transform* root = canvas->transform();
    ui::FullScreenImage("Backdrop", root, BACKDROP);
    auto* cropper = canvas->AddComponent<ImageCropper>();
    cropper->_texture = texture;
    cropper->_onResult = std::move(onResult);
    cropper->_resize = std::move(resize);
    cropper->_settings = settings;

    // The area behind the picture takes the hits; its drags reach the cropper on the canvas
    // above it, so a drag anywhere moves the picture.
    ui::FullScreenImage("DragArea", root, settings.imageBackground);
    zv::Image* picture = ui::Picture("Picture", root, {}, ui::Place::Centre(FRAME_CENTRE, {1, 1}));
    picture->sprite = zv::Sprite::Create(texture);
    // Lets drags that start on the picture fall through to DragArea behind it.
    picture->raycastTarget = false;
    cropper->_picture = static_cast<zv::RectTransform*>(picture->gameObject()->transform());

    // A veil over what stays outside the frame, and the frame's white border.
    const float half = FRAME_SIZE / 2.f;
    // Each veil's inner edge meets the frame's edge: half is 260, so the top one is centred at
    // 1260 and spans 260 to 2260. The side veils are only as tall as the frame, because
    // overlapping the top and bottom ones would show darker patches where two translucent layers
    // meet.
    const struct {
        const char* name;
        zv::Vector2 position, size;
    } veils[] = {
        {"VeilTop", {0.f, half + 1000.f}, {4000.f, 2000.f}},
        {"VeilBottom", {0.f, -half - 1000.f}, {4000.f, 2000.f}},
        {"VeilLeft", {-half - 1000.f, 0.f}, {2000.f, FRAME_SIZE}},
        {"VeilRight", {half + 1000.f, 0.f}, {2000.f, FRAME_SIZE}},
    };
    for (const auto& v : veils) {
        zv::Image* veil =
            ui::Picture(v.name, root, {}, ui::Place::Centre(FRAME_CENTRE + v.position, v.size));
        veil->color = VEIL;
        veil->raycastTarget = false;
    }
    // Each bar is centred on the frame's edge, half inside and half outside. The extra BORDER in
    // length, 526 in all, fills the corners.
    const struct {
        const char* name;
        zv::Vector2 position, size;
    } borders[] = {
        {"BorderTop", {0.f, half}, {FRAME_SIZE + BORDER, BORDER}},
        {"BorderBottom", {0.f, -half}, {FRAME_SIZE + BORDER, BORDER}},
        {"BorderLeft", {-half, 0.f}, {BORDER, FRAME_SIZE + BORDER}},
        {"BorderRight", {half, 0.f}, {BORDER, FRAME_SIZE + BORDER}},
    };
    for (const auto& b : borders) {
        zv::Image* border =
            ui::Picture(b.name, root, {}, ui::Place::Centre(FRAME_CENTRE + b.position, b.size));
        border->raycastTarget = false;
    }
    ui::ImageButton("CropCancel", root, "UI/Buttons/Close",
                    ui::Place::Centre({-half - 190.f, FRAME_CENTRE.y}, {BUTTON_SIZE, BUTTON_SIZE}),
                    [cropper] { cropper->Cancel(); });
    ui::ImageButton("CropConfirm", root, "UI/Buttons/Confirm",
                    ui::Place::Centre({half + 190.f, FRAME_CENTRE.y}, {BUTTON_SIZE, BUTTON_SIZE}),
                    [cropper] { cropper->Confirm(); });
    ui::PopIn(root->Find("CropConfirm"), 0.2f, 0.45f);

    // The shorter side decides, so that the longer one covers the frame as well. A 2000 x 1000
    // picture gets 520 / 1000 = 0.52 and shows at 1040 x 520.
    const float shorter = static_cast<float>(std::min(texture->width(), texture->height()));
    cropper->_minScale = FRAME_SIZE / shorter;
    // Without auto zoom the picture starts at its own size when that already covers the frame.
    cropper->_scale = settings.autoZoom ? cropper->_minScale : std::max(cropper->_minScale, 1.f);
    cropper->Layout();
    OpenCropper() = cropper;
}

// Every change of scale or offset must end here, since this is what keeps the frame covered. The
// picture may move by half of what sticks out: at 1040 x 520 that is 260 units sideways and none
// vertically. The clamped offset is written back, so a drag past the edge stores no excess and
// dragging back responds at once.
void ImageCropper::Layout() {
    const float w = _scale * static_cast<float>(_texture->width());
    const float h = _scale * static_cast<float>(_texture->height());
    const float spareX = std::max(0.f, (w - FRAME_SIZE) / 2.f);
    const float spareY = std::max(0.f, (h - FRAME_SIZE) / 2.f);
    _offset.x = std::clamp(_offset.x, -spareX, spareX);
    _offset.y = std::clamp(_offset.y, -spareY, spareY);
    _picture->set_anchoredPosition(FRAME_CENTRE + _offset);
    _picture->set_sizeDelta({w, h});
}

void ImageCropper::Pan(zv::Vector2 delta) {
    if (_finished) return;
    _offset += delta;
    Layout();
}

void ImageCropper::Zoom(float factor) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // factors.
    if (_finished || !(factor > 0.f)) return;
    const float scale = std::clamp(_scale * factor, _minScale, _minScale * MAX_ZOOM);
    // Zooming around the frame's centre: the point under it stays under it.
    _offset = _offset * (scale / _scale);
    _scale = scale;
    Layout();
}

// Inverts what Layout shows: dividing by the scale turns canvas units into pixels, and the offset
// is subtracted because moving the picture right uncovers more of its left. For 2000 x 1000 at
// 0.52 the side is 1000 and x is 500 when centred; an offset of 260 brings x to 0.
zv::Rect ImageCropper::Selection() const {
    const float side = FRAME_SIZE / _scale;
    const float x = static_cast<float>(_texture->width()) / 2.f - _offset.x / _scale - side / 2.f;
    const float y = static_cast<float>(_texture->height()) / 2.f - _offset.y / _scale - side / 2.f;
    return zv::Rect{x, y, side, side};
}

void ImageCropper::OnDrag(zv::PointerEventData& eventData) {
    // Two fingers pinch; one finger or the mouse moves the picture.
    if (zv::Input::touchCount() >= 2) return;
    const auto* canvas = static_cast<const zv::RectTransform*>(gameObject()->transform());
    // Drag deltas come in screen pixels while the offset is in canvas units. On a canvas 1920 wide
    // shown on 1280 pixels, a 10 pixel drag moves the picture 15 units.
    const float unitsPerPixel = canvas->rect().width / static_cast<float>(zv::Screen::width);
    Pan(eventData.delta * unitsPerPixel);
}

void ImageCropper::Update() {
    if (_finished) return;
    // The power makes notches multiply: two give 1.21, and minus one gives about 0.91, which
    // undoes a single step forward.
    if (const float notches = zv::Input::mouseScrollDelta(); notches != 0.f)
        Zoom(std::pow(WHEEL_STEP, notches));
    if (zv::Input::touchCount() >= 2) {
        const zv::Touch a = zv::Input::GetTouch(0), b = zv::Input::GetTouch(1);
        const float distance = (a.position - b.position).magnitude();
        // Zero means there was no pinch in the previous frame, so the first frame with two fingers
        // only records their distance. After that each frame zooms by the change since the last:
        // 200 to 220 is a factor of 1.1.
        if (_pinchDistance > 0.f && distance > 0.f) Zoom(distance / _pinchDistance);
        _pinchDistance = distance;
    } else {
        // Without this reset the next pinch would be measured against the old one's distance and
        // the picture would jump.
        _pinchDistance = 0.f;
    }
}

std::shared_ptr<zv::Texture2D> ImageCropper::Crop() const {
    const zv::Rect selection = Selection();
    zv::RectInt area{static_cast<int>(std::lround(selection.x)),
                     static_cast<int>(std::lround(selection.y)),
                     static_cast<int>(std::lround(selection.width)),
                     static_cast<int>(std::lround(selection.height))};
    // Position and size are rounded separately and can together pass the edge: x 0.5 and width
    // 999.5 in a 1000 pixel picture become 1 and 1000. The size is clamped first because the
    // limits for x and y depend on it.
    area.width = std::clamp(area.width, 1, std::min(_texture->width(), _texture->height()));
    area.height = area.width;
    area.x = std::clamp(area.x, 0, _texture->width() - area.width);
    area.y = std::clamp(area.y, 0, _texture->height() - area.height);
    int width = area.width, height = area.height;
    if (_resize) _resize(width, height);
    width = std::max(width, 1);
    height = std::max(height, 1);

    // Reduced by averaging (a photo's crop is usually larger than the result), enlarged by
    // bilinear sampling when the parent zoomed in close.
    zv::DecodedImage part = CutOut(*_texture, area);
    // With a policy asking for 500, a 1500 pixel cut is reduced here, while a 300 pixel one is
    // left for the bilinear step below.
    if (part.width > width) part = FitWithin(std::move(part), width);
    auto result = std::make_shared<zv::Texture2D>(part.width, part.height, part.format);
    std::copy(part.pixels.begin(), part.pixels.end(), result->mutableRawData().begin());
    result->MarkChanged({0, 0, part.width, part.height});
    if (part.width != width || part.height != height)
        TextureScaler::Bilinear(*result, width, height);
    result->name = "CroppedPicture";
    result->Apply(_settings.markTextureNonReadable);
    return result;
}

void ImageCropper::Confirm() {
    Finish(true);
}

void ImageCropper::Cancel() {
    Finish(false);
}

// The flag is set first, so a second button press or a late gesture does nothing. The slot is
// cleared before the callback runs, which lets the callback open another cropper.
void ImageCropper::Finish(bool success) {
    if (_finished) return;
    _finished = true;
    if (OpenCropper() == this) OpenCropper() = nullptr;
    // Crop reads _texture, so it has to run before the move below empties it.
    std::shared_ptr<zv::Texture2D> cropped = success ? Crop() : nullptr;
    // Callback and picture are moved to locals because OnDestroy clears both members, and the
    // callback is still needed after Destroy.
    ResultCallback onResult = std::move(_onResult);
    std::shared_ptr<zv::Texture2D> original = std::move(_texture);
    zv::Destroy(gameObject());
    if (onResult) onResult(success, std::move(original), std::move(cropped));
}

void ImageCropper::OnDestroy() {
    // The comparison matters after Finish: by then the slot may hold a newer cropper, which must
    // stay registered.
    if (OpenCropper() == this) OpenCropper() = nullptr;
    // Leaving the scene with the cropper open takes the screen that asked with it: there is no
    // one left to tell, so the picture is only let go of.
    _finished = true;
    _onResult = nullptr;
    _texture.reset();
}

}  // namespace zorvani
