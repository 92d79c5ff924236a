/*
 * Keeps recent day records in memory, sorted by day, and mirrors them in a SQLite table when one
 * is open. Open replaces the memory copy with the stored rows; Record updates memory first and
 * then the table, so Days works with or without a file.
 */
#include "game/days/DayHistory.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/platform/LocalDatabase.hpp"

namespace Hearthline {
namespace {

using hearth::LocalDatabase;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS day_history ("
    " day INTEGER PRIMARY KEY NOT NULL,"
    " week_day INTEGER NOT NULL,"
    " takings INTEGER NOT NULL,"
    " expenses INTEGER NOT NULL)";

struct HistoryState {
    LocalDatabase db;
    std::vector<DayRecord> days;  // oldest first
};

HistoryState& S() {
    static HistoryState s;
    return s;
}

// A value that is not an integer becomes 0, and one too large for int is held at the nearest
// limit.
int AsInt(const LocalDatabase::Value& v) {
    const auto* n = std::get_if<int64_t>(&v);
    return n ? static_cast<int>(std::clamp<int64_t>(*n, INT32_MIN, INT32_MAX)) : 0;
}

// Sorting comes first because the surplus is cut from the front: of nine records, the two with the
// lowest days go.
void Prune(std::vector<DayRecord>& days) {
    std::sort(days.begin(), days.end(), [](const DayRecord& a, const DayRecord& b) { return a.day < b.day; });
    if (days.size() > static_cast<size_t>(DayHistory::kDaysKept))
        days.erase(days.begin(), days.end() - DayHistory::kDaysKept);
}

}  // namespace

bool DayHistory::Open(const std::string& path) {
    HistoryState& s = S();
    s.days.clear();
    if (!s.db.Open(path, kSchema)) return false;
    // Descending order makes the limit pick the newest days; Prune then puts them back oldest
    // first.
    auto rows =
        s.db.Query("SELECT day, week_day, takings, expenses FROM day_history ORDER BY day DESC LIMIT ?",
                   {int64_t{kDaysKept}});
    // The database is open even though nothing could be read, so later records can still be
    // written.
    if (!rows) return true;
    for (const auto& r : *rows) {
        if (r.size() != 4) continue;
        DayRecord d{AsInt(r[0]), std::clamp(AsInt(r[1]), 0, 6), AsInt(r[2]), AsInt(r[3])};
        s.days.push_back(d);
    }
    Prune(s.days);
    return true;
}

void DayHistory::Close() {
    S().db.Close();
    S().days.clear();
}

void DayHistory::Record(const DayRecord& record) {
    HistoryState& s = S();
    // Recording day 5 when days 4 to 8 are held removes 5 to 8, leaving 4 and the new 5.
    std::erase_if(s.days, [&](const DayRecord& d) { return d.day == record.day || d.day > record.day; });
    s.days.push_back(record);
    Prune(s.days);
    // For day 10 the delete removes days from 10 up and up to 3, leaving at most 4 to 9. It must
    // precede the insert, since day is the primary key and a second row for day 10 would be
    // refused.
    if (!s.db.IsOpen()) return;
    // A day number at or below an older record's means the count was reset;
    // the records after it belong to a timeline that no longer exists.
    s.db.Execute({
        {"DELETE FROM day_history WHERE day >= ? OR day <= ?",
         {int64_t{record.day}, int64_t{record.day} - kDaysKept}},
        {"INSERT INTO day_history (day, week_day, takings, expenses) VALUES (?, ?, ?, ?)",
         {int64_t{record.day}, int64_t{record.weekDay}, int64_t{record.takings}, int64_t{record.expenses}}},
    });
}

const std::vector<DayRecord>& DayHistory::Days() {
    return S().days;
}

void DayHistory::Clear() {
    HistoryState& s = S();
    s.days.clear();
    if (s.db.IsOpen()) s.db.Execute("DELETE FROM day_history");
}

}  // namespace Hearthline
