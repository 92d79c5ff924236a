#pragma once
#include <string>
#include <vector>

namespace Hearthline {

// One shop day's takings and expenses, for the end-of-day chart.
struct DayRecord {
    int day = 1;      // the day's number, from 1
    int weekDay = 0;  // 0 Monday .. 6 Sunday
    int takings = 0;
    int expenses = 0;
};

// The last seven days' takings and expenses. They live in a table of their own
// in "day_history.sqlite3" beside the preference store (not among its keys),
// written when a day ends and emptied by a new game. Without Open the history
// is kept for the run only.
class DayHistory {
public:
    static constexpr int kDaysKept = 7;
    static constexpr const char* kFileName = "day_history.sqlite3";

    // Opens the file and loads what it holds. False when it cannot be used
    // (logged); the history then lasts for the run only.
    static bool Open(const std::string& path);
    // Forgets the file and the records in memory.
    static void Close();
    // Adds or replaces the record of that day; days more than a week older
    // than it are dropped.
    static void Record(const DayRecord& record);
    // Up to seven records, oldest first.
    static const std::vector<DayRecord>& Days();
    static void Clear();
};

}  // namespace Hearthline
