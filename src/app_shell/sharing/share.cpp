/*
 * Turns a screen's share calls into payloads for ShareSheet. Text shares go out at once, while
 * picture shares run as routines that wait one frame and then either write a PNG to the cache
 * folder or check that a drawn file exists. Failures are logged and end without a share.
 * TextTOShare is shared state: BuildShareMessage overwrites it, and ShareText and
 * ShareImageAndText send whatever it holds.
 */
#include "app_shell/sharing/share.h"

#include "app_shell/main_menu/app_info.h"
#include "app_shell/sharing/share_sheet.h"
#include "pictures/file_system.h"
#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/services/files.h"
#include "platform/services/resources.h"

namespace zorvani {

void Share::Awake() {
    // A LINK that is already set wins over AppInfo. If no info loads, LINK stays empty and the
    // message carries only the identifier after the label.
    if (!LINK.empty()) return;
    if (std::shared_ptr<const AppInfo> info = LoadAppInfo()) LINK = info->storePageLink;
}

std::string Share::ImageSharePath() {
    // The file names begin with a slash, so the folder is joined without one.
    return zv::Application::temporaryCachePath() + IMAGE_SHARE_FILE;
}

std::string Share::ShareDrawPath() {
    return zv::Application::temporaryCachePath() + SHARE_DRAW_FILE;
}

const std::string& Share::BuildShareMessage() {
    const std::string start = textTranslation ? textTranslation->text : std::string();
    TextTOShare = start + " " + LINK + zv::Application::identifier();
    return TextTOShare;
}

void Share::ShareImage() {
    // The cached picture keeps no pixels once drawn; the file needs them, so this reads its own.
    std::shared_ptr<const zv::Texture2D> texture;
    if (zv::Resources::CanLoad(ImageSource))
        texture =
            zv::LoadTextureAsset(zv::Resources::Root(), ImageSource, zv::AssetPixels::Readable);
    StartRoutine(ShareTexture(std::move(texture), {}));
}

void Share::ShareImageAndText() {
    // Without a sprite the texture is null, and ShareWrittenPicture then logs and shares nothing,
    // not even the text.
    StartRoutine(ShareTexture(spriteImage ? spriteImage->texture : nullptr, TextTOShare));
}

void Share::ShareText() {
    ShareSheet::Show({{}, TextTOShare});
}

void Share::ShareLink() {
    // Link is the scene's own field, distinct from LINK, which only BuildShareMessage uses.
    ShareSheet::Show({{}, Link});
}

void Share::MonsterShare(std::shared_ptr<zv::Texture2D> texture) {
    StartRoutine(ShareTexture(std::move(texture), BuildShareMessage()));
}

void Share::ShareEmbedImage() {
    StartRoutine(ShareExistingFile(ShareDrawPath(), BuildShareMessage()));
}

// Both parameters are taken by value because the routine goes on after its caller has returned;
// references could dangle across the wait.
zv::Routine Share::ShareTexture(std::shared_ptr<const zv::Texture2D> texture, std::string text) {
    co_await zv::NextFrame();
    ShareWrittenPicture(texture.get(), text);
}

zv::Routine Share::ShareExistingFile(std::string path, std::string text) {
    co_await zv::NextFrame();
    if (!zv::FileExists(path)) {
        zv::Log("Share: " + path + " is missing, nothing was shared");
        co_return;
    }
    ShareSheet::Show({path, text});
}

// A picture that could not be written is not shared at all: an older file of the same name
// must not go out in its place.
void Share::ShareWrittenPicture(const zv::Texture2D* texture, const std::string& text) {
    if (!texture) {
        zv::Log("Share: no picture to share");
        return;
    }
    const std::vector<std::uint8_t> png = texture->EncodeToPNG();
    const std::string path = ImageSharePath();
    // With an empty cache folder the path would be "/ImageShare.png", at the root of the file
    // system, so that case is refused before writing.
    if (png.empty() || zv::Application::temporaryCachePath().empty() ||
        !FileSystem::SaveFile(path, png)) {
        zv::Log("Share: the picture could not be written, nothing was shared");
        return;
    }
    ShareSheet::Show({path, text});
}

}  // namespace zorvani
