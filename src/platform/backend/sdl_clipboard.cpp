// The clipboard through SDL: it belongs to the window system, so it works once video is up.
#include <SDL.h>

#include <string>

#include "platform/core/log.h"
#include "platform/services/clipboard.h"

namespace zv {
namespace {

class SdlClipboard : public IClipboard {
  public:
    bool SetText(std::string_view text) override {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
            Log("Clipboard: no display is open, the text was not copied");
            return false;
        }
        const std::string copy(text);
        if (SDL_SetClipboardText(copy.c_str()) == 0) return true;
        Log(std::string("Clipboard: ") + SDL_GetError());
        return false;
    }
};

}  // namespace

std::shared_ptr<IClipboard> MakeSystemClipboard() {
    return std::make_shared<SdlClipboard>();
}

}  // namespace zv
