#pragma once
#include <string>

namespace hearth {
class Collider;
}

// The tags the shop's trigger volumes and movers carry, matched exactly.
namespace Hearthline::TriggerTags {

inline constexpr const char* Player = "Player";
inline constexpr const char* Customer = "Customer";
inline constexpr const char* PC = "PC";
inline constexpr const char* OfficeDoors = "OfficeDoors";
inline constexpr const char* CashCounter = "CashCounter";
inline constexpr const char* Kitchen = "Kitchen";

// The tag that counts for a trigger event: the collider's own object's, or
// the mover's when the collider sits on an untagged child of it.
const std::string& TagOf(const hearth::Collider& other);

}  // namespace Hearthline::TriggerTags
