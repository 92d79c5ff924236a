/*
 * Holds the shop's state and switches the scene between open and closed, walking and PC view,
 * tutorial and normal play. Start() chooses a new or continued game from a stored pref, then puts
 * the shop in its closed state and places the player. After that ToogleShop() flips isShopOpen
 * together with the doors, sign and status text, and brings in customers on opening. Player
 * control is the enabled flag of crntPlayer, which the PC view and the repositioning methods
 * switch.
 */
#include "game/shop/GameManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/automation/StateRegistry.hpp"
#include "engine/nav/CharacterController.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "engine/render/Outlinable.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/InternetChecker.hpp"
#include "game/customers/CustomerSpawner.hpp"
#include "game/days/DayHistory.hpp"
#include "game/days/DayNightCycle.hpp"
#include "game/days/TutorialManager.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/economy/CurrencyUi.hpp"
#include "game/economy/DeliveryManager.hpp"
#include "game/shop/GameUIManager.hpp"
#include "game/shop/OpenDoor.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/ProductCatalog.hpp"
#include "game/shop/SoundsManager.hpp"
#include "game/shop/ToogleSignBoard.hpp"

namespace Hearthline {
namespace {

using hearth::PlayerPrefs;

void Show(hearth::SceneObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

void Outline(hearth::Outlinable* outline, bool on) {
    if (outline) outline->SetEnabled(on);
}

}  // namespace

std::string GameManager::RedString(const std::string& valueNext) {
    return "<color=#ff0000ff><b>" + valueNext + "</b></color>";
}

std::string GameManager::GreenString(const std::string& valueNext) {
    return "<color=#00ff00ff><b>" + valueNext + "</b></color>";
}

std::string GameManager::StatusLine(bool open) {
    return "Shop Status : " + (open ? GreenString("Open") : RedString("Closed"));
}

void GameManager::Awake() {
    Publish();
    state_.Set([this](nlohmann::ordered_json& state) {
        state["GameManager.isShopOpen"] = isShopOpen;
        state["GameManager._isTut"] = _isTut;
        // In these entries a missing object reads as false, the same as one that is switched off.
        state["GameManager.PcView"] = PcCamera && PcCamera->sceneObject()->activeSelf();
        state["GameManager.PlayerControl"] = crntPlayer && crntPlayer->enabled();
        state["GameManager.PcOutiline"] = PcOutiline && PcOutiline->enabled();
        state["GameManager.SignBoardOutline"] = SignBoardOutline && SignBoardOutline->enabled();
        state["GameManager.CheckoutOutline"] = CheckoutOutline && CheckoutOutline->enabled();
    });
}

void GameManager::OnDestroy() {
    Unpublish();
}

void GameManager::Start() {
    // A pref that was never written reads as 0, so a first run starts a new game. So does a run
    // after a tutorial that was left before the pref was set.
    if (PlayerPrefs::GetInt(PrefKeys::TutorialPlayed, 0) != 0)
        ContinueGame();
    else
        StartNewGame();
    // Has to follow the branch above, because StartNewGame() is what sets _isTut.
    Show(questManager, !_isTut);
    TurnOnUnlockedEquipments();
    // ToogleShop() would flip whatever state it found and play a click; setting each piece here
    // ends in a closed shop whatever isShopOpen was before.
    if (_OfficeDoors) _OfficeDoors->CloseDoors();
    isShopOpen = false;
    SetStatus(false);
    if (SignBoard) SignBoard->ToggleBoard(false);
    ResetPlayerPos();
}

void GameManager::ContinueGame() {
    Show(TutUi, false);
    if (tutorialManager) tutorialManager->sceneObject()->SetActive(false);
}

void GameManager::StartNewGame() {
    // Wipes every pref, so the values a new game needs must be written after this line. The
    // equipment keys go as well, and TurnOnUnlockedEquipments(), which Start() calls later, then
    // hides the kitchen pieces.
    PlayerPrefs::DeleteAll();
    DayHistory::Clear();
    // Keeps the coin store's first-run seed from zeroing the new balance the
    // next time a store is created.
    PlayerPrefs::SetInt(PrefKeys::FirstTimeUpdate, 1);
    PlayerPrefs::SetInt(PrefKeys::Coins, PrefKeys::NewGameCoins);
    if (currencyUi && CurrencyManager::instance)
        currencyUi->UpdateCoinsUi(CurrencyManager::instance->_coinsPref);
    _isTut = true;
    Show(TutUi, true);
    if (tutorialManager) tutorialManager->sceneObject()->SetActive(true);
    if (DeliveryManager::Instance) DeliveryManager::Instance->ResetJsonDeliveryDat();
}

void GameManager::SetStatus(bool open) {
    GameUIManager* hud = GameUIManager::Instance;
    if (hud && hud->OfficeStatus) hud->OfficeStatus->text = StatusLine(open);
}

void GameManager::TurnOnUnlockedEquipments() {
    // A piece's position in KitchenEquips is its unlock key: entry 2 is shown when EquipmentKey(2)
    // holds 1. Reordering the list would tie saved unlocks to other pieces.
    for (size_t i = 0; i < KitchenEquips.size(); ++i)
        Show(KitchenEquips[i], PlayerPrefs::GetInt(PrefKeys::EquipmentKey(static_cast<int>(i)), 0) == 1);
}

void GameManager::ToogleShop() {
    if (InternetChecker::instance) InternetChecker::instance->CheckInternetNow(false);
    SoundsManager::Play(&SoundsManager::PlayBtnClick);
    if (GameUIManager::Instance && GameUIManager::Instance->ToogleOfficeBtn)
        GameUIManager::Instance->ToogleOfficeBtn->sceneObject()->SetActive(false);
    if (isShopOpen) {
        SetStatus(false);
        if (_OfficeDoors) _OfficeDoors->CloseDoors();
        isShopOpen = false;
        if (SignBoard) SignBoard->ToggleBoard(false);
    } else {
        SetStatus(true);
        if (_OfficeDoors) _OfficeDoors->OpenDoors();
        isShopOpen = true;
        CheckCusSpawnCondition();
        if (Cspawner) Cspawner->SpawnCustomers();
        if (SignBoard) SignBoard->ToggleBoard(true);
    }
    // The player may still be standing at the sign board, so no exit event has cleared the
    // outline; CharacterHandler lights it again on the next entry.
    Outline(SignBoardOutline, false);
}

bool GameManager::InTutorial() {
    // Before an instance exists the answer is false, so callers need no check of their own.
    return Instance && Instance->_isTut;
}

bool GameManager::HasCustomerStock() {
    return ProductCatalog::Get().HasCustomerStock();
}

void GameManager::CheckCusSpawnCondition() {
    if (!Cspawner) return;
    // Cleared first so that the early return below leaves spawning off when stock has run out,
    // even if an earlier call had turned it on.
    Cspawner->SpawnCus = false;
    if (!HasCustomerStock()) return;
    Cspawner->SpawnCus = true;
    Cspawner->SpawnCustomers();
}

void GameManager::UsePcAction() {
    SoundsManager::Play(&SoundsManager::PlayBtnClick);
    if (DeliveryManager::Instance) DeliveryManager::Instance->CheckAndActivatePanel(false);
    Show(PlayerUiCanvas, false);
    Show(PcUiCanvas, true);
    if (PcCamera) PcCamera->sceneObject()->SetActive(true);
    // The player stays at the desk: the walking keys must not move it behind the screen.
    if (crntPlayer) crntPlayer->SetEnabled(false);
}

void GameManager::ClosePcAction() {
    // Undoes UsePcAction() piece by piece, so anything switched there needs its counterpart here,
    // above all the player's control.
    if (DeliveryManager::Instance) DeliveryManager::Instance->CheckAndActivatePanel(true);
    Show(PlayerUiCanvas, true);
    Show(PcUiCanvas, false);
    if (PcCamera) PcCamera->sceneObject()->SetActive(false);
    if (crntPlayer) crntPlayer->SetEnabled(true);
}

void GameManager::CheckEndDay() {
    // The button waits for night and for the last customer: with a count of 1 this returns without
    // offering it, and a later call has to try again. Without a spawner the count is not tested.
    if (!daynightCycle || daynightCycle->isDayTime || _isTut) return;
    if (Cspawner && Cspawner->totalCustomersCount > 0) return;
    GameUIManager* hud = GameUIManager::Instance;
    if (hud && hud->StartNewDayBtn) hud->StartNewDayBtn->SetActive(true);
}

void GameManager::SetNewDay() {
    if (InternetChecker::instance) InternetChecker::instance->CheckInternetNow(false);
    if (_OfficeDoors) _OfficeDoors->CloseDoors();
    if (SignBoard && SignBoard->TriggerCol) SignBoard->TriggerCol->SetEnabled(true);
}

void GameManager::PlacePlayer(hearth::Transform* target) {
    if (!crntPlayer || !target) return;
    hearth::Transform* player = crntPlayer->transform();
    player->SetPosition(target->localPosition);
    player->SetRotation(target->rotation());
}

void GameManager::ResetPlayerPos() {
    if (!crntPlayer) return;
    // Control stays off during the move and for kPlayerRespawnSeconds after it, until
    // GiveBackControlCo() returns it. A missing spawn point skips the move but not the wait.
    crntPlayer->SetEnabled(false);
    PlacePlayer(PlayerSpawnPoint);
    StartSequence(GiveBackControlCo());
}

hearth::Sequence GameManager::GiveBackControlCo() {
    co_await hearth::WaitForSeconds(kPlayerRespawnSeconds);
    // Tested again because the wait spans many frames, in which the pointer may have changed since
    // ResetPlayerPos() checked it.
    if (crntPlayer) crntPlayer->SetEnabled(true);
}

void GameManager::SetCrntPlayerTransform(hearth::Transform* targetTransform) {
    if (!crntPlayer) return;
    // Zeroes the walking speed so that a player stopped in mid-stride does not keep the last value
    // in the Animator while standing still.
    if (auto* animator = crntPlayer->sceneObject()->GetComponentInChildren<hearth::Animator>(true))
        animator->SetFloat("Speed", 0.0f);
    // Unlike ResetPlayerPos(), nothing here starts the sequence that gives control back, so the
    // caller must see that it is turned on again.
    crntPlayer->SetEnabled(false);
    PlacePlayer(targetTransform);
}

}  // namespace Hearthline
