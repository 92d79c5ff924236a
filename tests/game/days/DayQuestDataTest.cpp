/*
 * Checks the quest list from two sides: the built-in chain must satisfy rules of length, variety
 * and growing reward, and a JSON file written to the temp folder must load with its unusable
 * records left out.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Log.hpp"
#include "game/days/DayQuestData.hpp"

using namespace Hearthline;

// The authored chain paces a first week: long enough, every kind, rewards that grow.
TEST(DayQuestData, TheAuthoredChainHasEveryKindAndRisingRewards) {
    const auto& quests = DayQuestData::Authored().Days;
    ASSERT_GE(quests.size(), 12u);
    std::set<int> kinds;
    for (const Quest& q : quests) {
        kinds.insert(static_cast<int>(q._currentType));
        EXPECT_FALSE(q.questTxt.empty());
        EXPECT_GE(q.amount, 1);
    }
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_LT(quests.front()._questReward, quests.back()._questReward);
}

TEST(DayQuestData, BadRecordsAreSkippedAndAMissingFileGivesNoQuests) {
    const std::string path = (std::filesystem::temp_directory_path() / "quests-test.json").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(path) << R"({"quests": [
        {"questTxt": "ok", "type": 2, "amount": 4},
        {"questTxt": "bad kind", "type": 7, "amount": 4},
        {"questTxt": "no target", "type": 1, "amount": 0},
        "not a record"]})";
    hearth::Log::ClearCapture();
    DayQuestData data = DayQuestData::Load(path);
    ASSERT_EQ(data.Days.size(), 1u);
    // The record names no reward, so the 500 is supplied by the loader.
    EXPECT_EQ(data.Days[0]._questReward, 500);
    EXPECT_EQ(data.Days[0]._currentType, Quest::questType::PurchaseNewProducts);
    // One log line per rejected record: type 7, amount 0 and the bare string.
    EXPECT_EQ(hearth::Log::Count("skipped"), 3);
    std::remove(path.c_str());
    EXPECT_TRUE(DayQuestData::Load(path).Days.empty());
}
