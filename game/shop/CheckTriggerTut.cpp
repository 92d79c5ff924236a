#include "game/shop/CheckTriggerTut.hpp"

#include "engine/physics/Collider.hpp"
#include "game/shop/TriggerTags.hpp"

namespace Hearthline {

CheckTriggerTut::Place CheckTriggerTut::PlaceOf(const std::string& tag) {
    if (tag == TriggerTags::OfficeDoors) return Place::OfficeDoors;
    if (tag == TriggerTags::PC) return Place::PC;
    if (tag == TriggerTags::CashCounter) return Place::CashCounter;
    if (tag == TriggerTags::Kitchen) return Place::Kitchen;
    return Place::None;
}

void CheckTriggerTut::OnTriggerEnter(hearth::Collider& other) {
    Reach(other, true);
}

void CheckTriggerTut::OnTriggerExit(hearth::Collider& other) {
    Reach(other, false);
}

void CheckTriggerTut::Reach(const hearth::Collider& other, bool entering) {
    if (TriggerTags::TagOf(other) != TriggerTags::Player) return;
    Place place = PlaceOf(sceneObject()->tag);
    if (place == Place::None || (place == Place::Kitchen && !entering)) return;
}

}  // namespace Hearthline
