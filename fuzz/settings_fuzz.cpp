// Stored settings read back: a store file made from the input is opened with SettingsStore and
// every getter asked for its keys. The first byte picks how the file is made:
//   even: the rest of the input is the file itself (damaged, foreign or random databases);
//   odd:  the rest describes a table of rows (any kind text, any value type, odd schemas),
//         written with SQLite, so the getters meet every stored shape.
// Whatever the file held, the store must stay usable and give back what is written to it.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/services/settings.h"

namespace {

namespace fs = std::filesystem;
using zv::fuzz::Require;

// The store's own schema, and look-alikes that share its column names.
constexpr const char* SCHEMAS[] = {
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value)",
    "CREATE TABLE prefs (key, kind, value)",
    "CREATE TABLE prefs (key INTEGER PRIMARY KEY, kind TEXT, value TEXT)",
    "CREATE TABLE prefs (key TEXT UNIQUE, kind TEXT, value REAL)",
};
constexpr const char* KINDS[] = {"int", "float", "string"};

struct Row {
    std::string key;
    std::string kind;
    int valueType = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;
};

Row MakeRow(FuzzedDataProvider& in) {
    Row r;
    r.key = in.ConsumeRandomLengthString(24);
    r.kind = in.ConsumeBool() ? std::string(in.PickValueInArray(KINDS))
                              : in.ConsumeRandomLengthString(8);
    constexpr int TYPES[] = {SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB};
    r.valueType = in.PickValueInArray(TYPES);
    if (r.valueType == SQLITE_INTEGER) r.integer = in.ConsumeIntegral<sqlite3_int64>();
    if (r.valueType == SQLITE_FLOAT) r.real = in.ConsumeFloatingPoint<double>();
    if (r.valueType == SQLITE_TEXT || r.valueType == SQLITE_BLOB)
        r.bytes = in.ConsumeRandomLengthString(64);
    return r;
}

void BindValue(sqlite3_stmt* s, const Row& r) {
    switch (r.valueType) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(s, 3, r.integer);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(s, 3, r.real);
            break;
        case SQLITE_TEXT:
            sqlite3_bind_text(s, 3, r.bytes.data(), static_cast<int>(r.bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(s, 3, r.bytes.data(), static_cast<int>(r.bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(s, 3);
            break;
    }
}

// Writes the rows the way another program (or an older build) might have; rows the schema
// refuses are simply not there. Returns the rows that went in.
std::vector<Row> WriteTable(const fs::path& file, const char* schema, FuzzedDataProvider& in) {
    std::vector<Row> written;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return written;
    }
    sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1, &insert,
                       nullptr);
    for (int n = in.ConsumeIntegralInRange(0, 12); insert && n > 0 && in.remaining_bytes() > 0;
         --n) {
        Row r = MakeRow(in);
        sqlite3_bind_text(insert, 1, r.key.data(), static_cast<int>(r.key.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, r.kind.data(), static_cast<int>(r.kind.size()),
                          SQLITE_TRANSIENT);
        BindValue(insert, r);
        if (sqlite3_step(insert) == SQLITE_DONE) written.push_back(std::move(r));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return written;
}

// What the store's getters must answer for a row of its own schema, as the store wrote it.
void CheckRow(const zv::SettingsStore& store, const Row& r) {
    Require(store.HasKey(r.key), "a stored key is found");
    bool fitsInt = r.integer >= std::numeric_limits<int>::min() &&
                   r.integer <= std::numeric_limits<int>::max();
    int expectedInt = r.kind == "int" && r.valueType == SQLITE_INTEGER && fitsInt
                          ? static_cast<int>(r.integer)
                          : -7;
    Require(store.GetInt(r.key, -7) == expectedInt,
            "GetInt gives an int row's value and the default otherwise");
    bool isFloat = r.kind == "float" && r.valueType == SQLITE_FLOAT;
    float gotFloat = store.GetFloat(r.key, -7.f);
    Require(isFloat ? gotFloat == static_cast<float>(r.real) : gotFloat == -7.f,
            "GetFloat gives a float row's value and the default otherwise");
    bool isString = r.kind == "string" && r.valueType == SQLITE_TEXT;
    Require(store.GetString(r.key, "default") == (isString ? r.bytes : std::string("default")),
            "GetString gives a string row's bytes and the default otherwise");
}

// Every getter on every key, whatever the file held; none may fail loudly.
void ReadAll(const zv::SettingsStore& store, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        store.GetInt(key, 1);
        store.GetFloat(key, 1.f);
        store.GetString(key, "x");
        store.HasKey(key);
    }
}

// Writes must stick, in the opened file and after opening it again.
void CheckWritesStick(zv::SettingsStore& store, const fs::path& file,
                      const std::vector<std::string>& keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string& key = keys[i];
        int value = static_cast<int>(i) + 100;
        Require(store.SetInt(key, value), "a write to an opened store succeeds");
        Require(store.GetInt(key, 0) == value, "an int reads back as written");
        Require(store.SetString(key, key + "!"), "a write to an opened store succeeds");
        Require(store.GetString(key, "") == key + "!", "a string reads back as written");
    }
    if (!store.IsPersistent()) return;
    store.Close();
    Require(store.Open(file), "a store this process wrote opens again");
    for (const std::string& key : keys)
        Require(store.GetString(key, "") == key + "!", "writes survive reopening");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zv::fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fs::path dir = zv::fuzz::ScratchDir::Fresh("settings");
    fs::path file = dir / "settings.db";
    FuzzedDataProvider in(data + 1, size - 1);
    std::vector<Row> rows;
    bool ownSchema = false;
    if ((data[0] & 1) == 0) {
        zv::fuzz::WriteBytes(file, zv::fuzz::AsText(data + 1, size - 1));
    } else {
        std::size_t schema = in.ConsumeIntegralInRange<std::size_t>(0, std::size(SCHEMAS) - 1);
        ownSchema = schema == 0;
        rows = WriteTable(file, SCHEMAS[schema], in);
    }

    zv::SettingsStore store;
    bool opened = store.Open(file);
    Require(opened == store.IsPersistent(),
            "an opened store is persistent and a refused one is not");
    std::vector<std::string> keys = {"CURRENTLANG", "", "key"};
    for (const Row& r : rows) keys.push_back(r.key);
    ReadAll(store, keys);
    if (ownSchema && opened)
        for (const Row& r : rows) CheckRow(store, r);
    CheckWritesStick(store, file, keys);
    return 0;
}
