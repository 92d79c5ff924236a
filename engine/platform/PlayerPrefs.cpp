#include "engine/platform/PlayerPrefs.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/platform/DateTime.hpp"

namespace hearth {
namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 250;

struct PrefsState {
    std::map<std::string, PlayerPrefs::Value> values;
    std::unique_ptr<SQLite::Database> db;
    std::string path;  // set by Open, even when no database could be used
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

struct LoadError {
    bool corrupt;  // the file itself is bad: move it aside
    std::string why;
};

bool HasPrefsColumns(SQLite::Database& db) {
    SQLite::Statement info(db, "PRAGMA table_info(prefs)");
    std::set<std::string> columns;
    while (info.executeStep()) columns.insert(info.getColumn(1).getString());
    return columns.contains("key") && columns.contains("value");
}

void PrepareSchema(SQLite::Database& db) {
    const int objects = db.execAndGet("SELECT count(*) FROM sqlite_master").getInt();
    if (objects == 0) {
        // No declared type on value: SQLite then keeps integers and text as written.
        db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
        db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        return;
    }
    if (db.execAndGet("PRAGMA user_version").getInt() != kSchemaVersion || !HasPrefsColumns(db))
        throw SQLite::Exception("the database holds something other than preferences", SQLITE_FORMAT);
}

std::map<std::string, PlayerPrefs::Value> ReadRows(SQLite::Database& db) {
    std::map<std::string, PlayerPrefs::Value> values;
    SQLite::Statement rows(db, "SELECT key, value FROM prefs");
    while (rows.executeStep()) {
        const std::string key = rows.getColumn(0).getString();
        const SQLite::Column value = rows.getColumn(1);
        if (value.isText()) {
            values[key] = value.getString();
            continue;
        }
        const int64_t n = value.getInt64();
        if (value.isInteger() && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            values[key] = static_cast<int>(n);
        else
            Log::Warning(
                "PlayerPrefs: key \"{}\" holds a value that is neither text nor a 32-bit integer; ignored",
                key);
    }
    return values;
}

std::optional<LoadError> Load(const std::string& path, PrefsState& s) {
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    try {
        auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                     kBusyTimeoutMs);
        const std::string check = db->execAndGet("PRAGMA quick_check").getString();
        if (check != "ok") return LoadError{true, "integrity check: " + check};
        PrepareSchema(*db);
        if (db->execAndGet("PRAGMA journal_mode = WAL").getString() != "wal")
            Log::Warning("PlayerPrefs: {} cannot use write-ahead logging; saves still commit atomically",
                         path);
        db->exec("PRAGMA synchronous = FULL");
        s.values = ReadRows(*db);
        s.db = std::move(db);
        return std::nullopt;
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode();
        const bool corrupt =
            existed && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT);
        return LoadError{corrupt, e.what()};
    }
}

std::string AsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + DateTime::Now().Format("yyyyMMdd-HHmmss");
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// Keeps the bad file (and its journal files) for inspection instead of deleting it.
std::optional<std::string> MoveAside(const std::string& path) {
    const std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("PlayerPrefs: {} could not be read and could not be moved to {}: {}", path, aside,
                   ec.message());
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
}

const PlayerPrefs::Value* Find(const std::string& key) {
    auto& values = State().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

}  // namespace

bool PlayerPrefs::Open(const std::string& dbPath) {
    Close();
    auto& s = State();
    s.path = dbPath;
    std::error_code ec;
    if (const fs::path dir = fs::path(dbPath).parent_path(); !dir.empty()) fs::create_directories(dir, ec);

    std::optional<LoadError> error = Load(dbPath, s);
    if (error && error->corrupt) {
        const std::optional<std::string> aside = MoveAside(dbPath);
        if (!aside) return false;
        Log::Error("PlayerPrefs: {} could not be read ({}); moved it to {} and started with an empty store",
                   dbPath, error->why, *aside);
        error = Load(dbPath, s);
    }
    if (error) {
        Log::Error("PlayerPrefs: cannot use {} ({}); preferences stay in memory and will not be saved",
                   dbPath, error->why);
        s.values.clear();
        return false;
    }
    return true;
}

void PlayerPrefs::Close() {
    auto& s = State();
    if (s.db) Save();
    s.db.reset();
    s.values.clear();
    s.path.clear();
}

bool PlayerPrefs::IsOpen() {
    return State().db != nullptr;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    State().values[key] = value;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* v = Find(key);
    const std::string* str = v ? std::get_if<std::string>(v) : nullptr;
    return str ? *str : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    State().values[key] = value;
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}
void PlayerPrefs::DeleteKey(const std::string& key) {
    State().values.erase(key);
}
void PlayerPrefs::DeleteAll() {
    State().values.clear();
}

bool PlayerPrefs::Save() {
    auto& s = State();
    if (!s.db) {
        if (s.path.empty()) return true;  // memory-only by choice
        Log::Error("PlayerPrefs: not saved: {} could not be opened", s.path);
        return false;
    }
    try {
        SQLite::Transaction transaction(*s.db, SQLite::TransactionBehavior::IMMEDIATE);
        s.db->exec("DELETE FROM prefs");
        SQLite::Statement insert(*s.db, "INSERT INTO prefs (key, value) VALUES (?, ?)");
        for (const auto& [key, value] : s.values) {
            insert.bind(1, key);
            if (const int* i = std::get_if<int>(&value))
                insert.bind(2, *i);
            else
                insert.bind(2, std::get<std::string>(value));
            insert.exec();
            insert.reset();
        }
        transaction.commit();
        return true;
    } catch (const SQLite::Exception& e) {
        Log::Error(
            "PlayerPrefs: saving to {} failed ({}); the values stay in memory and the next save tries again",
            s.path, e.what());
        return false;
    }
}

std::vector<std::pair<std::string, PlayerPrefs::Value>> PlayerPrefs::All() {
    const auto& values = State().values;
    return {values.begin(), values.end()};
}

}  // namespace hearth
