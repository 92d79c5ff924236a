#pragma once
#include <string>

namespace hearth {

// The preference store: string keys to int or string values. Reads and
// writes go to memory at once; Save (and Close at exit) commits the whole
// state to SQLite in one transaction.
class PlayerPrefs {
public:
    // Opens (or creates) the store at dbPath and loads it. A database that
    // cannot be opened or read is moved aside with a timestamp and logged;
    // the store then starts empty. Without Open the store is memory-only.
    static bool Open(const std::string& dbPath);
    // Saves and forgets the file (exit, end of a test).
    static void Close();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace hearth
