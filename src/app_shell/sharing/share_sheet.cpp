/*
 * Delivers a share through the current backend, by default the desktop sheet. That sheet tries a
 * mail client first; failing that, it copies a file into the Pictures folder and puts the text on
 * the clipboard, or for a text-only share uses the clipboard alone. External programs run through
 * IProgramRunner and the environment through a lookup, so both can be replaced. Folder and copy
 * helpers return nothing on failure, and the sheet then logs and stops, since Show reports no
 * result.
 */
#include "app_shell/sharing/share_sheet.h"

#include <system_error>

#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/services/clipboard.h"
#include "platform/services/files.h"
#include "platform/services/process.h"

namespace zorvani {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t MAX_QUERY_OUTPUT = 4096;

// Program answers usually end in a line break, which would otherwise become part of a path or make
// an empty answer look filled. Leading blanks stay.
std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Returns a reference to the one shared slot, so SetBackend can assign through it. The desktop
// sheet is made on first use.
std::shared_ptr<IShareSheet>& Current() {
    static std::shared_ptr<IShareSheet> sheet = std::make_shared<DesktopShareSheet>();
    return sheet;
}

}  // namespace

std::optional<fs::path> FindPicturesFolder(IProgramRunner& runner, const zv::EnvLookup& env) {
    std::optional<fs::path> home;
    // A relative HOME counts as none, as it would depend on the working directory.
    if (std::optional<std::string> value = env("HOME"); value && fs::path(*value).is_absolute())
        home = fs::path(*value);
    std::string answer;
    if (runner.Run({"xdg-user-dir", "PICTURES"}, answer) == 0) {
        // xdg-user-dir answers the home folder itself when no Pictures folder is set up.
        const fs::path named(Trimmed(answer));
        // With no home known, any absolute answer is accepted, because a path never equals an
        // empty optional.
        if (named.is_absolute() && named != home) return named;
    }
    if (std::optional<std::string> value = env("XDG_PICTURES_DIR")) {
        std::string path = *value;
        // Only a leading $HOME is expanded, and 5 is its length: "$HOME/Pics" with home /home/ann
        // gives /home/ann/Pics. Without a home it stays relative and the next check rejects it.
        if (path.starts_with("$HOME") && home) path = home->string() + path.substr(5);
        if (fs::path(path).is_absolute()) return fs::path(path);
    }
    if (home) return *home / "Pictures";
    return std::nullopt;
}

void RecordingShareSheet::Show(const SharePayload& payload) {
    // The file is read right away, since a later share may write to the same path. Both lists grow
    // by one each time, so equal indexes belong together; a text-only share or an unreadable file
    // adds empty bytes.
    shares.push_back(payload);
    std::string error;
    std::optional<std::vector<std::uint8_t>> bytes =
        payload.file.empty() ? std::nullopt
                             : zv::TryReadFile(payload.file, zv::DEFAULT_MAX_READ_BYTES, error);
    fileBytes.push_back(bytes.value_or(std::vector<std::uint8_t>{}));
}

bool SystemProgramRunner::Spawn(const std::vector<std::string>& argv) {
    return zv::SpawnDetached(argv);
}

int SystemProgramRunner::Run(const std::vector<std::string>& argv, std::string& output) {
    return zv::RunAndWait(argv, QUERY_TIMEOUT, &output, MAX_QUERY_OUTPUT);
}

DesktopShareSheet::DesktopShareSheet(std::shared_ptr<IProgramRunner> runner, zv::EnvLookup env)
    : _runner(std::move(runner)), _env(std::move(env)) {}

void DesktopShareSheet::Show(const SharePayload& payload) {
    // Comes before any program is started, so an automated run opens no mail window and leaves
    // Pictures and the clipboard alone.
    if (zv::Application::isAutomatedRun()) {
        zv::Log("Share: automated run, would have shared file \"" + payload.file +
                "\" and text \"" + payload.text + "\"");
        return;
    }
    // A mail client that fails to start does not end the share; it falls through to the file or
    // clipboard route.
    if (MailClientConfigured() && SendByMail(payload)) return;
    if (!payload.file.empty()) {
        SaveToPictures(payload);
        return;
    }
    CopyText(payload.text);
    zv::Log("Share: the message is on the clipboard");
}

bool DesktopShareSheet::MailClientConfigured() {
    std::string handler;
    const int status =
        _runner->Run({"xdg-mime", "query", "default", "x-scheme-handler/mailto"}, handler);
    // Success alone is not enough: the query can end well and print nothing, which names no
    // handler.
    return status == 0 && !Trimmed(handler).empty();
}

bool DesktopShareSheet::SendByMail(const SharePayload& payload) {
    // Each value is an argument of its own, so spaces and quotes in the message need no escaping.
    // A text "Hi" and a file give: xdg-email --utf8 --body Hi --attach, then the path.
    std::vector<std::string> argv{"xdg-email", "--utf8"};
    if (!payload.text.empty()) argv.insert(argv.end(), {"--body", payload.text});
    if (!payload.file.empty()) argv.insert(argv.end(), {"--attach", payload.file});
    if (_runner->Spawn(argv)) return true;
    zv::Log("Share: the mail client could not be started");
    return false;
}

void DesktopShareSheet::SaveToPictures(const SharePayload& payload) {
    std::optional<fs::path> folder = PicturesFolder();
    std::optional<fs::path> saved = folder ? CopyWithFreeName(payload.file, *folder) : std::nullopt;
    if (!saved) {
        zv::Log("Share: the picture could not be saved for sharing");
        return;
    }
    // The clipboard is touched only once the picture is saved, so a failed share leaves the user's
    // copied text in place.
    if (!payload.text.empty()) CopyText(payload.text);
    zv::Application::OpenURL(folder->string());
    zv::Log(
        "Share: picture saved as " + saved->string() +
        (payload.text.empty() ? std::string() : std::string(", the message is on the clipboard")));
}

void DesktopShareSheet::CopyText(const std::string& text) {
    // An empty text must not wipe what is on the clipboard.
    if (!text.empty()) zv::Clipboard::SetText(text);
}

std::optional<fs::path> DesktopShareSheet::PicturesFolder() {
    std::optional<fs::path> folder = FindPicturesFolder(*_runner, _env);
    if (!folder) {
        zv::Log("Share: no Pictures folder and no home folder");
        return std::nullopt;
    }
    if (!zv::CreateDirectories(*folder)) return std::nullopt;
    return folder;
}

std::optional<fs::path> DesktopShareSheet::CopyWithFreeName(const fs::path& file,
                                                            const fs::path& folder) {
    const std::string extension = file.extension().string();
    // The first attempt has no number, so the names run Zorvani, Zorvani-2, Zorvani-3 up to
    // Zorvani-1000, each with the source file's extension.
    for (int attempt = 1; attempt <= MAX_NAME_ATTEMPTS; ++attempt) {
        std::string name = SAVED_PICTURE_NAME;
        if (attempt > 1) {
            // Not "-" + std::to_string(...): g++ 12 at -O3 warns falsely (-Wrestrict) on it.
            name += '-';
            name += std::to_string(attempt);
        }
        const fs::path target = folder / (name + extension);
        std::error_code ec;
        // Without overwrite the copy creates the file exclusively, so a name taken meanwhile
        // fails here instead of being replaced.
        if (fs::copy_file(file, target, fs::copy_options::none, ec)) return target;
        // Only a taken name is worth another try; other errors, such as a full disk, would most
        // likely repeat for every name.
        if (ec != std::errc::file_exists) {
            zv::Log("Share: cannot copy " + file.string() + " to " + target.string() + ": " +
                    ec.message());
            return std::nullopt;
        }
    }
    zv::Log("Share: every picture name in " + folder.string() + " is taken");
    return std::nullopt;
}

void ShareSheet::Show(const SharePayload& payload) {
    Current()->Show(payload);
}

void ShareSheet::SetBackend(std::shared_ptr<IShareSheet> sheet) {
    // Null puts in a newly made desktop sheet, not the one used before.
    Current() = sheet ? std::move(sheet) : std::make_shared<DesktopShareSheet>();
}

}  // namespace zorvani
