/*
 * Checks the seven-day reward calendar: when a day can be claimed, what its cells and countdown
 * show, and how a claim is stored. The fixture builds a switched-off panel with seven cells, and
 * Claimed writes an earlier claim into the preferences relative to the pinned clock. Tests then
 * either ask the manager for the rule directly or call Open and read the panel. Stored values must
 * be in place before either step, since both work from the preferences. The last test uses a real
 * database file and reads it through a second connection.
 */
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FrontendFixture.hpp"
#include "engine/ui/Text.hpp"
#include "game/frontend/DailyReward.hpp"
#include "game/frontend/DailyRewardManager.hpp"
#include "game/frontend/RewardBox.hpp"

using namespace Hearthline;
using hearth::PlayerPrefs;

namespace {

class Calendar : public FrontendTest {
protected:
    void SetUp() override {
        FrontendTest::SetUp();
        manager = Make<DailyRewardManager>("DailyRewardPanel", nullptr, false);
        for (int i = 0; i < 7; ++i) {
            auto* cell = Make<DailyReward>("DailyReward" + std::to_string(i), manager->transform(), false);
            cell->id = i;
            // The amounts differ by day, 100 for id 0 up to 700 for id 6, so a credited sum tells
            // which cell paid.
            cell->rewardCount = 100 * (i + 1);
            // Going through the addresses of the three pointer fields gives each cell its own
            // marker objects before the cell is switched on.
            for (auto** marker : {&cell->xlock, &cell->hint, &cell->tickmark})
                *marker = Obj("marker", cell->transform());
            cell->sceneObject()->SetActive(true);
            manager->_dailyRewards.push_back(cell);
        }
        manager->ClaimBtn = Obj("ClaimBtn", manager->transform());
        manager->reaminigTime = Obj("reaminigTime", manager->transform());
        manager->TimeRemainingText =
            Obj("TimeRemainingText", manager->transform())->AddComponent<hearth::ui::Text>();
        manager->_Rewardbox = Make<RewardBox>("RewardBox", nullptr, false);
    }
    void Open() {
        manager->sceneObject()->SetActive(true);
        hearth::Engine::RunFrames(1);
    }
    // day is the zero-based cell id, so 3 means that day 4 was claimed. Negative hours put the
    // claim ahead of the pinned clock.
    void Claimed(int day, double hoursAgo) {
        PlayerPrefs::SetInt("lastReward", day);
        PlayerPrefs::SetString("lastRewardTime",
                               start_.AddSeconds(-hoursAgo * 3600).Format("yyyy/MM/dd HH:mm:ss"));
    }
    // The first active marker wins, in the order tick, hint, lock; "?" means that none of the
    // three is on.
    std::string Look(int id) const {
        const DailyReward* c = manager->_dailyRewards[size_t(id)];
        if (c->tickmark->activeSelf()) return "claimed";
        if (c->hint->activeSelf()) return "available";
        return c->xlock->activeSelf() ? "locked" : "?";
    }

    DailyRewardManager* manager = nullptr;
};

struct RuleCase {
    const char* what;
    int lastReward;   // -2: nothing stored
    double hoursAgo;  // negative: the claim lies in the future
    bool claimable;
    int availableReward;
    int storedLastReward;
};

TEST_F(Calendar, TheTimeRuleWalksResetsAndWaits) {
    // Below a day the claim waits (23 h), after a day the next one opens (25 h and 30 h), and at
    // 50 h the row starts over with -1 stored. After day 7 the next reward is also 0, but the
    // stored 6 stays as it is.
    const RuleCase cases[] = {
        {"first launch", -2, 0, true, 0, -1},           {"23 hours after day 1", 0, 23, false, 1, 0},
        {"30 hours after day 4", 3, 30, true, 4, 3},    {"50 hours: a day was missed", 2, 50, true, 0, -1},
        {"the day after day 7", 6, 25, true, 0, 6},     {"clock set back 10 hours", 2, -10, false, 3, 2},
        {"clock set back 3 days", 2, -72, false, 3, 2},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rule can rewrite the stored claim, so each case starts from empty preferences.
        PlayerPrefs::DeleteAll();
        if (c.lastReward > -2) Claimed(c.lastReward, c.hoursAgo);
        EXPECT_EQ(manager->isRewardAvailable(), c.claimable);
        EXPECT_EQ(manager->availableReward, c.availableReward);
        EXPECT_EQ(PlayerPrefs::GetInt("lastReward", -1), c.storedLastReward);
    }
}

TEST_F(Calendar, AClockSetBackNeverLocksOutForMoreThanADay) {
    Claimed(2, -72);
    Open();
    EXPECT_TRUE(hearth::Log::Contains("the clock was set back"));
    // The future claim time is replaced by the current time, which is why the countdown starts at
    // 24 hours and not at the four days that 72 hours ahead would give.
    EXPECT_EQ(PlayerPrefs::GetString("lastRewardTime", ""), start_.Format("yyyy/MM/dd HH:mm:ss"));
    EXPECT_EQ(manager->TimeRemainingText->text, "24 H 00 m 00 s ");
    // 24.01 hours is 36 seconds past the full day. The claim on cell 2 still counts, so cell 3
    // comes next.
    SetNow(24.01);
    hearth::Engine::RunFrames(2);
    EXPECT_TRUE(manager->ClaimBtn->activeSelf());
    EXPECT_EQ(manager->availableReward, 3);
}

TEST_F(Calendar, CellsShowClaimedAvailableAndLocked) {
    Claimed(1, 23);
    Open();
    EXPECT_FALSE(manager->ClaimBtn->activeSelf());
    EXPECT_TRUE(manager->reaminigTime->activeSelf());
    // A claim 23 hours old leaves one hour of the day to wait. Cell 2 already carries the hint
    // although the claim button is still hidden.
    EXPECT_EQ(manager->TimeRemainingText->text, "01 H 00 m 00 s ");
    EXPECT_EQ(Look(0), "claimed");
    EXPECT_EQ(Look(1), "claimed");
    EXPECT_EQ(Look(2), "available");
    EXPECT_EQ(Look(6), "locked");
    // The day passes while the panel is open.
    SetNow(1.0 + 1e-3);
    hearth::Engine::RunFrames(3);
    EXPECT_TRUE(manager->ClaimBtn->activeSelf());
}

TEST_F(Calendar, UnreadableSavesCountAsNoClaimAndAreRewritten) {
    struct Bad {
        const char* time;
        int lastReward;
    };
    // The first two times cannot be read as dates. The last two are valid and only an hour old, so
    // there it is the day, 9 or -5, outside 0 to 6, that makes the save unusable.
    for (Bad b : {Bad{"2026/13/40 99:00:00", 3}, Bad{"yesterday", 3}, Bad{"2026/03/10 08:00:00", 9},
                  Bad{"2026/03/10 08:00:00", -5}}) {
        SCOPED_TRACE(b.time);
        // Without this, the message logged for an earlier case would satisfy the check for a later
        // one.
        hearth::Log::ClearCapture();
        PlayerPrefs::SetInt("lastReward", b.lastReward);
        PlayerPrefs::SetString("lastRewardTime", b.time);
        EXPECT_TRUE(manager->isRewardAvailable());
        EXPECT_EQ(manager->availableReward, 0);
        EXPECT_FALSE(PlayerPrefs::HasKey("lastRewardTime"));
        // The fallback of 0 differs from the expected -1, so this passes only if -1 was really
        // written.
        EXPECT_EQ(PlayerPrefs::GetInt("lastReward", 0), -1);
        EXPECT_TRUE(hearth::Log::Contains("counted as no claim"));
    }
}

// Reads the value through a separate read-only connection, so it sees what has been committed to
// the file and not what PlayerPrefs holds in memory. A failed open, a failed query or a missing
// key all return -999.
int StoredInt(const std::string& db, const std::string& key) {
    sqlite3* h = nullptr;
    int value = -999;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    // SQLite can hand out a handle even when opening fails, so the close stands outside the
    // success branch.
    sqlite3_close(h);
    return value;
}

TEST_F(Calendar, OneTapCreditsTheCoinsOnceInTheSameSaveAsTheClaim) {
    // The process id keeps test runs at the same time from sharing a directory.
    const auto dir = std::filesystem::temp_directory_path() / ("calendar-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string db = (dir / "prefs.sqlite3").string();
    ASSERT_TRUE(PlayerPrefs::Open(db));
    PlayerPrefs::SetInt("Coins", 40);
    Claimed(3, 30);
    Open();
    // The last claim was cell 3, so cell 4 pays 100 * (4 + 1) = 500. No frame runs between the
    // claim and the reads below, so both values must already be saved when Claim returns.
    manager->Claim();
    // On disk at once, before the box has counted anything.
    EXPECT_EQ(StoredInt(db, "Coins"), 40 + 500);
    EXPECT_EQ(StoredInt(db, "lastReward"), 4);
    EXPECT_FALSE(manager->ClaimBtn->activeSelf()) << "a second tap must find no button";
    hearth::Engine::RunSeconds(4);
    EXPECT_EQ(Coins(), 540) << "the box shows the reward without paying it again";
    EXPECT_EQ(PlayerPrefs::GetString("lastRewardTime", ""), start_.Format("yyyy/MM/dd HH:mm:ss"));
    // The database is closed before its directory is removed.
    PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
