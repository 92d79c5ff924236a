#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Hearthline {

// Checks every authored value of the shop layout before the shop is built,
// so no value can make the build run out of memory or loop for ever:
//
// - every number is finite and within +-kMaxCoordinate (metres, degrees);
// - values with a known meaning are within their own range (floor tiles,
//   mullion spacing, camera, navigation and light values, ...);
// - lists hold at most their own count (tables, chairs, spawn points, ...);
// - nesting is at most kMaxDepth deep.
//
// A value that fails is taken out of the layout, with a warning naming the
// file, the key and the range, so the builder uses its default for it; an
// overlong list keeps its first entries. Returns the number of problems.
int CheckShopLayout(nlohmann::ordered_json& layout, const std::string& file);

inline constexpr double kMaxCoordinate = 1000.0;
inline constexpr int kMaxDepth = 16;

}  // namespace Hearthline
