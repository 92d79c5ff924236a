#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hearth {

// The preference store: string keys to int or string values. Reads and
// writes go to memory at once; Save (and Close at exit) commits the whole
// state to SQLite in one transaction.
class PlayerPrefs {
public:
    using Value = std::variant<int, std::string>;

    // Opens (or creates) the store at dbPath and loads it, replacing what is
    // in memory. A database that cannot be opened or read is moved aside with
    // a timestamp and logged; the store then starts empty. Returns false when
    // no database could be used at all (the store is then memory-only and
    // Save reports failure). Without Open the store is memory-only.
    static bool Open(const std::string& dbPath);
    // Saves, forgets the file and empties memory (exit, end of a test).
    static void Close();
    static bool IsOpen();

    // A key holding the other type reads as the default.
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits the whole state. A failure is logged, memory is kept and the
    // next Save writes it all again.
    static bool Save();

    // Every key with its value, sorted by key (the automation dump).
    static std::vector<std::pair<std::string, Value>> All();
};

}  // namespace hearth
