#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hearth {

// A small SQLite file of the game's own for records that are not preference
// keys, kept beside the preference store. Statements take bound parameters
// only, and every write is committed (WAL, synchronous FULL) before it
// returns. Without Open, writes report failure and queries find nothing.
class LocalDatabase {
public:
    using Value = std::variant<int64_t, std::string>;
    using Row = std::vector<Value>;
    struct Statement {
        std::string sql;
        std::vector<Value> params;
    };

    LocalDatabase();
    ~LocalDatabase();
    LocalDatabase(const LocalDatabase&) = delete;
    LocalDatabase& operator=(const LocalDatabase&) = delete;

    // Opens or creates the file and runs `schema` (statements that may run on
    // every open, such as CREATE TABLE IF NOT EXISTS). A file that is not a
    // usable database is moved aside with a timestamp, logged, and replaced by
    // a fresh one. False when no database could be used.
    bool Open(const std::string& path, const std::string& schema);
    void Close();
    bool IsOpen() const;
    const std::string& path() const { return path_; }

    // The statements as one transaction: all of them or none.
    bool Execute(const std::vector<Statement>& statements);
    bool Execute(const std::string& sql, std::vector<Value> params = {});
    // Rows of integer and text columns (NULL reads as 0); nullopt on failure.
    std::optional<std::vector<Row>> Query(const std::string& sql,
                                          const std::vector<Value>& params = {}) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string path_;
};

}  // namespace hearth
