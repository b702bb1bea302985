// A screen's share component: a picture and this app's share message handed to the sheet.
// Leaves out the sheet itself (share_sheet.h).
#pragma once

#include <memory>
#include <string>

#include "platform/core/gameobject.h"
#include "platform/core/routine.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"

namespace zorvani {

class Share : public zv::Behaviour {
  public:
    static constexpr const char* IMAGE_SHARE_FILE = "/ImageShare.png";
    static constexpr const char* SHARE_DRAW_FILE = "/ShareDraw.png";

    // The store's web page of an app, up to its "id=": from AppInfo when the component wakes.
    std::string LINK;
    // Scene data.
    std::string Link;
    std::string ImageSource;
    std::string TextTOShare;
    std::shared_ptr<const zv::Sprite> spriteImage;
    // A localized label whose current text starts the share message.
    zv::Ref<zv::Text> textTranslation;

    // Each call shares once. The picture shares start on the next frame, after the press.
    void ShareImage();
    void ShareImageAndText();
    void ShareText();
    void ShareLink();
    void MonsterShare(std::shared_ptr<zv::Texture2D> texture);
    void ShareEmbedImage();

    // The label's text, a space, LINK and this app's package identifier; kept in TextTOShare.
    const std::string& BuildShareMessage();

    static std::string ImageSharePath();
    static std::string ShareDrawPath();

  protected:
    void Awake() override;

  private:
    zv::Routine ShareTexture(std::shared_ptr<const zv::Texture2D> texture, std::string text);
    zv::Routine ShareExistingFile(std::string path, std::string text);
    static void ShareWrittenPicture(const zv::Texture2D* texture, const std::string& text);
};

}  // namespace zorvani
