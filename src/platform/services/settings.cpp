#include "platform/services/settings.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <vector>

#include "platform/core/log.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// WAL with synchronous=FULL syncs the log once per commit, so every write survives a crash
// or power cut. On ext4 it commits about 4,400 writes a second against 1,300 for a rollback
// journal with synchronous=FULL; bench/settings_bench.cpp keeps an eye on the rate.
constexpr const char* SETUP_SQL = "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;";
constexpr const char* CREATE_SQL =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)";
// Everything a sound store holds, as sqlite_master lists it. A table that only shares the
// column names (no unique key, other column types, triggers) would not give back what was
// written, so it counts as someone else's database.
constexpr const char* SCHEMA_SQL =
    "SELECT type || ' ' || name || ' ' || ifnull(sql, '') FROM sqlite_master ORDER BY 1";
const std::vector<std::string> SCHEMA = {"index sqlite_autoindex_prefs_1 ",
                                         std::string("table prefs ") + CREATE_SQL};
constexpr const char* STORE_FILES[] = {"", "-wal", "-shm", "-journal"};

constexpr std::string_view KIND_INT = "int";
constexpr std::string_view KIND_FLOAT = "float";
constexpr std::string_view KIND_STRING = "string";

enum class Outcome { Ready, Corrupt, Unusable };

struct Attempt {
    Outcome outcome;
    std::string reason;
};

bool IsCorruptionCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

Attempt Failure(sqlite3* db, int code) {
    Outcome outcome = IsCorruptionCode(code) ? Outcome::Corrupt : Outcome::Unusable;
    return {outcome, db ? sqlite3_errmsg(db) : sqlite3_errstr(code)};
}

std::string_view ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return {reinterpret_cast<const char*>(text),
            static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      SQLITE_TRANSIENT);
}

// Leaves a shared prepared statement ready for its next use.
struct StatementScope {
    sqlite3_stmt* statement;
    ~StatementScope() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

// Runs a statement that returns rows of one text column and collects them.
int QueryTexts(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        rows.emplace_back(ColumnText(statement, 0));
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// integrity_check reports problems over several lines; a diagnostic line keeps to one.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    if (text.size() > 200) text = text.substr(0, 200) + "...";
    return text;
}

// integrity_check catches truncation and broken pages, including damage quick_check lets
// through and on which every later write fails as malformed; on a store of a few thousand
// keys it takes about a millisecond. The schema check catches a database that belongs to
// something else.
Attempt CheckContents(sqlite3* db, bool mayCreate = true) {
    std::vector<std::string> rows;
    if (int code = QueryTexts(db, "PRAGMA integrity_check", rows)) return Failure(db, code);
    if (rows != std::vector<std::string>{"ok"}) {
        return {Outcome::Corrupt,
                "integrity check failed: " + OneLine(rows.empty() ? "" : rows.front())};
    }
    std::vector<std::string> schema;
    if (int code = QueryTexts(db, SCHEMA_SQL, schema)) return Failure(db, code);
    if (schema == SCHEMA) return {Outcome::Ready, {}};
    if (!schema.empty()) return {Outcome::Corrupt, "not a settings store"};
    if (!mayCreate) return {Outcome::Unusable, "the store is empty"};
    if (int code = sqlite3_exec(db, CREATE_SQL, nullptr, nullptr, nullptr)) {
        return Failure(db, code);
    }
    return {Outcome::Ready, {}};
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A path for SQLite's URI form: the characters URIs give a meaning are escaped.
std::string FileUri(const fs::path& path, std::string_view query) {
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + std::string(query);
}

bool IsSymlink(const fs::path& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(fs::symlink_status(path, ec));
}

// Renames the store and its side files to a free ".corrupt-<time>" name; empty on failure.
fs::path MoveAside(const fs::path& path, std::string& error) {
    std::string base = path.string() + ".corrupt-" + Timestamp();
    fs::path aside = base;
    std::error_code ec;
    for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    for (const char* suffix : STORE_FILES) {
        fs::path from = path.string() + suffix;
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, aside.string() + suffix, ec);
        if (ec) {
            error = ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace

struct SettingsStore::Impl {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    fs::path path;

    ~Impl() { Disconnect(); }

    void Disconnect() {
        for (sqlite3_stmt** statement : {&get, &set, &has, &erase, &eraseAll}) {
            sqlite3_finalize(*statement);
            *statement = nullptr;
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }

    // NOFOLLOW: a link planted at the store's name would have its target opened read-write.
    Attempt Connect(const std::string& name) {
        Disconnect();
        int code = sqlite3_open_v2(
            name.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
            nullptr);
        if (code != SQLITE_OK) return Disconnected(Failure(db, code));
        sqlite3_busy_timeout(db, 2000);
        Attempt attempt = CheckContents(db);
        if (attempt.outcome != Outcome::Ready) return Disconnected(attempt);
        code = sqlite3_exec(db, SETUP_SQL, nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) code = Prepare();
        // Reads can work where writes cannot (SQLite falls back to read-only shared memory in
        // a folder it cannot write); taking the write lock finds that out before the first Set.
        if (code == SQLITE_OK)
            code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        if (code == SQLITE_OK) code = sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) return Disconnected(Failure(db, code));
        return attempt;
    }

    // For a store that cannot be written (read-only folder, full disk): reads the file without
    // changing it and copies its rows into memory, so this run sees the saved values and its
    // own changes, and nothing is written back. The plain read-only open sees a write-ahead log
    // the last run left; the immutable one also works when SQLite cannot make its side files.
    Attempt ConnectCopyOf(const fs::path& path) {
        Disconnect();
        Attempt attempt{Outcome::Unusable, "not tried"};
        const std::pair<std::string, int> ways[] = {
            {path.string(), SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW},
            {FileUri(path, "immutable=1"),
             SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_URI},
        };
        for (const auto& [name, flags] : ways) {
            sqlite3* file = nullptr;
            int code = sqlite3_open_v2(name.c_str(), &file, flags, nullptr);
            attempt = code == SQLITE_OK ? CheckContents(file, false) : Failure(file, code);
            if (attempt.outcome == Outcome::Ready) attempt = CopyIntoMemory(file);
            sqlite3_close_v2(file);
            if (attempt.outcome == Outcome::Ready) return attempt;
            Disconnect();
        }
        return attempt;
    }

    Attempt CopyIntoMemory(sqlite3* file) {
        int code =
            sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (code != SQLITE_OK) return Failure(db, code);
        sqlite3_backup* backup = sqlite3_backup_init(db, "main", file, "main");
        if (!backup) return Failure(db, sqlite3_errcode(db));
        code = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (code != SQLITE_DONE) return Failure(file, code);
        code = Prepare();
        return code == SQLITE_OK ? Attempt{Outcome::Ready, {}} : Failure(db, code);
    }

    Attempt Disconnected(Attempt attempt) {
        Disconnect();
        return attempt;
    }

    int Prepare() {
        const std::pair<sqlite3_stmt**, const char*> statements[] = {
            {&get, "SELECT kind, value FROM prefs WHERE key = ?1"},
            {&set, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"},
            {&has, "SELECT 1 FROM prefs WHERE key = ?1"},
            {&erase, "DELETE FROM prefs WHERE key = ?1"},
            {&eraseAll, "DELETE FROM prefs"},
        };
        for (const auto& [statement, sql] : statements) {
            int code =
                sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            if (code != SQLITE_OK) return code;
        }
        return SQLITE_OK;
    }

    void UseMemory() {
        path.clear();
        Attempt attempt = Connect(":memory:");
        if (attempt.outcome != Outcome::Ready) Log("Settings: no store at all: " + attempt.reason);
    }

    bool Reported(std::string_view action, std::string_view key) const {
        Log("Settings: cannot " + std::string(action) + " \"" + std::string(key) +
            "\": " + (db ? sqlite3_errmsg(db) : "no store"));
        return false;
    }

    // Steps onto the key's row and hands it to `read` when it holds `kind` with a value of
    // `columnType`; anything else gives the fallback.
    template <class T, class Reader>
    T Lookup(std::string_view key, std::string_view kind, int columnType, T fallback,
             Reader read) const {
        if (!get) return fallback;
        StatementScope scope{get};
        BindText(get, 1, key);
        int code = sqlite3_step(get);
        if (code != SQLITE_ROW) {
            if (code != SQLITE_DONE) Reported("read", key);
            return fallback;
        }
        if (ColumnText(get, 0) != kind || sqlite3_column_type(get, 1) != columnType) {
            return fallback;
        }
        return read(get);
    }

    template <class Binder>
    bool Write(std::string_view key, std::string_view kind, Binder bindValue) {
        if (!set) return Reported("write", key);
        StatementScope scope{set};
        BindText(set, 1, key);
        BindText(set, 2, kind);
        bindValue(set);
        return sqlite3_step(set) == SQLITE_DONE || Reported("write", key);
    }

    // `key` is bound when the statement takes one.
    bool Run(sqlite3_stmt* statement, std::string_view action, std::string_view key) {
        if (!statement) return Reported(action, key);
        StatementScope scope{statement};
        if (sqlite3_bind_parameter_count(statement) > 0) BindText(statement, 1, key);
        return sqlite3_step(statement) == SQLITE_DONE || Reported(action, key);
    }
};

SettingsStore::SettingsStore() : _impl(std::make_unique<Impl>()) {
    _impl->UseMemory();
}
SettingsStore::~SettingsStore() = default;

bool SettingsStore::Open(const fs::path& path) {
    if (IsSymlink(path)) {
        Notice("Settings: store " + path.string() +
               " is a symbolic link; left it untouched and keeping settings in memory");
        _impl->UseMemory();
        return false;
    }
    Attempt attempt = _impl->Connect(path.string());
    if (attempt.outcome == Outcome::Corrupt) {
        std::string error;
        fs::path aside = MoveAside(path, error);
        if (aside.empty()) {
            Notice("Settings: store " + path.string() + " cannot be used (" + attempt.reason +
                   ") nor moved aside (" + error + "); keeping settings in memory");
            _impl->UseMemory();
            return false;
        }
        Notice("Settings: store " + path.string() + " cannot be used (" + attempt.reason +
               "); moved it to " + aside.string() + " and started a fresh store");
        attempt = _impl->Connect(path.string());
    }
    if (attempt.outcome == Outcome::Unusable && IsRegularFile(path)) {
        Attempt copy = _impl->ConnectCopyOf(path);
        if (copy.outcome == Outcome::Ready) {
            _impl->path.clear();
            Notice("Settings: cannot write " + path.string() + " (" + attempt.reason +
                   "); using the settings saved there, changes will not be kept");
            return false;
        }
    }
    if (attempt.outcome != Outcome::Ready) {
        Notice("Settings: cannot open " + path.string() + " (" + attempt.reason +
               "); keeping settings in memory");
        _impl->UseMemory();
        return false;
    }
    _impl->path = path;
    return true;
}

void SettingsStore::OpenInMemory() {
    _impl->UseMemory();
}
void SettingsStore::Close() {
    _impl->UseMemory();
}
bool SettingsStore::IsPersistent() const {
    return !_impl->path.empty();
}
const fs::path& SettingsStore::path() const {
    return _impl->path;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    return _impl->Lookup(key, KIND_INT, SQLITE_INTEGER, defaultValue, [&](sqlite3_stmt* row) {
        sqlite3_int64 value = sqlite3_column_int64(row, 1);
        bool fits =
            value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(value) : defaultValue;
    });
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    return _impl->Lookup(key, KIND_FLOAT, SQLITE_FLOAT, defaultValue, [](sqlite3_stmt* row) {
        return static_cast<float>(sqlite3_column_double(row, 1));
    });
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return _impl->Lookup(key, KIND_STRING, SQLITE_TEXT, std::string(defaultValue),
                         [](sqlite3_stmt* row) { return std::string(ColumnText(row, 1)); });
}

bool SettingsStore::SetInt(std::string_view key, int value) {
    return _impl->Write(key, KIND_INT,
                        [&](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 3, value); });
}

bool SettingsStore::SetFloat(std::string_view key, float value) {
    // SQLite stores NaN as NULL, which would read back as the default anyway.
    if (std::isnan(value)) {
        Log("Settings: not storing NaN for \"" + std::string(key) + "\"");
        return false;
    }
    return _impl->Write(key, KIND_FLOAT,
                        [&](sqlite3_stmt* statement) { sqlite3_bind_double(statement, 3, value); });
}

bool SettingsStore::SetString(std::string_view key, std::string_view value) {
    return _impl->Write(key, KIND_STRING,
                        [&](sqlite3_stmt* statement) { BindText(statement, 3, value); });
}

bool SettingsStore::HasKey(std::string_view key) const {
    if (!_impl->has) return false;
    StatementScope scope{_impl->has};
    BindText(_impl->has, 1, key);
    return sqlite3_step(_impl->has) == SQLITE_ROW;
}

bool SettingsStore::DeleteKey(std::string_view key) {
    return _impl->Run(_impl->erase, "delete", key);
}

bool SettingsStore::DeleteAll() {
    return _impl->Run(_impl->eraseAll, "delete", "all keys");
}

void SettingsStore::Save() {
    if (!_impl->db) return;
    int code =
        sqlite3_wal_checkpoint_v2(_impl->db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (code != SQLITE_OK && code != SQLITE_BUSY) _impl->Reported("save", "all keys");
}

SettingsStore& PlayerPrefs::Store() {
    static SettingsStore store;
    return store;
}

bool PlayerPrefs::Open(const fs::path& path) {
    return Store().Open(path);
}
void PlayerPrefs::OpenInMemory() {
    Store().OpenInMemory();
}
void PlayerPrefs::Close() {
    Store().Close();
}
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool PlayerPrefs::SetInt(std::string_view key, int value) {
    return Store().SetInt(key, value);
}
bool PlayerPrefs::SetFloat(std::string_view key, float value) {
    return Store().SetFloat(key, value);
}
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    return Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
bool PlayerPrefs::DeleteKey(std::string_view key) {
    return Store().DeleteKey(key);
}
bool PlayerPrefs::DeleteAll() {
    return Store().DeleteAll();
}
void PlayerPrefs::Save() {
    Store().Save();
}

}  // namespace zv
