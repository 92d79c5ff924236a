#pragma once
#include <string>

// Every key the game keeps in the preference store. "+ n" keys are the prefix
// directly followed by the decimal digits of n. Keys not listed here are not
// in the store, except the running totals named by the spin-wheel prizes'
// prefsValue fields (int, default 0), which are authored data.
namespace Hearthline::PrefKeys {

// int, default: the coin store's _CoinDefaultValue (0 in the coin counter).
// The coin balance.
inline constexpr const char* Coins = "Coins";
// int, only its presence is tested. Marker (value 1) that the first-run coin
// seed has been done.
inline constexpr const char* FirstTimeUpdate = "firstTimeUpdate";
// int, default 0. 1 once the first-day tutorial is complete; 0 means a new
// game is pending.
inline constexpr const char* TutorialPlayed = "TutorialPlayed";

// int, default 0. Units of product type n in stock.
inline constexpr const char* ItemPrefix = "Item";
// int, default 0 at the checkout; the price editor tests presence and falls
// back to the market price. Selling price of one unit of product type n.
inline constexpr const char* ItemCrntPricePrefix = "ItemCrntPrice";
// int, default 0. 1 when the licence for kitchen machine n (0 to 5) is bought.
inline constexpr const char* EquipmentPrefix = "Equipment";

// string, absent until the first purchase of a game (a new game deletes it). The stock delivery
// queue exactly as DeliveryData.json holds it, written in the same frame as
// the coins paid for a pack or the stock a pack brought, so the store's save
// keeps the three together; at a restart it wins over a file that differs.
inline constexpr const char* DeliveryJournal = "DeliveryJournal";

// int, default 0. Weekday index 0-6 (Monday first); 7 or more is reset to 0.
inline constexpr const char* DayCounter = "DayCounter";
// int, default 1. Number of the current day, counting from 1.
inline constexpr const char* TotalDays = "TotalDays";
inline constexpr int TotalDaysDefault = 1;
// int, default 0. Index of the current quest in the quest chain; one past
// the end is repaired to 0 when the chain loads.
inline constexpr const char* DayIndex = "DayIndex";

// int, default 0 each. Progress of the current quest, one key per quest kind.
inline constexpr const char* TotalunlockedEquips = "TotalunlockedEquips";
inline constexpr const char* TotalSoldproducts = "TotalSoldproducts";
inline constexpr const char* TotalPurchasedproducts = "TotalPurchasedproducts";
inline constexpr const char* TotalPerformedCheckOuts = "TotalPerformedCheckOuts";

// int, default 0. Index 0-6 of the last claimed daily reward; -1 when none
// has been claimed or the series was broken.
inline constexpr const char* LastReward = "lastReward";
inline constexpr int LastRewardNone = -1;
// string, presence tested first. Local time of the last daily claim,
// "yyyy/MM/dd HH:mm:ss".
inline constexpr const char* LastRewardTime = "lastRewardTime";

// int, default 0. 1 while a free spin is available.
inline constexpr const char* HasFreeSpin = "hasFreeSpin";
// string, default the current time. Local time of the last free spin as a
// decimal count of 100-nanosecond ticks since 1 January of year 1.
inline constexpr const char* LastFreeSpinUsed = "lastFreeSpinUsed";

// int, default 0. Experience points.
inline constexpr const char* Xp = "Xp";
// int, default 0, never written. Start figure of the reward box's coin
// count-up; note the lower case, it is not the balance.
inline constexpr const char* RewardBoxCoins = "coins";
// int, default 0, never written. Start figure of the reward box's gem count-up.
inline constexpr const char* Crystals = "Crystals";

// What the shop scene leaves in the store after a new-game wipe.
inline constexpr int NewGameCoins = 1000;

inline std::string ItemKey(int type) {
    return ItemPrefix + std::to_string(type);
}
inline std::string ItemCrntPriceKey(int type) {
    return ItemCrntPricePrefix + std::to_string(type);
}
inline std::string EquipmentKey(int number) {
    return EquipmentPrefix + std::to_string(number);
}

}  // namespace Hearthline::PrefKeys
