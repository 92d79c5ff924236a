/*
 * Pins down DateTime as a count of 100-nanosecond ticks from the start of year 1, with conversion
 * to and from calendar parts and text, arithmetic in seconds and days, and a clock that tests can
 * fix. The At helper builds the dates to compare with and makes the test fail if the parts are
 * refused.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "engine/platform/DateTime.hpp"

using hearth::DateTime;

namespace {

DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    DateTime t;
    EXPECT_TRUE(DateTime::FromParts(y, mo, d, h, mi, s, t)) << y << "-" << mo << "-" << d;
    return t;
}

}  // namespace

TEST(DateTimeTicks, CountHundredNanosecondsSinceYearOne) {
    struct Case {
        DateTime at;
        int64_t ticks;
    };
    // A day is 864,000,000,000 ticks, so 1 March of year 1, 59 days in, gives 50,976,000,000,000.
    // Each case is checked in both directions.
    for (const Case& c : {
             Case{At(1, 1, 1), 0},
             Case{At(1, 3, 1), 50'976'000'000'000},
             Case{At(1970, 1, 1), 621'355'968'000'000'000},
             Case{At(2000, 1, 1), 630'822'816'000'000'000},
             Case{At(2024, 2, 29, 12, 34, 56), 638'448'068'960'000'000},
             Case{At(9999, 12, 31, 23, 59, 59), 3'155'378'975'990'000'000},
         }) {
        EXPECT_EQ(c.at.Ticks(), c.ticks) << c.at.Format("yyyy/MM/dd HH:mm:ss");
        EXPECT_EQ(DateTime(c.ticks), c.at);
    }
    const DateTime t = At(2024, 2, 29, 12, 34, 56);
    EXPECT_EQ(std::vector<int>({t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second()}),
              std::vector<int>({2024, 2, 29, 12, 34, 56}));
}

TEST(DateTimeText, FormatsAndParsesTheStoredPattern) {
    // The quarter second shows up only where the pattern asks for fractions, and it does not round
    // the seconds up.
    const DateTime t = At(2024, 3, 5, 7, 8, 9).AddSeconds(0.25);
    EXPECT_EQ(t.Format("yyyy/MM/dd HH:mm:ss"), "2024/03/05 07:08:09");
    EXPECT_EQ(t.Format("yyyyMMdd-HHmmss.fff"), "20240305-070809.250");
    // Single letters drop the leading zeros, and yy keeps the last two digits of the year.
    EXPECT_EQ(t.Format("d/M/yy H:m:s"), "5/3/24 7:8:9");
    EXPECT_EQ(At(33, 1, 1).Format("yyyy"), "0033");

    for (const DateTime& d : {At(1, 1, 1), At(2024, 2, 29, 23, 59, 59), At(9999, 12, 31, 23, 59, 59)}) {
        DateTime back;
        ASSERT_TRUE(DateTime::Parse(d.Format("yyyy/MM/dd HH:mm:ss"), back));
        EXPECT_EQ(back, d);
    }
}

TEST(DateTimeText, RejectsAnythingButTheExactPattern) {
    // A refused text must leave the output alone, so it starts from a date that a failed parse
    // could hardly produce by chance.
    const DateTime sentinel = At(2020, 1, 1);
    for (const char* bad : {
             "",
             "2024/3/05 07:08:09",
             "2024-03-05 07:08:09",
             "2024/03/05T07:08:09",
             " 2024/03/05 07:08:09",
             "2024/03/05 07:08:09 ",
             "2024/03/05 07:08",
             "2023/02/29 10:00:00",
             "2024/04/31 10:00:00",
             "2024/13/01 10:00:00",
             "2024/00/10 10:00:00",
             "2024/01/01 24:00:00",
             "2024/01/01 10:60:00",
             "2024/01/01 10:00:60",
             "0000/01/01 00:00:00",
             "+024/01/01 10:00:00",
             "2024/01/01 10:00:0x",
         }) {
        DateTime out = sentinel;
        EXPECT_FALSE(DateTime::Parse(bad, out)) << '"' << bad << '"';
        EXPECT_EQ(out, sentinel) << bad;
    }
}

// 2024 is a leap year, so a day after 28 February is the 29th. Differences keep their sign.
TEST(DateTimeArithmetic, WorksInSecondsAndDaysAndClampsAtTheCalendarEnds) {
    const DateTime base = At(2024, 2, 28, 23, 0, 0);
    EXPECT_EQ(base.AddDays(1), At(2024, 2, 29, 23, 0, 0));
    EXPECT_EQ(base.AddSeconds(3600), At(2024, 2, 29, 0, 0, 0));
    EXPECT_EQ(base.AddDays(-1.5), At(2024, 2, 27, 11, 0, 0));
    EXPECT_DOUBLE_EQ((base.AddDays(2) - base).TotalHours(), 48.0);
    EXPECT_DOUBLE_EQ((base - base.AddSeconds(90)).TotalSeconds(), -90.0);  // a clock set back
    // A tenth of a second is a million ticks, so the fraction must not be lost in the conversion.
    EXPECT_EQ(base.AddSeconds(0.1).Ticks() - base.Ticks(), 1'000'000);

    // Results outside the calendar stop at its first or last tick and do not wrap around.
    EXPECT_EQ(At(1, 1, 1).AddDays(-1).Ticks(), 0);
    EXPECT_EQ(At(9999, 12, 31).AddDays(5).Ticks(), DateTime::kMaxTicks);
    EXPECT_EQ(DateTime(-5).Ticks(), 0);
}

TEST(DateTimeNow, IsLocalTimeUnlessATestClockIsSet) {
    const DateTime fixed = At(2030, 6, 1, 8, 0, 0);
    DateTime::SetTestNow(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
    DateTime::ClearTestNow();

    const std::time_t secs = std::time(nullptr);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_year counts from 1900 and tm_mon from 0. In a leap second tm_sec can be 60, hence the
    // limit of 59.
    const DateTime expected = At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, std::min(local.tm_sec, 59));
    // The two clocks are read one after the other and the first has whole seconds only, so an
    // exact match cannot be expected.
    EXPECT_LT(std::abs((DateTime::Now() - expected).TotalSeconds()), 2.0);
}
