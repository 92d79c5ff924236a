/*
 * Serves preferences from an in-memory map that Open fills from one SQLite table. Setters and
 * deletions change only the map and note what changed; Commit writes those notes in one
 * transaction, called by Save or, with frame commits on, by a hook at the end of the frame. A
 * failed commit keeps the notes, so the next one carries them again. A save that cannot be written
 * is loaded read-only, and an unreadable one is moved aside for a new store. Open closes the
 * previous store first, so values set before it do not carry over.
 */
#include "engine/platform/PlayerPrefs.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/DateTime.hpp"

namespace hearth {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Stored in the file as user_version. PrepareSchema rejects any other number and Open then moves
// the file aside, so raising this needs a migration step for saves that carry the old number.
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 250;
// After a failed commit, frame commits wait this long before trying again.
constexpr auto kRetryAfterFailure = std::chrono::seconds(1);

// The changed set holds keys only; their values are looked up in the map at commit time, and a key
// missing there means its row is to be deleted. The db pointer is set only for a writable store,
// while path with no db marks a store that was asked for but cannot be saved.
struct PrefsState {
    std::map<std::string, PlayerPrefs::Value> values;
    std::set<std::string> changed;  // written or deleted since the last commit
    bool wiped = false;             // DeleteAll since the last commit
    std::unique_ptr<SQLite::Database> db;
    std::string path;     // set by Open, even when no database could be used
    std::string problem;  // why saves do not work now; empty while they do
    bool frameCommits = false;
    int frameHook = 0;
    Clock::time_point retryAt{};
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

struct LoadError {
    bool corrupt;  // the file itself is bad: move it aside
    std::string why;
};

// Open tries these in order: ReadWrite first, then ReadOnly, then Immutable when even a plain
// read-only connection fails for a reason other than corruption.
enum class Access { ReadWrite, ReadOnly, Immutable };

// Column 1 of table_info is the column name. A missing prefs table yields no rows and so returns
// false.
bool HasPrefsColumns(SQLite::Database& db) {
    SQLite::Statement info(db, "PRAGMA table_info(prefs)");
    std::set<std::string> columns;
    while (info.executeStep()) columns.insert(info.getColumn(1).getString());
    return columns.contains("key") && columns.contains("value");
}

// False for a database without any table yet (only a writer creates one).
bool PrepareSchema(SQLite::Database& db, bool mayCreate) {
    const int objects = db.execAndGet("SELECT count(*) FROM sqlite_master").getInt();
    if (objects == 0) {
        if (!mayCreate) return false;
        // No declared type on value: SQLite then keeps integers and text as written.
        db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)");
        db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
        return true;
    }
    // The format code makes Load report an existing file as corrupt, so a database belonging to
    // something else is moved aside and never written to.
    if (db.execAndGet("PRAGMA user_version").getInt() != kSchemaVersion || !HasPrefsColumns(db))
        throw SQLite::Exception("the database holds something other than preferences", SQLITE_FORMAT);
    return true;
}

// Rows of another type stay in the file: only changed keys are ever written.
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
        // Read as 64 bits first so the range test sees the true number: 2147483647 loads, while
        // 2147483648 is skipped instead of wrapping to a negative int.
        const int64_t n = value.getInt64();
        if (value.isInteger() && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            values[key] = static_cast<int>(n);
        else
            Log::Warning(
                "PlayerPrefs: key \"{}\" holds a value that is neither text nor a 32-bit integer; "
                "not loaded, left in the file as it is",
                key);
    }
    return values;
}

// A file: URI, so immutable=1 can read a save whose folder allows no -shm file.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    // Escapes the characters that would end the path or start an escape, and all bytes outside
    // printable ASCII: "/s/a#1.db" becomes "file:/s/a%231.db?immutable=1".
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f)
            uri += fmt::format("%{:02X}", c);
        else
            uri += static_cast<char>(c);
    }
    return uri + "?immutable=1";
}

std::unique_ptr<SQLite::Database> Connect(const std::string& path, Access access) {
    switch (access) {
        case Access::ReadWrite:
            return std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                      kBusyTimeoutMs);
        case Access::ReadOnly:
            return std::make_unique<SQLite::Database>(path, SQLite::OPEN_READONLY, kBusyTimeoutMs);
        case Access::Immutable:
            return std::make_unique<SQLite::Database>(
                ImmutableUri(path), SQLite::OPEN_READONLY | SQLite::OPEN_URI, kBusyTimeoutMs);
    }
    return nullptr;
}

bool IsBusy(const SQLite::Exception& e) {
    return e.getErrorCode() == SQLITE_BUSY || e.getErrorCode() == SQLITE_LOCKED;
}

// Takes the write lock and gives it back: a save that only fails at its
// first commit would otherwise look writable until the player has played.
// Another program holding the lock is not fatal: commits retry later.
void ProbeWrite(SQLite::Database& db, PrefsState& s) {
    // SQLite may fall back to a read-only connection even when asked for read-write, so opening
    // without an error does not prove the file can be written.
    if (sqlite3_db_readonly(db.getHandle(), "main") == 1)
        throw SQLite::Exception("the file or its folder is read-only", SQLITE_READONLY);
    try {
        // IMMEDIATE takes the write lock at the start. The transaction is never committed, so its
        // destructor rolls back and releases the lock.
        SQLite::Transaction probe(db, SQLite::TransactionBehavior::IMMEDIATE);
        // Writes the number already stored, so that a real change is attempted without altering
        // the contents.
        db.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    } catch (const SQLite::Exception& e) {
        // Errors other than a lock go on to Load, which reports them so that Open can fall back to
        // read-only.
        if (!IsBusy(e)) throw;
        s.problem = "the save file is locked by another program";
        s.retryAt = Clock::now() + kRetryAfterFailure;
        Log::Error("PlayerPrefs: {} is locked by another program ({}); saves will be retried", s.path,
                   e.what());
    }
}

// Fills s.values and returns nothing on success. With write access it also keeps the connection in
// s.db; otherwise the connection closes on return and only the values stay. The connection is
// local until then, so on failure it is closed before Open tries to move the file.
std::optional<LoadError> Load(const std::string& path, PrefsState& s, Access access) {
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    // SQLite takes a zero-length file for a new database, which would hide the loss of a save;
    // reporting it as corrupt keeps the file and logs the event.
    if (existed && fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec)
        return LoadError{true, "the file is empty"};
    try {
        auto db = Connect(path, access);
        const std::string check = db->execAndGet("PRAGMA quick_check").getString();
        if (check != "ok") return LoadError{true, "integrity check: " + check};
        const bool writable = access == Access::ReadWrite;
        const bool hasTable = PrepareSchema(*db, writable);
        if (writable) {
            if (db->execAndGet("PRAGMA journal_mode = WAL").getString() != "wal")
                Log::Warning("PlayerPrefs: {} cannot use write-ahead logging; saves still commit atomically",
                             path);
            // In WAL mode NORMAL keeps every commit through a crash of the game
            // (only a power cut may lose the last ones) and spares a flush per frame.
            db->exec("PRAGMA synchronous = NORMAL");
            // Runs before the values are stored, so a file that fails the probe leaves s.values to
            // the read-only attempt.
            ProbeWrite(*db, s);
        }
        s.values = hasTable ? ReadRows(*db) : std::map<std::string, PlayerPrefs::Value>{};
        if (writable) s.db = std::move(db);
        return std::nullopt;
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode();
        // Only an existing file with one of these codes may be moved aside. A lock, a full disk or
        // missing permission says nothing against the contents.
        const bool corrupt =
            existed && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT);
        return LoadError{corrupt, e.what()};
    }
}

std::string AsideName(const std::string& path) {
    const std::string base = path + ".corrupt-" + DateTime::Now().Format("yyyyMMdd-HHmmss");
    std::string name = base;
    std::error_code ec;
    // Two bad files within the same second would share a name and rename would replace the first,
    // so a suffix is added: the base name, then "-2", then "-3".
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
    // The journal files must leave with the database; left behind, they would sit beside the new
    // file under the names SQLite looks for.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    return aside;
}

// The save exists but cannot be written: read what is there so the player
// keeps their progress, and never write to it this run.
bool OpenReadOnly(const std::string& path, PrefsState& s, const std::string& whyNotWritable) {
    std::optional<LoadError> error = Load(path, s, Access::ReadOnly);
    // Reading a WAL database normally needs its -shm file, which a read-only folder may not allow;
    // immutable mode does without it. A corrupt file is not tried again.
    if (error && !error->corrupt) error = Load(path, s, Access::Immutable);
    if (error) return false;
    s.problem = "the save file or its folder is read-only";
    Log::Error("PlayerPrefs: {} cannot be written ({}); loaded it read-only, progress will not be saved",
               path, whyNotWritable);
    return true;
}

void Bind(SQLite::Statement& upsert, const std::string& key, const PlayerPrefs::Value& value) {
    upsert.bind(1, key);
    if (const int* i = std::get_if<int>(&value))
        upsert.bind(2, *i);
    else
        upsert.bind(2, std::get<std::string>(value));
}

// Must run inside the caller's transaction, which makes the separate statements one unit. The
// changed set is left alone here, because it may be cleared only after the commit succeeds.
void WriteChanges(PrefsState& s) {
    SQLite::Database& db = *s.db;
    SQLite::Statement upsert(db,
                             "INSERT INTO prefs (key, value) VALUES (?, ?) "
                             "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    SQLite::Statement remove(db, "DELETE FROM prefs WHERE key = ?");
    // The reset after each run readies the prepared statement for the next key.
    auto write = [&](const std::string& key, const PlayerPrefs::Value& value) {
        Bind(upsert, key, value);
        upsert.exec();
        upsert.reset();
    };
    // After DeleteAll the table is emptied and the whole map written back, so the changed set need
    // not be read. This also removes rows that ReadRows had skipped.
    if (s.wiped) {
        db.exec("DELETE FROM prefs");
        for (const auto& [key, value] : s.values) write(key, value);
        return;
    }
    for (const std::string& key : s.changed) {
        if (auto it = s.values.find(key); it != s.values.end()) {
            write(key, it->second);
        } else {
            remove.bind(1, key);
            remove.exec();
            remove.reset();
        }
    }
}

// Returns true when nothing is left to save, including when no store was ever opened. It ignores
// retryAt, so a direct Save or Close tries at once; only the frame hook waits.
bool Commit() {
    auto& s = State();
    if (!s.db) {
        if (s.path.empty()) return true;  // memory-only by choice
        return false;                     // read-only or unusable: said at Open, shown by SaveProblem
    }
    if (s.changed.empty() && !s.wiped) return true;
    try {
        SQLite::Transaction transaction(*s.db, SQLite::TransactionBehavior::IMMEDIATE);
        WriteChanges(s);
        transaction.commit();
    } catch (const SQLite::Exception& e) {
        // Logs only when saving stops working. While the problem lasts, retries fail silently,
        // which keeps a locked file from adding a log line every second.
        if (s.problem.empty())
            Log::Error(
                "PlayerPrefs: saving to {} failed ({}); the values stay in memory and the next save tries "
                "again",
                s.path, e.what());
        s.problem = IsBusy(e) ? "the save file is locked by another program" : "writing the save failed";
        s.retryAt = Clock::now() + kRetryAfterFailure;
        return false;
    }
    // Reached only after a successful commit; clearing earlier would lose the changes if the
    // commit threw.
    s.changed.clear();
    s.wiped = false;
    if (!s.problem.empty()) {
        Log::Info("PlayerPrefs: saving to {} works again", s.path);
        s.problem.clear();
    }
    return true;
}

void CommitAtEndOfFrame() {
    auto& s = State();
    if (!s.db || (s.changed.empty() && !s.wiped)) return;
    // A blocked attempt can wait up to the 250 ms busy timeout, so after a failure frames skip the
    // commit until retryAt instead of stalling each time.
    if (!s.problem.empty() && Clock::now() < s.retryAt) return;
    Commit();
}

// The pointer refers into the map and is good only until that key is erased or the map is cleared.
const PlayerPrefs::Value* Find(const std::string& key) {
    auto& values = State().values;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

// Setting the value a key already has marks nothing, so code that sets the same value every frame
// causes no commits. A change of type, such as 1 to "1", does count as a change.
void Set(const std::string& key, PlayerPrefs::Value value) {
    auto& s = State();
    // Passes a copy of value, so it is still intact for the comparison and the move below.
    auto [it, added] = s.values.try_emplace(key, value);
    if (!added) {
        if (it->second == value) return;
        it->second = std::move(value);
    }
    s.changed.insert(key);
}

}  // namespace

// True means a writable store is open, even if another program holds its lock for now. False can
// still come with loaded values, when the save was readable but not writable; SaveProblem then
// gives the reason.
bool PlayerPrefs::Open(const std::string& dbPath) {
    Close();
    auto& s = State();
    s.path = dbPath;
    std::error_code ec;
    if (const fs::path dir = fs::path(dbPath).parent_path(); !dir.empty()) fs::create_directories(dir, ec);

    std::optional<LoadError> error = Load(dbPath, s, Access::ReadWrite);
    if (error && error->corrupt) {
        const std::optional<std::string> aside = MoveAside(dbPath);
        if (!aside) {
            s.problem = "the save could not be read or moved aside";
            return false;
        }
        Log::Error("PlayerPrefs: {} could not be read ({}); moved it to {} and started with an empty store",
                   dbPath, error->why, *aside);
        // The bad file is gone from this path, so this load creates a new database there.
        error = Load(dbPath, s, Access::ReadWrite);
    }
    // Worth trying only if a file exists; otherwise there is nothing to read and the store falls
    // back to memory alone.
    if (error && fs::exists(dbPath, ec) && OpenReadOnly(dbPath, s, error->why)) return false;
    if (error) {
        Log::Error("PlayerPrefs: cannot use {} ({}); preferences stay in memory and will not be saved",
                   dbPath, error->why);
        s.values.clear();
        s.problem = "the save file could not be opened";
        return false;
    }
    return true;
}

// Commits pending changes before dropping the connection, then clears the state so nothing leaks
// into the next store. The frame-commit setting and its hook stay as they are.
void PlayerPrefs::Close() {
    auto& s = State();
    if (s.db) Commit();
    s.db.reset();
    s.values.clear();
    s.changed.clear();
    s.wiped = false;
    s.path.clear();
    s.problem.clear();
}

bool PlayerPrefs::IsOpen() {
    return State().db != nullptr;
}

// A key that holds text gives the default, just like a missing key; nothing is converted.
int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const Value* v = Find(key);
    const int* i = v ? std::get_if<int>(v) : nullptr;
    return i ? *i : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const Value* v = Find(key);
    const std::string* str = v ? std::get_if<std::string>(v) : nullptr;
    return str ? *str : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    return Find(key) != nullptr;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = State();
    // Only a key that was in the map is marked, since deleting an unknown one needs no write.
    if (s.values.erase(key) > 0) s.changed.insert(key);
}

void PlayerPrefs::DeleteAll() {
    auto& s = State();
    s.values.clear();
    // Earlier notes are covered by the wipe, and keys set from here on are written with the rest
    // of the map.
    s.changed.clear();
    s.wiped = true;
}

bool PlayerPrefs::Save() {
    auto& s = State();
    // True here means the write is queued, not done; a later failure shows up in SaveProblem.
    if (s.frameCommits && s.db) return true;  // the frame's end commits
    return Commit();
}

bool PlayerPrefs::HasUnsavedChanges() {
    const auto& s = State();
    return s.wiped || !s.changed.empty();
}

void PlayerPrefs::CommitAtFrameEnd(bool on) {
    auto& s = State();
    s.frameCommits = on;
    // The stored id keeps repeated calls from adding a second hook and lets the off case remove
    // the right one.
    if (on && !s.frameHook) s.frameHook = Engine::AddHook(Engine::Phase::FrameEnd, CommitAtEndOfFrame);
    if (!on && s.frameHook) {
        Engine::RemoveHook(s.frameHook);
        s.frameHook = 0;
    }
}

const std::string& PlayerPrefs::SaveProblem() {
    return State().problem;
}

// Returns a copy in key order, so later changes to the store do not affect it.
std::vector<std::pair<std::string, PlayerPrefs::Value>> PlayerPrefs::All() {
    const auto& values = State().values;
    return {values.begin(), values.end()};
}

}  // namespace hearth
