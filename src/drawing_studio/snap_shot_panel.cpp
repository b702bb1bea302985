/*
 * Runs the snapshot panel, from offering save and share to preparing the framed picture for
 * sharing. Each enabling gives save back and starts a routine that, one frame later, composes the
 * shown sprite with the share frame and writes the result as a PNG. Saving is delegated to a
 * Screenshoot, and its outcome decides the buttons' state and which sound plays. Sharing goes no
 * further here than opening the parental gate.
 */
#include "drawing_studio/snap_shot_panel.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pictures/file_system.h"
#include "pictures/texture_scaler.h"
#include "platform/core/log.h"
#include "platform/services/resources.h"

namespace zorvani {

// Subscribed once here and not in OnEnable, where each reopening would add another handler and one
// tap would run it several times.
void SnapShotPanel::Awake() {
    if (_saveBtn) _saveBtn->onClick.Subscribe(this, [this] { SavePicture(); });
    if (_shareBtn) _shareBtn->onClick.Subscribe(this, [this] { Share(); });
}

// Each snapshot may be saved once: the panel opens with save given back.
void SnapShotPanel::OnEnable() {
    _saved = false;
    ShowSaved(false);
    StartRoutine(ShareImageRoutine());
}

void SnapShotPanel::ShowSaved(bool saved) {
    if (_saveBtn) _saveBtn->set_interactable(!saved);
    if (_saveDisableObject) _saveDisableObject->SetActive(saved);
    if (_blockerButton) _blockerButton->SetActive(saved);
}

// The share picture is made from whatever sprite is set when ShareImageRoutine wakes, one frame
// after enabling, so a new image has to arrive before then.
void SnapShotPanel::SetImage(std::shared_ptr<const zv::Sprite> newSprite) {
    if (_snapShot) _snapShot->sprite = std::move(newSprite);
}

bool SnapShotPanel::SavePicture() {
    // A call after a successful save also answers false, without a sound, so false alone does not
    // mean that writing failed.
    if (_saved) return false;
    // The Screenshoot wired in the scene wins; the shared instance is the fallback.
    Screenshoot* screenshoot = _screenshoot ? _screenshoot.get() : Screenshoot::Instance.get();
    if (!screenshoot || !screenshoot->SavePicture()) {
        // Save stays offered: the child may try again, and nothing older was replaced.
        zv::Log("Snapshot: the drawing was not saved");
        if (failedSound) failedSound->Play();
        return false;
    }
    _saved = true;
    ShowSaved(true);
    if (savedSound) savedSound->Play();
    return true;
}

void SnapShotPanel::Share() {
    if (_parental)
        _parental->Show();
    else
        zv::Log("Snapshot: no parental gate before sharing");
}

// Needs a picture whose first three bytes per pixel are its colours, since three are read from
// each.
std::shared_ptr<zv::Texture2D> SnapShotPanel::FramePicture(const zv::Texture2D& picture,
                                                           const zv::Texture2D& frame,
                                                           zv::RectInt window) {
    if (!picture.isReadable() || !frame.isReadable() ||
        frame.format() != zv::TextureFormat::RGBA32 || window.width < 1 || window.height < 1 ||
        window.x < 0 || window.y < 0 || window.x + window.width > frame.width() ||
        window.y + window.height > frame.height()) {
        zv::Log("Snapshot: the share frame does not fit the picture");
        return nullptr;
    }
    // The snapshot at the window's size, then the frame over it.
    zv::Texture2D fitted(picture.width(), picture.height(), picture.format());
    // Scaling changes the texture it is given, so it works on a copy and the sprite's own picture
    // stays as it was.
    std::span<const std::uint8_t> source = picture.rawData();
    std::copy(source.begin(), source.end(), fitted.mutableRawData().begin());
    TextureScaler::Bilinear(fitted, window.width, window.height);

    auto out =
        std::make_shared<zv::Texture2D>(frame.width(), frame.height(), zv::TextureFormat::RGB24);
    out->name = "ShareDraw";
    std::span<const std::uint8_t> over = frame.rawData();
    std::span<const std::uint8_t> under = fitted.rawData();
    std::span<std::uint8_t> pixels = out->mutableRawData();
    const int fittedBpp = fitted.bytesPerPixel();
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            // The frame has four bytes per pixel and the result three: in a frame 10 wide, x 2 and
            // y 1 is pixel 12, so o is 48 and d is 36.
            const std::size_t o = (static_cast<std::size_t>(y) * frame.width() + x) * 4;
            const std::size_t d = (static_cast<std::size_t>(y) * frame.width() + x) * 3;
            const int a = over[o + 3];
            const bool inside = x >= window.x && x < window.x + window.width && y >= window.y &&
                                y < window.y + window.height;
            for (int c = 0; c < 3; ++c) {
                // Outside the window the frame lies over white, which shows through wherever it is
                // transparent.
                int below = 255;
                if (inside) {
                    const std::size_t u = (static_cast<std::size_t>(y - window.y) * window.width +
                                           static_cast<std::size_t>(x - window.x)) *
                                          static_cast<std::size_t>(fittedBpp);
                    below = under[u + static_cast<std::size_t>(c)];
                }
                // The frame's colour already carries its alpha, so only the layer below is
                // weighted; 127 rounds to nearest. With colour 100, alpha 128 and 200 below, it is
                // 100 + (200 * 127 + 127) / 255 = 200. A premultiplied colour is at most its
                // alpha, which keeps the sum within 255.
                pixels[d + static_cast<std::size_t>(c)] =
                    static_cast<std::uint8_t>(over[o + c] + (below * (255 - a) + 127) / 255);
            }
        }
    out->MarkChanged({0, 0, out->width(), out->height()});
    return out;
}

// The framed picture is written as soon as the panel shows, so the share that follows the gate
// finds it ready; an older one is replaced whole or not at all.
zv::Routine SnapShotPanel::ShareImageRoutine() {
    co_await zv::NextFrame();
    const zv::Sprite* sprite = _snapShot ? _snapShot->sprite.get() : nullptr;
    if (!sprite || !sprite->texture) co_return;
    std::shared_ptr<zv::Texture2D> frame =
        zv::Texture2D::FromFile(zv::Resources::Root() / (_framePath + ".png"));
    if (!frame) co_return;
    std::shared_ptr<zv::Texture2D> framed = FramePicture(*sprite->texture, *frame, _frameWindow);
    if (!framed) co_return;
    const std::vector<std::uint8_t> png = framed->EncodeToPNG();
    // The empty check comes first, so a failed encoding never reaches SaveFile and cannot replace
    // an earlier picture.
    if (png.empty() || !FileSystem::SaveFile(zorvani::Share::ShareDrawPath(), png))
        zv::Log("Snapshot: the share picture was not written");
}

}  // namespace zorvani
