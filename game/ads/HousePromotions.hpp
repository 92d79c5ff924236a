#pragma once
#include <vector>

#include "engine/ads/RewardedBreak.hpp"

namespace Hearthline {

// The studio's other games as the rewarded break plays them: the house ads
// of content/house_ads.json with the front end's banners, each gently
// pulsing while it plays.
std::vector<hearth::ads::Creative> HousePromotions();

}  // namespace Hearthline
