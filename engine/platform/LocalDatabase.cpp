/*
 * Runs parameterized SQL against one SQLite file and turns SQLiteCpp exceptions into log lines and
 * failure results. Open checks the file, applies the schema and, if an existing file proves
 * corrupt, moves it aside and tries once more with a new one. The connection is stored only after
 * all of that succeeds, so a null connection is the one sign of a closed database, and Execute and
 * Query test it first.
 */
#include "engine/platform/LocalDatabase.hpp"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>
#include <sqlite3.h>

#include <filesystem>

#include "engine/core/Log.hpp"
#include "engine/platform/DateTime.hpp"

namespace hearth {
namespace {

namespace fs = std::filesystem;

constexpr int kBusyTimeoutMs = 250;

// SQLite numbers parameters from 1, so params[0] goes to index 1.
void Bind(SQLite::Statement& st, const std::vector<LocalDatabase::Value>& params) {
    for (size_t i = 0; i < params.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (const auto* n = std::get_if<int64_t>(&params[i]))
            st.bind(index, *n);
        else
            st.bind(index, std::get<std::string>(params[i]));
    }
}

std::unique_ptr<SQLite::Database> OpenFile(const std::string& path, const std::string& schema) {
    auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE,
                                                 kBusyTimeoutMs);
    const std::string check = db->execAndGet("PRAGMA quick_check").getString();
    // A failed check is thrown with the corrupt code so that Open handles it just like a file
    // SQLite itself rejects.
    if (check != "ok") throw SQLite::Exception("integrity check: " + check, SQLITE_CORRUPT);
    if (db->execAndGet("PRAGMA journal_mode = WAL").getString() != "wal")
        Log::Warning("LocalDatabase: {} cannot use write-ahead logging; writes still commit atomically",
                     path);
    db->exec("PRAGMA synchronous = FULL");
    db->exec(schema);
    return db;
}

// The main file goes first; if that fails, nothing has moved and the caller gives up. The -wal and
// -shm files follow under the same new base name, so they still match the old database and are not
// picked up by its replacement.
bool MoveAside(const std::string& path) {
    const std::string aside = path + ".corrupt-" + DateTime::Now().Format("yyyyMMdd-HHmmss");
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        Log::Error("LocalDatabase: {} could not be moved to {}: {}", path, aside, ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"})
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    Log::Error("LocalDatabase: {} could not be read; it was moved to {} and a new one started", path, aside);
    return true;
}

}  // namespace

// Keeps the SQLiteCpp types out of the header. The destructor is defined in this file because
// unique_ptr needs Impl complete to delete it.
struct LocalDatabase::Impl {
    std::unique_ptr<SQLite::Database> db;
};

LocalDatabase::LocalDatabase() : impl_(std::make_unique<Impl>()) {}
LocalDatabase::~LocalDatabase() = default;

bool LocalDatabase::Open(const std::string& path, const std::string& schema) {
    Close();
    path_ = path;
    std::error_code ec;
    // Must be read before OpenFile, which creates a missing file. Only a file that was already
    // there can count as corrupt.
    const bool existed = fs::exists(path, ec);
    try {
        impl_->db = OpenFile(path, schema);
        return true;
    } catch (const SQLite::Exception& e) {
        const int code = e.getErrorCode();
        const bool corrupt =
            existed && (code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_FORMAT);
        // Other errors, such as a lock, missing permission or a faulty schema statement, leave the
        // file where it is, since its records may be fine.
        if (!corrupt || !MoveAside(path)) {
            Log::Error("LocalDatabase: {} cannot be used ({}); records are kept in memory only", path,
                       e.what());
            return false;
        }
    }
    try {
        impl_->db = OpenFile(path, schema);
        return true;
    } catch (const SQLite::Exception& e) {
        Log::Error("LocalDatabase: {} cannot be used ({}); records are kept in memory only", path, e.what());
        return false;
    }
}

void LocalDatabase::Close() {
    impl_->db.reset();
}

bool LocalDatabase::IsOpen() const {
    return impl_->db != nullptr;
}

bool LocalDatabase::Execute(const std::vector<Statement>& statements) {
    if (!impl_->db) return false;
    try {
        // Without a commit the transaction rolls back in its destructor, so an exception from one
        // statement also undoes those before it.
        SQLite::Transaction tx(*impl_->db);
        for (const Statement& s : statements) {
            SQLite::Statement st(*impl_->db, s.sql);
            Bind(st, s.params);
            st.exec();
        }
        tx.commit();
        return true;
    } catch (const SQLite::Exception& e) {
        Log::Error("LocalDatabase: a write to {} failed: {}", path_, e.what());
        return false;
    }
}

bool LocalDatabase::Execute(const std::string& sql, std::vector<Value> params) {
    return Execute(std::vector<Statement>{{sql, std::move(params)}});
}

std::optional<std::vector<LocalDatabase::Row>> LocalDatabase::Query(const std::string& sql,
                                                                    const std::vector<Value>& params) const {
    if (!impl_->db) return std::nullopt;
    try {
        SQLite::Statement st(*impl_->db, sql);
        Bind(st, params);
        std::vector<Row> rows;
        while (st.executeStep()) {
            Row row;
            for (int c = 0; c < st.getColumnCount(); ++c) {
                const SQLite::Column col = st.getColumn(c);
                // Anything but text is read as an integer, so a real such as 2.7 comes back as 2.
                if (col.isText())
                    row.emplace_back(col.getString());
                else
                    row.emplace_back(static_cast<int64_t>(col.getInt64()));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    } catch (const SQLite::Exception& e) {
        // Rows gathered before the error are dropped; callers get the full result or nullopt.
        Log::Error("LocalDatabase: reading {} failed: {}", path_, e.what());
        return std::nullopt;
    }
}

}  // namespace hearth
