#pragma once
#include <vector>

#include "engine/ads/RewardedBreak.hpp"

namespace Hearthline {

// The studio's other games as the rewarded break plays them: a title, a
// line and a small animated picture each, drawn by code.
std::vector<hearth::ads::Creative> HousePromotions();

}  // namespace Hearthline
