// Faults the fuzz targets found (see docs/quality.md), each kept as a case here once fixed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "platform/runner/cli.h"
#include "platform/runner/input_script.h"
#include "platform/services/settings.h"
#include "platform/test_support.h"

namespace zv {
namespace {

namespace fs = std::filesystem;

// A usage error echoed an argument as it stood, so a newline inside a quoted argument split
// the one-line message in two.
TEST(FuzzFindings, UsageErrorsStayOneLineWhateverTheArgument) {
    struct Case {
        std::vector<std::string> args;
        std::string expected;
    };
    const std::string longArg(500, 'a');
    for (const Case& c : std::vector<Case>{
             {{std::string("--du\n\0\0t", 8)}, "unknown option: --du???t"},
             {{"--seconds", "1\r\n2"}, "bad value for --seconds: 1??2"},
             {{"--size", std::string("1280x720\x7f", 9)}, "bad value for --size: 1280x720?"},
             {{longArg}, "unknown option: " + longArg.substr(0, 80) + "..."},
         }) {
        auto parsed = ParseCommandLine(c.args);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << c.expected;
        EXPECT_EQ(std::get<UsageError>(parsed).message, c.expected);
    }
}

// A drag between two huge (finite) coordinates stepped through infinity: the player sent
// pointer events at an infinite position.
TEST(FuzzFindings, ScriptPositionsFarBeyondAnyScreenAreRefused) {
    struct Case {
        const char* script;
        const char* error;  // empty: accepted
    };
    for (const Case& c : std::vector<Case>{
             {"at 0 drag -3e38 0 3e38 0 1", "position out of range: -3e38"},
             {"at 0 tap 10 2e6", "position out of range: 2e6"},
             {"at 0 touch-move 1 -1000001 0", "position out of range: -1000001"},
             {"at 0 drag 0 0 -20000 900000 1e30", ""},
             {"at 0 touch-down 7 -5000 9000", ""},
         }) {
        auto parsed = ParseInputScript(c.script);
        if (*c.error == '\0') {
            EXPECT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed)) << c.script;
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << c.script;
        EXPECT_EQ(std::get<ScriptError>(parsed).line, 1);
        EXPECT_EQ(std::get<ScriptError>(parsed).message, c.error);
    }
}

// A database whose prefs table only shared the store's column names was taken as a sound
// store; without a unique key (or with other column types) writes then did not read back.
TEST(FuzzFindings, LookAlikePrefsTablesAreMovedAside) {
    const char* lookAlikes[] = {
        "CREATE TABLE prefs (key, kind, value);"
        "INSERT INTO prefs VALUES ('key', 'int', 1);",
        "CREATE TABLE prefs (key INTEGER PRIMARY KEY, kind TEXT, value TEXT)",
        "CREATE TABLE prefs (key TEXT UNIQUE, kind TEXT, value REAL)",
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
        "CREATE TRIGGER keep AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;",
    };
    for (const char* sql : lookAlikes) {
        test::TempDir dir;
        test::LogCapture log;
        fs::path file = dir / "settings.db";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);

        SettingsStore store;
        ASSERT_TRUE(store.Open(file)) << sql;
        ASSERT_EQ(log.lines.size(), 1u) << sql;
        EXPECT_NE(log.lines[0].find("not a settings store"), std::string::npos) << log.lines[0];
        EXPECT_TRUE(store.SetInt("key", 7));
        EXPECT_TRUE(store.SetString("12", "12"));
        EXPECT_EQ(store.GetInt("key"), 7) << sql;
        EXPECT_EQ(store.GetString("12"), "12") << sql;
    }
}

// A damaged store that passed quick_check was kept, and then every write to it failed as
// malformed, so no setting was ever saved again.
TEST(FuzzFindings, DamageQuickCheckMissesIsMovedAside) {
    test::TempDir dir;
    test::LogCapture log;
    fs::path file = dir / "settings.db";
    fs::copy_file(fs::path(ZV_TEST_SOURCE_DIR) / "platform/data/bad/settings_passes_quick_check.db",
                  file);

    SettingsStore store;
    ASSERT_TRUE(store.Open(file));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("moved it to"), std::string::npos) << log.lines[0];
    EXPECT_TRUE(store.SetInt("level", 3));
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("level"), 3);
}

}  // namespace
}  // namespace zv
