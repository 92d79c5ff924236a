/*
 * Plays the quest list as an endless chain, one quest at a time. CheckQuestLimit takes in counted
 * events, raises the stored counter of the current kind and, once the quest is done, calls
 * CompleteCurrentQuest, which pays, moves the position on and starts two timed sequences: one for
 * the celebration, one for loading the next quest. Between completion and that load pending_ is
 * set, so events are ignored and the widget shows the quest as done. Position and counters live in
 * PlayerPrefs; the widget only displays them and is rebuilt by LoadQuestsForDay.
 */
#include "game/days/QuestManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/automation/StateRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/days/questUiUpdater.hpp"
#include "game/economy/CurrencyManager.hpp"
#include "game/shop/PrefKeys.hpp"
#include "game/shop/SoundsManager.hpp"

namespace Hearthline {
namespace {

using hearth::Log;
using hearth::PlayerPrefs;
using Kind = Quest::questType;

// The kinds whose counters CompleteCurrentQuest resets. A new kind has to be added here too, or
// its count would carry over into its next quest.
constexpr Kind kAllKinds[] = {Kind::NewEquipment, Kind::Saleproducts, Kind::PurchaseNewProducts,
                              Kind::PerformCheckOuts};

// Used for the debug line in RefreshWidget only; the stored counters are found through CounterKey.
const char* LogLabel(Kind kind) {
    switch (kind) {
        case Kind::NewEquipment:
            return "TotalBuyedShelves";
        case Kind::Saleproducts:
            return "TotalOpenedPacks";
        case Kind::PurchaseNewProducts:
            return "TotalSoldPacks";
        case Kind::PerformCheckOuts:
            return "TotalPerformedCheckOuts";
    }
    return "";
}

}  // namespace

const char* QuestManager::CounterKey(Kind kind) {
    switch (kind) {
        case Kind::NewEquipment:
            return PrefKeys::TotalunlockedEquips;
        case Kind::Saleproducts:
            return PrefKeys::TotalSoldproducts;
        case Kind::PurchaseNewProducts:
            return PrefKeys::TotalPurchasedproducts;
        case Kind::PerformCheckOuts:
            return PrefKeys::TotalPerformedCheckOuts;
    }
    // Reached only by a value outside the enum, which then shares the checkout counter.
    return PrefKeys::TotalPerformedCheckOuts;
}

// A key that was never written reads as 0 and counts as not owned, so a single missing machine
// gives false.
bool QuestManager::AllEquipmentOwned() {
    for (int i = 0; i < kMachines; ++i)
        if (PlayerPrefs::GetInt(PrefKeys::EquipmentKey(i), 0) <= 0) return false;
    return true;
}

void QuestManager::Awake() {
    Instance = this;
    stateProvider_ = hearth::automation::AddStateProvider([this](nlohmann::ordered_json& state) {
        state["QuestManager.currentDayIndex"] = currentDayIndex;
        state["QuestManager.hasQuest"] = hasQuest_;
        state["QuestManager.kind"] = static_cast<int>(CurrentdayQuest._currentType);
        state["QuestManager.counter"] = hasQuest_ ? CounterValue() : 0;
        state["QuestManager.target"] = CurrentdayQuest.amount;
        state["QuestManager.completionPending"] = pending_;
    });
}

void QuestManager::OnDestroy() {
    hearth::automation::RemoveStateProvider(stateProvider_);
    stateProvider_ = 0;
    if (Instance == this) Instance = nullptr;
}

void QuestManager::Start() {
    currentDayIndex = PlayerPrefs::GetInt(DayIndexKey, 0);
    // An empty list skips the repair and keeps the stored position. With ten quests, a stored 10
    // is already past the end and becomes 0.
    const int count = static_cast<int>(questData.Days.size());
    // A list that got shorter (or a tampered store) must not leave the chain stuck.
    if (count > 0 && (currentDayIndex < 0 || currentDayIndex >= count)) {
        Log::Warning("QuestManager: stored quest {} is not in the list of {}; starting again from the first",
                     currentDayIndex, count);
        currentDayIndex = 0;
        StoreIndex();
    }
    LoadQuestsForDay();
}

void QuestManager::StoreIndex() {
    PlayerPrefs::SetInt(DayIndexKey, currentDayIndex);
    PlayerPrefs::Save();
}

// Changes the field only. Storing it is left to the caller, so that CompleteCurrentQuest can write
// it together with the reward.
void QuestManager::Advance() {
    ++currentDayIndex;
    if (currentDayIndex >= static_cast<int>(questData.Days.size())) {
        Log::Info("All quests are completed! Starting from day 1.");
        currentDayIndex = 0;
    }
}

void QuestManager::LoadQuestsForDay() {
    if (questUIParent) {
        // A separate copy of the child list, so that destroying children cannot disturb the loop
        // over it.
        const std::vector<hearth::Transform*> old = questUIParent->children();
        for (hearth::Transform* child : old) hearth::Destroy(child->sceneObject());
    }
    questUiInstance = nullptr;
    questUiScript = nullptr;
    // Stays false on the early returns below, which makes CheckQuestLimit and RefreshWidget do
    // nothing.
    hasQuest_ = false;
    const int count = static_cast<int>(questData.Days.size());
    // Each skip moves one place on, so one pass over the list is enough to
    // know that nothing is left to play.
    for (int skipped = 0; skipped <= count; ++skipped) {
        // Catches an empty list as well: count is 0, so no index passes and no widget is made.
        if (currentDayIndex < 0 || currentDayIndex >= count) {
            Log::Warning("Invalid day index");
            return;
        }
        CurrentdayQuest = questData.Days[static_cast<size_t>(currentDayIndex)];
        if (CurrentdayQuest._currentType != Kind::NewEquipment) break;
        if (!AllEquipmentOwned()) {
            Log::Info("QuestManager: not every equipment key is set; the equipment quest stays");
            break;
        }
        // With three quests, all for equipment and all machines owned, rounds 0 to 2 each move on;
        // the fourth, with skipped at 3, is back at the starting place and ends the search.
        if (skipped == count) {
            MakeWidget();
            if (questUiScript) questUiScript->ShowAllDone(allDoneText);
            Log::Info("QuestManager: every quest left needs equipment that is already owned");
            return;
        }
        Log::Info("Max shelves already purchased. Skipping quest.");
        Advance();
        StoreIndex();
        Log::Info("QuestManager: all equipment keys are set");
    }
    // Has to be set before RefreshWidget, which returns at once without it.
    hasQuest_ = true;
    MakeWidget();
    RefreshWidget();
}

// Without a template or parent questUiScript stays null and the quests go on counting unseen. The
// copy is switched on explicitly, so an inactive template still gives an active widget.
void QuestManager::MakeWidget() {
    if (!questUiTemplate || !questUIParent) return;
    questUiInstance = hearth::Instantiate(questUiTemplate, questUIParent);
    questUiInstance->name = "QuestWidget";
    questUiInstance->SetActive(true);
    questUiScript = questUiInstance->GetComponent<questUiUpdater>();
}

int QuestManager::CounterValue() const {
    return PlayerPrefs::GetInt(CounterKey(CurrentdayQuest._currentType), 0);
}

void QuestManager::RefreshWidget() {
    if (!questUiScript || !hasQuest_) return;
    // While the finished quest waits for the next one its stored count is
    // already zero; it still shows as done.
    int value = pending_ ? CurrentdayQuest.amount : CounterValue();
    switch (CurrentdayQuest._currentType) {
        case Kind::NewEquipment:
            TotalunlockedEquips = value;
            break;
        case Kind::Saleproducts:
            TotalSoldproducts = value;
            break;
        case Kind::PurchaseNewProducts:
            TotalPurchasedproducts = value;
            break;
        case Kind::PerformCheckOuts:
            TotalPerformedCheckOuts = value;
            break;
    }
    Log::Debug("{} {}", LogLabel(CurrentdayQuest._currentType), value);
    questUiScript->UpdateQuest(CurrentdayQuest.questTxt, CurrentdayQuest.amount, value);
}

// Call this for a licence only after its equipment key is stored, because AllEquipmentOwned reads
// the store. With a target of 3 and one machine left to buy, that purchase completes the quest at
// a count of 1.
void QuestManager::CheckQuestLimit(Kind Type) {
    // An inactive manager (the tutorial) counts nothing.
    if (!isActiveAndEnabled() || !hasQuest_ || pending_ || Type != CurrentdayQuest._currentType) return;
    const char* key = CounterKey(Type);
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + 1);
    const int value = PlayerPrefs::GetInt(key, 0);
    const int target = CurrentdayQuest.amount;
    bool done = Type == Kind::Saleproducts ? value == target : value >= target;
    // With every machine bought no further licence can ever be counted.
    if (Type == Kind::NewEquipment && AllEquipmentOwned()) done = true;
    if (done) CompleteCurrentQuest();
    // Also runs after a completion: pending_ is then set, so a target of 5 shows as 5 although the
    // stored counter is already 0.
    RefreshWidget();
}

void QuestManager::CompleteCurrentQuest() {
    if (pending_) return;
    pending_ = true;
    const int reward = CurrentdayQuest._questReward;
    // Reward, next position and fresh counters go to disk in one save, so a
    // quit during the celebration neither loses the reward nor replays it.
    if (CurrencyManager::instance) CurrencyManager::instance->AddCoins(reward);
    // From here currentDayIndex names the next quest, while CurrentdayQuest stays the finished one
    // until NextQuestCo loads, so the widget keeps its text and target.
    Advance();
    PlayerPrefs::SetInt(DayIndexKey, currentDayIndex);
    for (Kind k : kAllKinds) PlayerPrefs::SetInt(CounterKey(k), 0);
    PlayerPrefs::Save();
    StartSequence(RewardCo(reward));
    StartSequence(NextQuestCo());
}

// The amount comes as a parameter, so the log line stays right even if NextQuestCo has replaced
// CurrentdayQuest in the meantime.
hearth::Sequence QuestManager::RewardCo(int reward) {
    co_await hearth::WaitForSeconds(kParticlesAfter);
    if (CoinsParticls) CoinsParticls->SetActive(true);
    co_await hearth::WaitForSeconds(kRewardAfter);
    // The coins were credited at completion; this is the moment the player hears them.
    SoundsManager::Play(&SoundsManager::CashSound);
    Log::Info("QuestManager: quest reward of {} coins paid", reward);
    co_await hearth::WaitForSeconds(kParticlesFor);
    if (CoinsParticls) CoinsParticls->SetActive(false);
}

hearth::Sequence QuestManager::NextQuestCo() {
    co_await hearth::WaitForSeconds(kNextQuestAfter);
    // Cleared before the load because RefreshWidget reads it; otherwise the new quest would appear
    // as already done.
    pending_ = false;
    LoadQuestsForDay();
}

}  // namespace Hearthline
