// Picking one PNG or JPEG file with the desktop's own chooser: the XDG portal's file chooser
// over D-Bus where a portal runs, else zenity or kdialog started by argument vector.
// Leaves out several files at once, folders, and any dialog drawn by the app itself.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app_shell/sharing/share_sheet.h"

namespace zorvani {

// An answer another thread fills in; the main thread polls Ready() and then takes it.
class PendingPath {
  public:
    void Complete(std::optional<std::string> path);
    bool Ready() const { return _ready.load(std::memory_order_acquire); }
    // The path, or nothing when nothing was picked; only once Ready().
    std::optional<std::string> Take();

  private:
    std::mutex _mutex;
    std::atomic<bool> _ready{false};
    std::optional<std::string> _path;
};

class IGalleryPicker {
  public:
    virtual ~IGalleryPicker() = default;
    // Returns at once; the answer is the picked file's path, or nothing when cancelled.
    virtual std::shared_ptr<PendingPath> PickImage(const std::string& title,
                                                   const std::string& mimeType) = 0;
};

// Test double: answers every pick at once with the path it was given (nothing = cancel).
class FixedGalleryPicker : public IGalleryPicker {
  public:
    explicit FixedGalleryPicker(std::optional<std::string> answer) : answer(std::move(answer)) {}
    std::shared_ptr<PendingPath> PickImage(const std::string& title,
                                           const std::string& mimeType) override;
    std::optional<std::string> answer;
    int picks = 0;
};

// The portal's OpenFile call and the wait for its answer; nothing when no portal runs.
class IPortalChooser {
  public:
    virtual ~IPortalChooser() = default;
    // Nothing when no portal answers on the session bus; otherwise the chosen file's address
    // ("file://..."), or an empty string when the user cancelled.
    virtual std::optional<std::string> OpenFile(const std::string& title,
                                                const std::filesystem::path& startFolder) = 0;
};

// The real portal on the session bus (libdbus, blocking: run it off the main thread).
class DbusPortalChooser : public IPortalChooser {
  public:
    std::optional<std::string> OpenFile(const std::string& title,
                                        const std::filesystem::path& startFolder) override;
};

class DesktopGalleryPicker : public IGalleryPicker {
  public:
    // In an automated run, the file every pick answers (docs/automation.md).
    static constexpr const char* SCRIPT_PHOTO_VARIABLE = "ZORVANI_SCRIPT_PHOTO";

    // Runs a dialog program to its end: its exit status and what it wrote to standard output.
    using DialogRunner = std::function<int(const std::vector<std::string>&, std::string&)>;
    using OnPath = std::function<bool(const std::string& program)>;

    DesktopGalleryPicker(
        std::shared_ptr<IPortalChooser> portal = std::make_shared<DbusPortalChooser>(),
        DialogRunner runDialog = RunDialog,
        std::shared_ptr<IProgramRunner> queries = std::make_shared<SystemProgramRunner>(),
        zv::EnvLookup env = zv::ProcessEnvironment(), OnPath onPath = IsOnPath);

    // In an automated run nothing is opened and nothing is picked. Otherwise the chooser runs
    // on a thread of its own, so the app keeps drawing while the parent looks for a photo.
    std::shared_ptr<PendingPath> PickImage(const std::string& title,
                                           const std::string& mimeType) override;
    // The same choice, on the calling thread.
    std::optional<std::string> PickNow(const std::string& title);

    static std::vector<std::string> ZenityArguments(const std::string& title,
                                                    const std::filesystem::path& startFolder);
    static std::vector<std::string> KdialogArguments(const std::string& title,
                                                     const std::filesystem::path& startFolder);
    static int RunDialog(const std::vector<std::string>& argv, std::string& output);
    static bool IsOnPath(const std::string& program);

  private:
    struct Tools {
        std::shared_ptr<IPortalChooser> portal;
        DialogRunner runDialog;
        std::shared_ptr<IProgramRunner> queries;
        zv::EnvLookup env;
        OnPath onPath;
    };
    static std::optional<std::string> Choose(const Tools& tools, const std::string& title);

    std::shared_ptr<Tools> _tools;
};

// "file:///home/a%20b.png" -> "/home/a b.png"; nothing for other schemes or broken escapes.
std::optional<std::string> PathFromFileUri(std::string_view uri);

// The picker the app uses (the desktop one unless a test or a script sets another).
class GalleryPicker {
  public:
    static IGalleryPicker& Current();
    // Null restores the desktop picker.
    static void Set(std::shared_ptr<IGalleryPicker> picker);
};

}  // namespace zorvani
