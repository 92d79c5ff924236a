#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace hearth {

// A span between two DateTimes, in 100-ns ticks.
struct TimeSpan {
    int64_t ticks = 0;

    static TimeSpan FromHours(double hours) { return TimeSpan{static_cast<int64_t>(hours * 36e9)}; }

    double TotalSeconds() const { return static_cast<double>(ticks) / 1e7; }
    double TotalMinutes() const { return TotalSeconds() / 60.0; }
    double TotalHours() const { return TotalSeconds() / 3600.0; }
    double TotalDays() const { return TotalSeconds() / 86400.0; }
    auto operator<=>(const TimeSpan&) const = default;
};

// A wall-clock date and time without a zone (local time when it comes from
// Now), counted in 100-ns ticks since 0001-01-01 00:00:00 on the proleptic
// Gregorian calendar. Valid from year 1 to year 9999; arithmetic clamps there.
class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    static constexpr int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;  // 9999-12-31 23:59:59.9999999

    DateTime() = default;
    explicit DateTime(int64_t ticks);
    // False (out unchanged) when the fields do not name a real date and time.
    static bool FromParts(int year, int month, int day, int hour, int minute, int second, DateTime& out);

    // Local time now, or the test clock while one is set, moved by the
    // clock offset either way.
    static DateTime Now();
    static void SetTestNow(DateTime now);
    static void ClearTestNow();
    // Moves the game's wall clock by a span (scripts and tests play a day
    // later without waiting for it); a negative span sets it back.
    static void AdvanceClock(TimeSpan span);
    static TimeSpan ClockOffset();
    static void ResetClockOffset();

    int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;

    // Pattern letters: yyyy yy MM M dd d HH H mm m ss s f..fffffff; any other
    // character is copied as is.
    std::string Format(std::string_view pattern) const;
    // Exactly "yyyy/MM/dd HH:mm:ss"; false (out unchanged) on anything else.
    static bool Parse(std::string_view text, DateTime& out);

    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    DateTime operator+(TimeSpan span) const;
    TimeSpan operator-(DateTime earlier) const { return TimeSpan{ticks_ - earlier.ticks_}; }
    auto operator<=>(const DateTime&) const = default;

private:
    int64_t ticks_ = 0;
};

}  // namespace hearth
