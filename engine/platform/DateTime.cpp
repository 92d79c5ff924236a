/*
 * Represents a moment as a count of 100-nanosecond ticks since 0001-01-01 in local wall-clock
 * time, and converts it to and from calendar parts and text. Calendar work goes through chrono's
 * day count, shifted between the year 1 and 1970 epochs. The clock reads either a fixed test time
 * or the system time, and adds a shared offset to both. Results are clamped between zero and
 * kMaxTicks, so arithmetic stops at the ends of the range.
 */
#include "engine/platform/DateTime.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

namespace hearth {
namespace {

namespace chr = std::chrono;

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kUnixEpochDays = 719'162;

std::optional<DateTime>& TestNow() {
    static std::optional<DateTime> now;
    return now;
}

TimeSpan& Offset() {
    static TimeSpan offset;
    return offset;
}

int64_t Clamp(long double ticks) {
    if (!(ticks > 0)) return 0;  // also NaN
    // The limit is checked before the cast, because converting a value too large for int64_t is
    // undefined.
    if (ticks >= static_cast<long double>(DateTime::kMaxTicks)) return DateTime::kMaxTicks;
    return static_cast<int64_t>(std::roundl(ticks));
}

chr::year_month_day Civil(int64_t ticks) {
    // Whole days since year 1, moved to chrono's epoch: day 719162 becomes day 0, which is
    // 1970-01-01.
    const chr::sys_days day{chr::days{ticks / DateTime::kTicksPerDay - kUnixEpochDays}};
    return chr::year_month_day{day};
}

int64_t TimeOfDay(int64_t ticks) {
    return ticks % DateTime::kTicksPerDay;
}

// Pads with zeros on the left but never cuts: 7 at width 2 gives "07", and 2024 at width 3 gives
// "2024".
void AppendNumber(std::string& out, int64_t value, size_t width) {
    std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

// Does no bounds check: the caller must make sure that at + count lies within the text, as Parse
// does by testing the length first.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& value) {
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

DateTime::DateTime(int64_t ticks) : ticks_(std::clamp<int64_t>(ticks, 0, kMaxTicks)) {}

bool DateTime::FromParts(int year, int month, int day, int hour, int minute, int second, DateTime& out) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return false;
    const chr::year_month_day ymd{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                  chr::day{static_cast<unsigned>(day)}};
    // Rejects days the month does not have, such as 30 February, or 29 February outside a leap
    // year. On any failure out is left untouched.
    if (!ymd.ok()) return false;
    const int64_t days = chr::sys_days{ymd}.time_since_epoch().count() + kUnixEpochDays;
    // The time of day is folded into seconds first: 01:02:03 gives (1 * 60 + 2) * 60 + 3 = 3723.
    out = DateTime(days * kTicksPerDay + ((hour * 60LL + minute) * 60 + second) * kTicksPerSecond);
    return true;
}

DateTime DateTime::Now() {
    // The offset also applies to a test time, so AdvanceClock moves a fixed clock.
    if (TestNow()) return *TestNow() + Offset();
    const auto now = chr::system_clock::now();
    const std::time_t secs = chr::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // The part of a second that time_t drops, in ticks of 100 nanoseconds.
    const auto sub =
        chr::duration_cast<chr::nanoseconds>(now - chr::system_clock::from_time_t(secs)).count() / 100;
    // tm_gmtoff is the number of seconds east of UTC, so a zone one hour ahead adds 3600 and the
    // ticks read as local time.
    const int64_t localSecs = static_cast<int64_t>(secs) + local.tm_gmtoff;
    return DateTime((localSecs + kUnixEpochDays * 86'400) * kTicksPerSecond + sub) + Offset();
}

void DateTime::SetTestNow(DateTime now) {
    TestNow() = now;
}
void DateTime::ClearTestNow() {
    TestNow().reset();
}

void DateTime::AdvanceClock(TimeSpan span) {
    // Calls add up, and a negative span moves the clock back.
    Offset().ticks += span.ticks;
}
TimeSpan DateTime::ClockOffset() {
    return Offset();
}
void DateTime::ResetClockOffset() {
    Offset() = {};
}

int DateTime::Year() const {
    return static_cast<int>(Civil(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(Civil(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(Civil(ticks_).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(TimeOfDay(ticks_) / (3600 * kTicksPerSecond));
}
int DateTime::Minute() const {
    // Minutes since midnight, less the full hours: 01:02:03 gives 62 % 60 = 2.
    return static_cast<int>(TimeOfDay(ticks_) / (60 * kTicksPerSecond) % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TimeOfDay(ticks_) / kTicksPerSecond % 60);
}

// A run of the same letter is one field and its length is the minimum width, so "M" gives 3 and
// "MM" gives 03 for March. Other characters are copied as they are, and there is no way to escape
// a field letter.
std::string DateTime::Format(std::string_view pattern) const {
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'y':
                // One or two letters give the year within its century, so 2005 becomes "05" with
                // "yy".
                AppendNumber(out, run <= 2 ? Year() % 100 : Year(), run);
                break;
            case 'M':
                AppendNumber(out, Month(), run);
                break;
            case 'd':
                AppendNumber(out, Day(), run);
                break;
            case 'H':
                AppendNumber(out, Hour(), run);
                break;
            case 'm':
                AppendNumber(out, Minute(), run);
                break;
            case 's':
                AppendNumber(out, Second(), run);
                break;
            case 'f': {
                const size_t digits = std::min<size_t>(run, 7);
                const int64_t fraction = ticks_ % kTicksPerSecond;
                // Keeps the leading digits of the fraction without rounding: 1234567 with "fff" is
                // divided by 10000 and gives 123. Runs longer than seven still give seven digits.
                AppendNumber(out, fraction / static_cast<int64_t>(std::pow(10, 7 - digits)), digits);
                break;
            }
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

bool DateTime::Parse(std::string_view text, DateTime& out) {
    // yyyy/MM/dd HH:mm:ss
    if (text.size() != 19 || text[4] != '/' || text[7] != '/' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':')
        return false;
    int y, mo, d, h, mi, s;
    if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
        !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s))
        return false;
    // The digits may still name an impossible date or time, so FromParts has the last word.
    return FromParts(y, mo, d, h, mi, s, out);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // The sum is made in long double, so a huge number of seconds ends at the range limit instead
    // of overflowing an integer. Fractions of a tick are rounded to the nearest one.
    return DateTime(
        Clamp(static_cast<long double>(ticks_) + static_cast<long double>(seconds) * kTicksPerSecond));
}

DateTime DateTime::AddDays(double days) const {
    // A day is a flat 86400 seconds, so the time of day stays the same across a daylight saving
    // change.
    return AddSeconds(days * 86'400.0);
}

DateTime DateTime::operator+(TimeSpan span) const {
    return DateTime(Clamp(static_cast<long double>(ticks_) + static_cast<long double>(span.ticks)));
}

}  // namespace hearth
