#pragma once
#include <string>
#include <vector>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Published.hpp"

namespace hearth {
class CharacterController;
class Outlinable;
class VirtualCamera;
}  // namespace hearth

namespace Hearthline {

class CurrencyUi;
class CustomerSpawner;
class DayNightCycle;
class OpenDoor;
class ToogleSignBoard;
class TutorialManager;

// The coordinator of the shop scene: starts a new game (first-day tutorial)
// or continues a saved one, switches on the bought kitchen machines, opens
// and closes the shop, switches between walking and the office-PC view,
// places the player at the start of each day and decides when the day may
// end. Publishes the shop and tutorial flags that the rest of the game reads.
// The last one created is published.
class GameManager : public hearth::Behaviour<GameManager>, public hearth::Published<GameManager> {
public:
    // Enabled: the player controls the character.
    hearth::CharacterController* crntPlayer = nullptr;
    // The office-PC view; live while its object is active.
    hearth::VirtualCamera* PcCamera = nullptr;
    hearth::SceneObject* PlayerUiCanvas = nullptr;
    hearth::SceneObject* PcUiCanvas = nullptr;
    // The kitchen machines' root objects, indexed by equipment number; each
    // carries its machine component.
    std::vector<hearth::SceneObject*> KitchenEquips;
    hearth::SceneObject* Chef = nullptr;
    bool isShopOpen = false;
    OpenDoor* _OfficeDoors = nullptr;
    ToogleSignBoard* SignBoard = nullptr;
    CustomerSpawner* Cspawner = nullptr;
    DayNightCycle* daynightCycle = nullptr;
    // Set at scene start for a new game; the tutorial clears it when it ends.
    bool _isTut = false;
    hearth::Transform* PlayerSpawnPoint = nullptr;
    hearth::Outlinable* PcOutiline = nullptr;
    hearth::Outlinable* CheckoutOutline = nullptr;
    hearth::Outlinable* SignBoardOutline = nullptr;
    hearth::SceneObject* TutUi = nullptr;
    TutorialManager* tutorialManager = nullptr;
    CurrencyUi* currencyUi = nullptr;
    // Carries the daily quests; active only outside the tutorial.
    hearth::SceneObject* questManager = nullptr;

    static constexpr float kPlayerRespawnSeconds = 0.5f;

    static std::string RedString(const std::string& valueNext);
    static std::string GreenString(const std::string& valueNext);
    // "Shop Status : " and the shop's state in its colour.
    static std::string StatusLine(bool open);

    void ToogleShop();
    // Spawning is allowed only while some product that brings customers is in stock.
    void CheckCusSpawnCondition();
    static bool HasCustomerStock();
    // Whether the live shop is in its first-day tutorial (false without a shop).
    static bool InTutorial();
    void UsePcAction();
    void ClosePcAction();
    // Shows the end-of-day button once night has come, every customer has
    // gone and no tutorial runs; never hides it. Safe to call at any time.
    void CheckEndDay();
    void SetNewDay();
    // Puts the player at PlayerSpawnPoint and gives control back half a
    // second of game time later.
    void ResetPlayerPos();
    // Stops the player and parks it at the target (the checkout's stand).
    void SetCrntPlayerTransform(hearth::Transform* targetTransform);
    // Shows exactly the machines whose licence key reads 1.
    void TurnOnUnlockedEquipments();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartNewGame();
    void ContinueGame();
    void SetStatus(bool open);
    void PlacePlayer(hearth::Transform* target);
    hearth::Sequence GiveBackControlCo();

    hearth::automation::StateSlot state_;
};

}  // namespace Hearthline
