// The player's settings: ints, floats and strings by key in one SQLite table, each write
// committed to disk. Leaves out change notification and sharing a store between processes.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace zv {

// Used from the main thread. Reading a key stored as another kind gives the default.
class SettingsStore {
  public:
    // Starts as an empty store in memory.
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens or creates the store file. A file that is not a sound store is renamed aside
    // (never deleted) with a diagnostic line and a fresh file is used. A file that cannot be
    // written (read-only folder, full disk) is read into memory: its values are used and
    // changes last until Close, with one line saying so. A symbolic link is never opened.
    // False unless changes reach the file; the store then keeps working in memory.
    bool Open(const std::filesystem::path& path);
    void OpenInMemory();
    // Closes the file; the store carries on empty, in memory.
    void Close();
    bool IsPersistent() const;
    const std::filesystem::path& path() const;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    // True once the value is committed; a failure is a diagnostic line.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Writes are already durable; this folds the write-ahead log into the main file.
    void Save();

  private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// The process-wide store the app opens at start; until then (and in unit tests) it is an
// empty store in memory.
class PlayerPrefs {
  public:
    static bool Open(const std::filesystem::path& path);
    static void OpenInMemory();
    static void Close();
    static SettingsStore& Store();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static void Save();
};

}  // namespace zv
