#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/days/QuestManager.hpp"
#include "scenarios/economy/EconomyShop.hpp"

using namespace Hearthline;
using hearth::PlayerPrefs;

namespace {

using DayStore = EconomyShop;

}  // namespace

// Three packs for 90 coins in one purchase: the day's report counts them, and
// the packs quest (the second authored quest, 2 packs) completes once.
TEST_F(DayStore, APurchaseCountsItsPacksAndCostForTheDayAndThePacksQuest) {
    Continue({{"Equipment0", 1}, {"DayIndex", 1}});
    ASSERT_NE(QuestManager::Instance, nullptr);
    ASSERT_EQ(QuestManager::Instance->CurrentdayQuest._currentType, Quest::questType::PurchaseNewProducts);
    const int reward = QuestManager::Instance->CurrentdayQuest._questReward;
    OpenPc();
    for (int i = 0; i < 3; ++i) Tap("AddToCart0");
    Tap("BuyBtn");
    EXPECT_EQ(DayReportManager::Instance->TotalPurchasedItems, 3);
    EXPECT_EQ(DayReportManager::Instance->TotalExpencse, 90);
    EXPECT_EQ(Pref("Coins"), 1000 - 90 + reward);
    EXPECT_EQ(Pref("DayIndex"), 2);
}

// Licences are not expenses; the licence quest (the fourth authored quest) counts them.
TEST_F(DayStore, ALicenceCountsForTheLicenceQuestButNotAsAnExpense) {
    Continue({{"DayIndex", 3}});
    ASSERT_EQ(QuestManager::Instance->CurrentdayQuest._currentType, Quest::questType::NewEquipment);
    OpenPc();
    Tap("EquipmentBtn");
    Tap("BuyEquipment0");
    EXPECT_EQ(Pref("Equipment0"), 1);
    EXPECT_EQ(DayReportManager::Instance->TotalExpencse, 0);
    EXPECT_EQ(Pref("DayIndex"), 4);
}
