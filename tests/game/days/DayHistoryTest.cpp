/*
 * Tests the record of past days, which keeps the last seven in memory and in a file. Each test
 * gets its own temporary directory, and closing and reopening the file stands in for a restart of
 * the game. That shows whether a change reached the disk or just the list in memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.hpp"
#include "game/days/DayHistory.hpp"

using namespace Hearthline;
namespace fs = std::filesystem;

namespace {

class History : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters in place, so the string must be
        // modifiable; on failure dir stays empty and the assertion stops the test.
        std::string pattern = (fs::temp_directory_path() / "days-history-XXXXXX").string();
        dir = ::mkdtemp(pattern.data()) ? pattern : std::string();
        ASSERT_FALSE(dir.empty());
        path = dir + "/" + DayHistory::kFileName;
        hearth::Log::ClearCapture();
    }
    void TearDown() override {
        // The history is static, so it is closed before its directory is removed and before the
        // next test.
        DayHistory::Close();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    static std::vector<int> DayNumbers() {
        std::vector<int> out;
        for (const DayRecord& d : DayHistory::Days()) out.push_back(d.day);
        return out;
    }
    std::string dir, path;
};

}  // namespace

TEST_F(History, KeepsTheLastSevenDaysAcrossARestart) {
    ASSERT_TRUE(DayHistory::Open(path));
    // Nine days are recorded, so days 1 and 2 fall out and 3 to 9 remain.
    for (int day = 1; day <= 9; ++day) DayHistory::Record({day, (day - 1) % 7, day * 100, day * 10});
    DayHistory::Record({9, 1, 950, 95});  // the same day again replaces it
    DayHistory::Close();
    EXPECT_TRUE(DayHistory::Days().empty());

    ASSERT_TRUE(DayHistory::Open(path));
    EXPECT_EQ(DayNumbers(), (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(DayHistory::Days().back().takings, 950);
    EXPECT_EQ(DayHistory::Days().back().expenses, 95);
    // The oldest day left is day 3, whose weekday is (3 - 1) % 7 = 2.
    EXPECT_EQ(DayHistory::Days().front().weekDay, 2);
}

TEST_F(History, ClearEmptiesTheTableForGood) {
    ASSERT_TRUE(DayHistory::Open(path));
    DayHistory::Record({1, 0, 120, 40});
    DayHistory::Clear();
    EXPECT_TRUE(DayHistory::Days().empty());
    DayHistory::Close();
    // Reopening proves that the rows were deleted from the file too.
    ASSERT_TRUE(DayHistory::Open(path));
    EXPECT_TRUE(DayHistory::Days().empty());
}

// A day count that went back (a new game without a wipe of this file) drops
// the days of the old timeline after it.
TEST_F(History, AnEarlierDayReplacesTheDaysAfterIt) {
    ASSERT_TRUE(DayHistory::Open(path));
    for (int day = 4; day <= 6; ++day) DayHistory::Record({day, 0, 10, 1});
    // Day 2 comes before 4, 5 and 6, so all three are dropped, also after a reopen.
    DayHistory::Record({2, 1, 50, 5});
    EXPECT_EQ(DayNumbers(), (std::vector<int>{2}));
    DayHistory::Close();
    ASSERT_TRUE(DayHistory::Open(path));
    EXPECT_EQ(DayNumbers(), (std::vector<int>{2}));
}

TEST_F(History, ACorruptFileIsMovedAsideAndANewOneStarted) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // reads it.
    std::ofstream(path) << "this is not a database, just some text that fills a page or so. "
                        << std::string(4096, 'x');
    ASSERT_TRUE(DayHistory::Open(path));
    EXPECT_TRUE(hearth::Log::Contains("could not be read"));
    DayHistory::Record({1, 0, 30, 3});
    DayHistory::Close();
    ASSERT_TRUE(DayHistory::Open(path));
    EXPECT_EQ(DayNumbers(), (std::vector<int>{1}));
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++aside;
    EXPECT_GE(aside, 1);
}

TEST_F(History, WithoutAFileTheWeekLastsTheRun) {
    // No file was opened, so the day is held in memory alone.
    DayHistory::Record({1, 0, 30, 3});
    EXPECT_EQ(DayNumbers(), (std::vector<int>{1}));
}
