/*
 * Turns the player's contact with a tutorial volume into a call on TutorialManager. The tag of
 * this object, read through PlaceOf(), picks the place, while the other collider's tag only
 * decides whether it is the player. The office doors, PC and cash counter pass the entering flag
 * to OfferButton(), so one path both offers and withdraws.
 */
#include "game/shop/CheckTriggerTut.hpp"

#include "engine/physics/Collider.hpp"
#include "game/days/TutorialManager.hpp"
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
    // The kitchen call takes no flag, so without this test walking out would run OnKitchenGlow() a
    // second time. Tags that PlaceOf() does not know end here as None.
    if (place == Place::None || (place == Place::Kitchen && !entering)) return;
    TutorialManager* tut = TutorialManager::instance;
    if (!tut) return;
    using Offer = TutorialManager::Place;
    switch (place) {
        case Place::OfficeDoors:
            tut->OfferButton(Offer::OfficeDoors, entering);
            break;
        case Place::PC:
            tut->OfferButton(Offer::PC, entering);
            break;
        case Place::CashCounter:
            tut->OfferButton(Offer::CashCounter, entering);
            break;
        case Place::Kitchen:
            tut->OnKitchenGlow();
            break;
        case Place::None:
            break;
    }
}

}  // namespace Hearthline
