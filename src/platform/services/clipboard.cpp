/*
 * Forwards text to one shared clipboard backend that can be swapped at run time. The system
 * backend is created on the first call to either method, not at program start.
 */
#include "platform/services/clipboard.h"

namespace zv {
namespace {

std::shared_ptr<IClipboard>& Current() {
    static std::shared_ptr<IClipboard> clipboard = MakeSystemClipboard();
    return clipboard;
}

}  // namespace

bool Clipboard::SetText(std::string_view text) {
    return Current()->SetText(text);
}

void Clipboard::SetBackend(std::shared_ptr<IClipboard> clipboard) {
    Current() = clipboard ? std::move(clipboard) : MakeSystemClipboard();
}

}  // namespace zv
