/*
 * Checks the two counters a sale feeds: the day's report and the quest of the day. The fixture
 * brings a stored game to the moment where a customer's order is stated and the checkout button is
 * on show. One test goes on to take a card payment, while the other stops at the stated order,
 * which shows at which of the two steps each counter moves.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/checkout/OrderManager.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/days/DayReportManager.hpp"
#include "game/days/QuestManager.hpp"
#include "game/days/questUiUpdater.hpp"
#include "game/shop/GameManager.hpp"
#include "support/RealShop.hpp"

using namespace Hearthline;
using hearth::Engine;
using hearth::PlayerPrefs;

namespace {

// A continued game selling fries, the shop open and a customer a second.
class Counters : public RealShop {
protected:
    // Returns void because a gtest ASSERT needs that. A failed ASSERT leaves only this helper, not
    // the calling test.
    void Open(int questIndex) {
        // The preferences are written before the scene loads, so the shop starts from them as a
        // continued game.
        PlayerPrefs::SetInt("TutorialPlayed", 1);
        PlayerPrefs::SetInt("firstTimeUpdate", 1);
        PlayerPrefs::SetInt("Coins", 500);
        PlayerPrefs::SetInt("Equipment0", 1);
        PlayerPrefs::SetInt("Item0", 40);
        PlayerPrefs::SetInt("ItemCrntPrice0", 12);
        // The index counts from zero: 0 picks the first authored quest and 2 the third.
        PlayerPrefs::SetInt("DayIndex", questIndex);
        ASSERT_TRUE(hearth::SceneManager::LoadScene(kShopSceneIndex));
        Engine::RunFrames(3);
        game = GameManager::Instance;
        om = OrderManager::Instance;
        ASSERT_TRUE(game && om && DayReportManager::Instance && QuestManager::Instance);
        // With equal bounds the random gap between customers becomes a fixed second.
        om->CustSpawner->minSpawnTime = om->CustSpawner->maxSpawnTime = 1.0f;
        Engine::RunSeconds(0.6);
        game->ToogleShop();
        auto* trigger = Obj("CashCounter")->GetComponent<hearth::Collider>();
        // The player is put in the middle of the counter's trigger with y at 0, and a few frames
        // run before the chat button is tapped.
        glm::vec3 at = trigger->worldShape().center;
        game->crntPlayer->transform()->SetPosition({at.x, 0.0f, at.z});
        Engine::RunFrames(4);
        Tap("StartChatCusBtn");
        ASSERT_TRUE(RunUntil([&] { return om->OrderUpdated && Shown("CheckOutBtn"); }));
    }
    void Pay() {
        Tap("CheckOutBtn");
        ASSERT_TRUE(RunUntil([&] { return Shown("TakeCCBtn"); }, 1.2));
        Tap("TakeCCBtn");
        ASSERT_TRUE(RunUntil([&] { return Shown("Keypad"); }, 1.2));
        // The total is typed digit by digit as a player would: 36 taps Key3, then Key6.
        for (char digit : std::to_string(om->GrandTotalPrice)) Tap(std::string("Key") + digit);
        Tap("KeypadOkBtn");
        Engine::RunSeconds(1.1);
    }

    GameManager* game = nullptr;
    OrderManager* om = nullptr;
};

}  // namespace

// The first authored quest counts paying customers.
TEST_F(Counters, APaymentCountsForTheDayAndTheCheckoutQuest) {
    Open(0);
    ASSERT_EQ(QuestManager::Instance->CurrentdayQuest._currentType, Quest::questType::PerformCheckOuts);
    // Read before paying, so the comparison does not depend on what the payment leaves in the
    // order.
    const int total = om->GrandTotalPrice;
    Pay();
    EXPECT_EQ(DayReportManager::Instance->TotalSoldItems, 1);
    EXPECT_EQ(DayReportManager::Instance->TotalProfit, total);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPerformedCheckOuts", 0), 1);
    EXPECT_EQ(QuestManager::Instance->questUiScript->numofcars->text, "(1/3)");
}

// The third authored quest counts units sold, as soon as the order is stated.
TEST_F(Counters, EveryUnitOfAStatedOrderCountsForTheSalesQuest) {
    Open(2);
    ASSERT_EQ(QuestManager::Instance->CurrentdayQuest._currentType, Quest::questType::Saleproducts);
    const int units = std::accumulate(om->quantityTodeduct.begin(), om->quantityTodeduct.end(), 0);
    // Without this guard an empty order would pass the next check as 0 equals 0.
    ASSERT_GT(units, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalSoldproducts", 0), units);
    EXPECT_EQ(PlayerPrefs::GetInt("TotalPerformedCheckOuts", 0), 0);
}
