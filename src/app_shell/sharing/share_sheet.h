// The share sheet (one file, one text): the desktop mail client, else Pictures and clipboard.
// Leaves out any report of what the user did: nothing comes back from a share.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/paths.h"

namespace zorvani {

struct SharePayload {
    std::string file;  // empty for a text-only share
    std::string text;
};

class IShareSheet {
  public:
    virtual ~IShareSheet() = default;
    virtual void Show(const SharePayload& payload) = 0;
};

// Test double: keeps each payload and the file's bytes as they were when it was shared.
class RecordingShareSheet : public IShareSheet {
  public:
    void Show(const SharePayload& payload) override;
    std::vector<SharePayload> shares;
    std::vector<std::vector<std::uint8_t>> fileBytes;
};

// Starts external programs for the desktop sheet; always from an argument vector.
class IProgramRunner {
  public:
    virtual ~IProgramRunner() = default;
    // Starts the program and returns at once; false when it could not start.
    virtual bool Spawn(const std::vector<std::string>& argv) = 0;
    // Runs the program to its end; its exit status (zv::PROCESS_FAILED when it could not run).
    virtual int Run(const std::vector<std::string>& argv, std::string& output) = 0;
};

// The user's Pictures folder: xdg-user-dir PICTURES, else $XDG_PICTURES_DIR, else ~/Pictures.
// Nothing without a home folder; the folder need not exist.
std::optional<std::filesystem::path> FindPicturesFolder(IProgramRunner& runner,
                                                        const zv::EnvLookup& env);

// zv::SpawnDetached and zv::RunAndWait with a short time limit.
class SystemProgramRunner : public IProgramRunner {
  public:
    static constexpr std::chrono::milliseconds QUERY_TIMEOUT{3000};
    bool Spawn(const std::vector<std::string>& argv) override;
    int Run(const std::vector<std::string>& argv, std::string& output) override;
};

class DesktopShareSheet : public IShareSheet {
  public:
    static constexpr const char* SAVED_PICTURE_NAME = "Zorvani";
    static constexpr int MAX_NAME_ATTEMPTS = 1000;

    explicit DesktopShareSheet(
        std::shared_ptr<IProgramRunner> runner = std::make_shared<SystemProgramRunner>(),
        zv::EnvLookup env = zv::ProcessEnvironment());
    void Show(const SharePayload& payload) override;

    // A default handler for mailto addresses exists.
    bool MailClientConfigured();
    // xdg-user-dir PICTURES, else $XDG_PICTURES_DIR, else ~/Pictures; made when missing.
    std::optional<std::filesystem::path> PicturesFolder();
    // Copies `file` into `folder` as "Zorvani.png", "Zorvani-2.png", ...: never over a file.
    static std::optional<std::filesystem::path> CopyWithFreeName(
        const std::filesystem::path& file, const std::filesystem::path& folder);

  private:
    bool SendByMail(const SharePayload& payload);
    void SaveToPictures(const SharePayload& payload);
    static void CopyText(const std::string& text);

    std::shared_ptr<IProgramRunner> _runner;
    zv::EnvLookup _env;
};

// The sheet the app shares through (the desktop one unless a test sets another).
class ShareSheet {
  public:
    static void Show(const SharePayload& payload);
    // Null restores the desktop sheet.
    static void SetBackend(std::shared_ptr<IShareSheet> sheet);
};

}  // namespace zorvani
