// The system clipboard as the app uses it: put one text there for the user to paste.
// Leaves out reading the clipboard, other formats and the primary selection.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class IClipboard {
  public:
    virtual ~IClipboard() = default;
    // False (with a diagnostic line) when the text could not be placed.
    virtual bool SetText(std::string_view text) = 0;
};

// Test double: keeps every text it was given.
class RecordingClipboard : public IClipboard {
  public:
    bool SetText(std::string_view text) override {
        texts.emplace_back(text);
        return true;
    }
    std::vector<std::string> texts;
};

// The window system's clipboard (backend/sdl_clipboard.cpp); it needs the display to be open.
std::shared_ptr<IClipboard> MakeSystemClipboard();

class Clipboard {
  public:
    static bool SetText(std::string_view text);
    // Null restores the system clipboard.
    static void SetBackend(std::shared_ptr<IClipboard> clipboard);
};

}  // namespace zv
