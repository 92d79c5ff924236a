#pragma once
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hearth {

// The preference store: string keys to int or string values. Reads and
// writes go to memory at once; a commit writes only the keys changed or
// deleted since the last one, in one SQLite transaction, so rows the store
// did not load (or another writer's keys) stay on disk untouched.
class PlayerPrefs {
public:
    using Value = std::variant<int, std::string>;

    // Opens (or creates) the store at dbPath and loads it, replacing what is
    // in memory. A database that cannot be read (an empty file included) is
    // moved aside with a timestamp and logged; the store then starts empty.
    // A save that can be read but not written (read-only file or folder) is
    // loaded read-only: the game keeps its progress and SaveProblem says why
    // nothing is saved. Returns false when the store cannot save (read-only
    // or memory-only). Without Open the store is memory-only by choice.
    static bool Open(const std::string& dbPath);
    // Commits, forgets the file and empties memory (exit, end of a test).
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

    // Commits the changes now. A failure is logged (once until saving works
    // again), memory is kept and the next commit writes the same changes.
    // With frame commits on, Save only leaves the work to the end of the
    // frame, so a frame writes the file once however many parts ask.
    static bool Save();
    // Whether memory holds changes the file does not have yet.
    static bool HasUnsavedChanges();

    // On: every frame that changed something commits at its end (an engine
    // frame-end hook). After a failed commit the next try waits a second, so
    // a locked file does not stall every frame.
    static void CommitAtFrameEnd(bool on);

    // Why progress is not being saved, for the player ("" while saves work):
    // a read-only save, a store that could not be opened, a failing commit.
    static const std::string& SaveProblem();

    // Every key with its value, sorted by key (the automation dump).
    static std::vector<std::pair<std::string, Value>> All();
};

}  // namespace hearth
