#pragma once
#include <string>

namespace Hearthline {

// One authored quest: a task text, a target count of one kind of event and a
// coin reward.
struct Quest {
    // What a quest counts; the values are stored and authored as numbers.
    enum class questType {
        NewEquipment = 0,         // one licence bought
        Saleproducts = 1,         // one unit ordered at the counter
        PurchaseNewProducts = 2,  // one pack of stock bought
        PerformCheckOuts = 3,     // one customer paid
    };
    static constexpr int kKinds = 4;

    std::string questTxt;
    int amount = 1;
    questType _currentType = questType::PerformCheckOuts;
    int _questReward = 500;
};

}  // namespace Hearthline
