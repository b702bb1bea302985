/*
 * Asks the parent for one photo and delivers its path through a PendingPath. PickImage returns at
 * once and runs Choose on a detached thread; PickNow runs the same Choose and blocks. Choose tries
 * the desktop portal over D-Bus first and turns to zenity or kdialog only when the portal cannot
 * be used. Throughout, the portal chooser tells "could not ask" (nothing) from "asked, but no
 * file" (an empty string), and that difference decides whether a second dialog may open.
 */
#include "custom_pictures/gallery_picker.h"

#include <dbus/dbus.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/core/log.h"
#include "platform/services/application.h"
#include "platform/services/process.h"

namespace zorvani {
namespace {

namespace fs = std::filesystem;

constexpr const char* PORTAL_NAME = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
constexpr const char* REQUEST_INTERFACE = "org.freedesktop.portal.Request";
// A parent choosing a photo takes as long as it takes; an hour means the dialog was forgotten.
constexpr std::chrono::minutes DIALOG_TIMEOUT{60};
// Limits only the wait for the reply to OpenFile, which carries the request's path. The parent's
// choice comes later, as a signal.
constexpr int PORTAL_CALL_TIMEOUT_MS = 30000;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

// The default picker is built on first use. GalleryPicker::Set replaces the pointer held here.
std::shared_ptr<IGalleryPicker>& CurrentPicker() {
    static std::shared_ptr<IGalleryPicker> picker = std::make_shared<DesktopGalleryPicker>();
    return picker;
}

// libdbus's variant and dictionary plumbing for the options of OpenFile.
void OpenEntry(DBusMessageIter* dict, DBusMessageIter* entry, DBusMessageIter* variant,
               const char* key, const char* signature) {
    // Each option is a dictionary entry: a string key, then a variant whose signature must match
    // the single value the caller appends. The iterators belong to the caller and must live until
    // CloseEntry.
    dbus_message_iter_open_container(dict, DBUS_TYPE_DICT_ENTRY, nullptr, entry);
    dbus_message_iter_append_basic(entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(entry, DBUS_TYPE_VARIANT, signature, variant);
}

void CloseEntry(DBusMessageIter* dict, DBusMessageIter* entry, DBusMessageIter* variant) {
    // Containers close in the reverse order of opening, the inner variant before its entry.
    dbus_message_iter_close_container(entry, variant);
    dbus_message_iter_close_container(dict, entry);
}

void AppendString(DBusMessageIter* dict, const char* key, const std::string& value) {
    DBusMessageIter entry, variant;
    OpenEntry(dict, &entry, &variant, key, "s");
    const char* text = value.c_str();
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_STRING, &text);
    CloseEntry(dict, &entry, &variant);
}

void AppendBool(DBusMessageIter* dict, const char* key, bool value) {
    DBusMessageIter entry, variant;
    OpenEntry(dict, &entry, &variant, key, "b");
    // libdbus reads a boolean through a pointer to the 32-bit dbus_bool_t, so the address of a
    // one-byte `bool` would not do.
    dbus_bool_t flag = value ? TRUE : FALSE;
    dbus_message_iter_append_basic(&variant, DBUS_TYPE_BOOLEAN, &flag);
    CloseEntry(dict, &entry, &variant);
}

// One filter, "Pictures", of the two MIME types: a(sa(us)) with 1 meaning a MIME type.
void AppendPictureFilter(DBusMessageIter* dict) {
    DBusMessageIter entry, variant, filters, filter, patterns, pattern;
    OpenEntry(dict, &entry, &variant, "filters", "a(sa(us))");
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "(sa(us))", &filters);
    dbus_message_iter_open_container(&filters, DBUS_TYPE_STRUCT, nullptr, &filter);
    const char* name = "Pictures";
    dbus_message_iter_append_basic(&filter, DBUS_TYPE_STRING, &name);
    dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &patterns);
    for (const char* mime : {"image/png", "image/jpeg"}) {
        dbus_message_iter_open_container(&patterns, DBUS_TYPE_STRUCT, nullptr, &pattern);
        dbus_uint32_t kind = 1;
        dbus_message_iter_append_basic(&pattern, DBUS_TYPE_UINT32, &kind);
        dbus_message_iter_append_basic(&pattern, DBUS_TYPE_STRING, &mime);
        dbus_message_iter_close_container(&patterns, &pattern);
    }
    dbus_message_iter_close_container(&filter, &patterns);
    dbus_message_iter_close_container(&filters, &filter);
    dbus_message_iter_close_container(&variant, &filters);
    CloseEntry(dict, &entry, &variant);
}

// The portal wants the folder as bytes ending in a zero.
void AppendFolder(DBusMessageIter* dict, const fs::path& folder) {
    DBusMessageIter entry, variant, bytes;
    OpenEntry(dict, &entry, &variant, "current_folder", "ay");
    dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "y", &bytes);
    const std::string path = folder.string();
    // The loop runs one step past the text to add the zero: "/a" is sent as three bytes, '/', 'a'
    // and 0.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        unsigned char byte = i < path.size() ? static_cast<unsigned char>(path[i]) : 0;
        dbus_message_iter_append_basic(&bytes, DBUS_TYPE_BYTE, &byte);
    }
    dbus_message_iter_close_container(&variant, &bytes);
    CloseEntry(dict, &entry, &variant);
}

void WatchRequest(DBusConnection* bus, const std::string& path) {
    const std::string rule = "type='signal',interface='" + std::string(REQUEST_INTERFACE) +
                             "',member='Response',path='" + path + "'";
    // With no error argument libdbus does not wait for the bus to confirm the rule. The rule is
    // queued ahead of whatever is sent next, so it is in force before a later call reaches the
    // portal.
    dbus_bus_add_match(bus, rule.c_str(), nullptr);
}

// The first address in the Response signal's "uris"; empty when there is none.
std::string FirstUri(DBusMessageIter* results) {
    while (dbus_message_iter_get_arg_type(results) == DBUS_TYPE_DICT_ENTRY) {
        DBusMessageIter entry, variant, uris;
        dbus_message_iter_recurse(results, &entry);
        const char* key = nullptr;
        dbus_message_iter_get_basic(&entry, &key);
        dbus_message_iter_next(&entry);
        if (key && std::string_view(key) == "uris" &&
            dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_VARIANT) {
            dbus_message_iter_recurse(&entry, &variant);
            if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) return {};
            dbus_message_iter_recurse(&variant, &uris);
            // An empty array has no string here, so it counts as no address.
            if (dbus_message_iter_get_arg_type(&uris) != DBUS_TYPE_STRING) return {};
            const char* uri = nullptr;
            dbus_message_iter_get_basic(&uris, &uri);
            // The text belongs to the message; returning a std::string copies it before the caller
            // releases the message.
            return uri ? uri : "";
        }
        dbus_message_iter_next(results);
    }
    return {};
}

// Gives 0 to 15, or -1 for a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

void PendingPath::Complete(std::optional<std::string> path) {
    {
        std::lock_guard lock(_mutex);
        _path = std::move(path);
    }
    // Raised only after the path is stored, so a reader that sees the flag through an acquire load
    // finds the path in place. A cancel raises it too, with no path.
    _ready.store(true, std::memory_order_release);
}

std::optional<std::string> PendingPath::Take() {
    std::lock_guard lock(_mutex);
    // The path is moved out, so a second Take returns nothing, just as a cancel does.
    return std::exchange(_path, std::nullopt);
}

std::shared_ptr<PendingPath> FixedGalleryPicker::PickImage(const std::string&, const std::string&) {
    ++picks;
    auto pending = std::make_shared<PendingPath>();
    // Completed before it is returned, so callers have their answer without waiting.
    pending->Complete(answer);
    return pending;
}

std::optional<std::string> DbusPortalChooser::OpenFile(const std::string& title,
                                                       const fs::path& startFolder) {
    DBusError error;
    dbus_error_init(&error);
    // A private connection keeps this loop, which pops and drops every message, from swallowing
    // messages meant for other users of a shared one. It also has to be closed explicitly, which
    // Closer does on every return below.
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!bus) {
        dbus_error_free(&error);
        return std::nullopt;
    }
    struct Closer {
        DBusConnection* bus;
        ~Closer() {
            dbus_connection_close(bus);
            dbus_connection_unref(bus);
        }
    } closer{bus};
    // libdbus ends the whole process by default when a bus connection obtained this way is lost;
    // here the loop below must notice the loss instead.
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    if (!dbus_bus_name_has_owner(bus, PORTAL_NAME, &error)) {
        dbus_error_free(&error);
        return std::nullopt;
    }

    // The request object's path is known before the call, so its answer cannot be missed.
    static std::atomic<int> requests{0};
    // The process id and the counter keep tokens distinct, even when several requests run at once.
    const std::string token =
        "zorvani_" + std::to_string(getpid()) + "_" + std::to_string(requests.fetch_add(1));
    std::string sender = dbus_bus_get_unique_name(bus);
    // The portal builds the request path from the caller's bus name without its colon and with
    // dots as underscores: ":1.42" becomes "1_42", giving
    // "/org/freedesktop/portal/desktop/request/1_42/" plus the token.
    sender.erase(0, 1);
    for (char& c : sender)
        if (c == '.') c = '_';
    std::string handle = std::string(PORTAL_PATH) + "/request/" + sender + "/" + token;
    WatchRequest(bus, handle);

    DBusMessage* call = dbus_message_new_method_call(
        PORTAL_NAME, PORTAL_PATH, "org.freedesktop.portal.FileChooser", "OpenFile");
    DBusMessageIter args, options;
    dbus_message_iter_init_append(call, &args);
    const char* parent = "";
    const char* heading = title.c_str();
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &heading);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &options);
    AppendString(&options, "handle_token", token);
    AppendBool(&options, "modal", true);
    AppendBool(&options, "multiple", false);
    AppendPictureFilter(&options);
    if (!startFolder.empty()) AppendFolder(&options, startFolder);
    dbus_message_iter_close_container(&args, &options);
    DBusMessage* reply =
        dbus_connection_send_with_reply_and_block(bus, call, PORTAL_CALL_TIMEOUT_MS, &error);
    dbus_message_unref(call);
    // Nothing was shown to the parent, so this returns nothing and Choose goes on to the dialog
    // programs.
    if (!reply) {
        zv::Log(std::string("Photo picker: the portal refused the file chooser: ") +
                (error.message ? error.message : "no answer"));
        dbus_error_free(&error);
        return std::nullopt;
    }
    const char* answered = nullptr;
    if (dbus_message_get_args(reply, nullptr, DBUS_TYPE_OBJECT_PATH, &answered,
                              DBUS_TYPE_INVALID) &&
        answered && handle != answered) {
        // An older portal picks its own path.
        handle = answered;
        WatchRequest(bus, handle);
    }
    dbus_message_unref(reply);

    // Waits up to a second at a time for traffic, then empties the queue. The loop ends on the
    // matching Response or when the connection is lost; DIALOG_TIMEOUT plays no part here. Signals
    // that came in during the blocking call are still queued and are found here too.
    while (dbus_connection_read_write(bus, 1000)) {
        while (DBusMessage* message = dbus_connection_pop_message(bus)) {
            const char* path = dbus_message_get_path(message);
            if (dbus_message_is_signal(message, REQUEST_INTERFACE, "Response") && path &&
                handle == path) {
                DBusMessageIter it, results;
                // Starts as a non-zero code, so a malformed signal is treated like a dialog that
                // ended without a choice.
                dbus_uint32_t response = 2;
                std::string uri;
                if (dbus_message_iter_init(message, &it) &&
                    dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_UINT32) {
                    dbus_message_iter_get_basic(&it, &response);
                    if (dbus_message_iter_next(&it) &&
                        dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
                        dbus_message_iter_recurse(&it, &results);
                        uri = FirstUri(&results);
                    }
                }
                dbus_message_unref(message);
                // Code 0 means the parent confirmed. Any other code gives the empty string, which
                // stops Choose from opening a second dialog.
                return response == 0 ? uri : std::string();
            }
            dbus_message_unref(message);
        }
    }
    zv::Log("Photo picker: the session bus went away during the file chooser");
    // The dialog may already have been on screen, so this too is an empty string rather than
    // nothing.
    return std::string();
}

DesktopGalleryPicker::DesktopGalleryPicker(std::shared_ptr<IPortalChooser> portal,
                                           DialogRunner runDialog,
                                           std::shared_ptr<IProgramRunner> queries,
                                           zv::EnvLookup env, OnPath onPath)
    : _tools(
          std::make_shared<Tools>(Tools{std::move(portal), std::move(runDialog), std::move(queries),
                                        std::move(env), std::move(onPath)})) {}

std::shared_ptr<PendingPath> DesktopGalleryPicker::PickImage(const std::string& title,
                                                             const std::string& mimeType) {
    // Shared by the caller and the worker, so either may let go first. `mimeType` only reaches the
    // log below: the choosers offer PNG and JPEG whatever it says.
    auto pending = std::make_shared<PendingPath>();
    if (zv::Application::isAutomatedRun()) {
        // A script hands its photo in through the environment; nothing is ever opened.
        std::optional<std::string> scripted = _tools->env(SCRIPT_PHOTO_VARIABLE);
        zv::Log("Photo picker: automated run, would have asked for one " + mimeType + " file" +
                (scripted ? "; the script's photo is \"" + *scripted + "\"" : std::string()));
        pending->Complete(scripted);
        return pending;
    }
    // The worker keeps its own share of the tools: the picker or the screen that asked may be
    // gone before the parent has chosen, which only drops the answer.
    std::thread([tools = _tools, pending, title] {
        pending->Complete(Choose(*tools, title));
    }).detach();
    return pending;
}

std::optional<std::string> DesktopGalleryPicker::PickNow(const std::string& title) {
    return Choose(*_tools, title);
}

std::optional<std::string> DesktopGalleryPicker::Choose(const Tools& tools,
                                                        const std::string& title) {
    const fs::path start = FindPicturesFolder(*tools.queries, tools.env).value_or(fs::path());
    std::error_code ec;
    // The error code overload keeps a missing or unreadable folder from throwing. The choosers
    // then get an empty path and start without a folder of ours.
    const fs::path folder = !start.empty() && fs::is_directory(start, ec) ? start : fs::path();
    if (std::optional<std::string> uri = tools.portal->OpenFile(title, folder)) {
        // The portal did ask, and the parent chose nothing, so no other dialog is tried.
        if (uri->empty()) return std::nullopt;
        std::optional<std::string> path = PathFromFileUri(*uri);
        if (!path) zv::Log("Photo picker: the portal answered an address that is no file");
        return path;
    }
    std::vector<std::string> argv;
    if (tools.onPath("zenity")) {
        argv = ZenityArguments(title, folder);
    } else if (tools.onPath("kdialog")) {
        argv = KdialogArguments(title, folder);
    } else {
        zv::Notice("Photo picker: no file chooser on this desktop (install zenity)");
        return std::nullopt;
    }
    std::string output;
    const int status = tools.runDialog(argv, output);
    // Both dialogs answer 1 on cancel; anything else but 0 is a failure worth a line.
    if (status != 0) {
        if (status != 1)
            zv::Log("Photo picker: " + argv[0] + " ended with " + std::to_string(status));
        return std::nullopt;
    }
    // The programs print the path followed by a line end, which would otherwise become part of the
    // file name.
    std::string path = Trimmed(output);
    // Only a full path is accepted, since a relative one would depend on this process's working
    // directory.
    if (path.empty() || !fs::path(path).is_absolute()) return std::nullopt;
    return path;
}

std::vector<std::string> DesktopGalleryPicker::ZenityArguments(const std::string& title,
                                                               const fs::path& startFolder) {
    std::vector<std::string> argv = {
        "zenity", "--file-selection", "--title=" + title,
        "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"};
    // A trailing slash opens the folder itself rather than proposing it as the file name.
    if (!startFolder.empty()) argv.push_back("--filename=" + (startFolder / "").string());
    return argv;
}

std::vector<std::string> DesktopGalleryPicker::KdialogArguments(const std::string& title,
                                                                const fs::path& startFolder) {
    // kdialog reads the start folder and the filter by position, so "." fills the first place when
    // there is no folder; without it the filter would be taken for the folder.
    return {"kdialog",
            "--title",
            title,
            "--getopenfilename",
            startFolder.empty() ? std::string(".") : startFolder.string(),
            "image/png image/jpeg"};
}

int DesktopGalleryPicker::RunDialog(const std::vector<std::string>& argv, std::string& output) {
    return zv::RunAndWait(argv, DIALOG_TIMEOUT, &output, 64 * 1024);
}

bool DesktopGalleryPicker::IsOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // When no colon is left, `substr` takes the whole rest, so the last entry is tried before
        // the loop breaks. For "/usr/bin::/bin" the entries are "/usr/bin", an empty one that is
        // skipped, and "/bin".
        const std::string_view dir = rest.substr(0, colon);
        if (!dir.empty() && access((std::string(dir) + "/" + program).c_str(), X_OK) == 0)
            return true;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}

std::optional<std::string> PathFromFileUri(std::string_view uri) {
    constexpr std::string_view SCHEME = "file://";
    if (!uri.starts_with(SCHEME)) return std::nullopt;
    uri.remove_prefix(SCHEME.size());
    // "file://localhost/x" names the same file as "file:///x".
    if (uri.starts_with("localhost/")) uri.remove_prefix(9);
    if (!uri.starts_with('/')) return std::nullopt;
    std::string path;
    for (std::size_t i = 0; i < uri.size(); ++i) {
        if (uri[i] != '%') {
            path += uri[i];
            continue;
        }
        // Both digits must lie inside the text; an address ending in "%4" is refused.
        if (i + 2 >= uri.size()) return std::nullopt;
        const int high = HexDigit(uri[i + 1]), low = HexDigit(uri[i + 2]);
        // A "%00" is refused as well, because a zero byte would cut the path short wherever it is
        // used as a C string.
        if (high < 0 || low < 0 || (high == 0 && low == 0)) return std::nullopt;
        path += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
    }
    return path;
}

IGalleryPicker& GalleryPicker::Current() {
    // The reference does not keep the picker alive: after a Set it may dangle, so ask again rather
    // than store it.
    return *CurrentPicker();
}

void GalleryPicker::Set(std::shared_ptr<IGalleryPicker> picker) {
    // Null brings back a new desktop picker, so Current always has something to refer to.
    CurrentPicker() = picker ? std::move(picker) : std::make_shared<DesktopGalleryPicker>();
}

}  // namespace zorvani
