/*
 * Enter and exit events both run through Reach(), whose flag doubles as the on or off state for
 * the button and outline that the touched volume's tag selects. Reach() also records whether the
 * player stands at the cash counter, and OfferCashCounterAgain() relies on that record to bring
 * the offer back without a new enter event.
 */
#include "game/shop/CharacterHandler.hpp"

#include "engine/physics/Collider.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/ui/Image.hpp"
#include "game/shop/GameManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/TriggerTags.hpp"

namespace Hearthline {
namespace {

void Show(hearth::SceneObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void Outline(hearth::Outlinable* outline, bool on) {
    if (outline) outline->SetEnabled(on);
}

}  // namespace

void CharacterHandler::OnTriggerEnter(hearth::Collider& other) {
    Reach(other, true);
}

void CharacterHandler::OnTriggerExit(hearth::Collider& other) {
    Reach(other, false);
}

void CharacterHandler::OfferCashCounterAgain() {
    GameManager* game = GameManager::Instance;
    GameUIManager* hud = GameUIManager::Instance;
    // A player who has already walked away gets no offer, since no exit event would follow to
    // remove it.
    if (!atCashCounter_ || !game || !hud || game->_isTut) return;
    Show(hud->StartChatCusBtn, true);
    Outline(game->CheckoutOutline, true);
}

void CharacterHandler::Reach(const hearth::Collider& other, bool entering) {
    const std::string& tag = other.sceneObject()->tag;
    // Recorded before the guards below, so the flag stays right during the tutorial or while a
    // manager is absent.
    if (tag == TriggerTags::CashCounter) atCashCounter_ = entering;
    GameManager* game = GameManager::Instance;
    GameUIManager* hud = GameUIManager::Instance;
    if (!game || !hud || game->_isTut) return;
    if (tag == TriggerTags::PC) {
        Show(hud->PcBtn, entering);
        Outline(game->PcOutiline, entering);
    } else if (tag == TriggerTags::OfficeDoors) {
        if (entering)
            hud->ToggleSprite();
        else if (hud->ToogleOfficeBtn)
            hud->ToogleOfficeBtn->sceneObject()->SetActive(false);
        Outline(game->SignBoardOutline, entering);
    } else if (tag == TriggerTags::CashCounter) {
        Show(hud->StartChatCusBtn, entering);
        Outline(game->CheckoutOutline, entering);
    }
}

}  // namespace Hearthline
