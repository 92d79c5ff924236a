#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace Hearthline {

// A wheel prize as authored; `art` names its picture (FrontendArt).
struct PrizeRecord {
    std::string name;
    int value = 0;
    bool addValue = true;
    std::string prefsValue = "Coins";
    int priority = 100;
    std::string art;
};

// A house ad as authored; `art` names its banner (FrontendArt).
struct HouseAdRecord {
    std::string name;
    std::string link;
    glm::vec4 color{1.0f};
    std::string art;
};

// The front end's authored data: content/frontend.json (waits),
// daily_rewards.json, prizes.json and house_ads.json. A missing or broken
// file is logged and its built-in values are used, so the menu always opens.
struct FrontendContent {
    float splashWait = 0.2f;
    float loadingWait = 5.0f;
    float hoursBetweenFreeSpins = 4.0f;
    float adWait = 2.0f;
    float adTransition = 1.0f;
    std::vector<int> dailyCoins{100, 200, 300, 500, 750, 1000, 2500};
    std::vector<PrizeRecord> prizes;
    std::vector<HouseAdRecord> houseAds;
};

FrontendContent LoadFrontendContent();

}  // namespace Hearthline
