#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "game/days/DayQuestData.hpp"
#include "game/days/Quest.hpp"

namespace hearth {
class SceneObject;
class Transform;
}  // namespace hearth

namespace Hearthline {

class questUiUpdater;

// The quest chain: one quest at a time in a HUD widget, counted from the
// events the checkout, the store and the licences report. Finishing one pays
// its reward and five seconds later brings the next; after the last the chain
// starts again. The position and the progress survive restarts. Active only
// outside the tutorial; the last one created is published.
class QuestManager : public hearth::Behaviour<QuestManager> {
public:
    static inline QuestManager* Instance = nullptr;
    static constexpr const char* DayIndexKey = "DayIndex";
    static constexpr int kMachines = 6;
    static constexpr float kParticlesAfter = 2.0f;
    static constexpr float kRewardAfter = 1.0f;
    static constexpr float kParticlesFor = 2.0f;
    static constexpr float kNextQuestAfter = 5.0f;

    DayQuestData questData;
    // The widget made for the current quest (a template, kept inactive).
    hearth::SceneObject* questUiTemplate = nullptr;
    hearth::Transform* questUIParent = nullptr;
    hearth::SceneObject* CoinsParticls = nullptr;
    // Shown when no quest is left to play.
    std::string allDoneText = "All quests done!";

    int currentDayIndex = 0;
    int TotalunlockedEquips = 0;
    int TotalSoldproducts = 0;
    int TotalPurchasedproducts = 0;
    int TotalPerformedCheckOuts = 0;
    Quest CurrentdayQuest;
    hearth::SceneObject* questUiInstance = nullptr;
    questUiUpdater* questUiScript = nullptr;

    static const char* CounterKey(Quest::questType kind);
    static bool AllEquipmentOwned();

    void LoadQuestsForDay();
    // One counted event. Ignored unless a quest of that kind is current and
    // not already finished.
    void CheckQuestLimit(Quest::questType Type);
    void CompleteCurrentQuest();
    bool hasQuest() const { return hasQuest_; }
    bool completionPending() const { return pending_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RefreshWidget();
    void MakeWidget();
    void Advance();
    void StoreIndex();
    int CounterValue() const;
    hearth::Sequence RewardCo(int reward);
    hearth::Sequence NextQuestCo();

    bool hasQuest_ = false;
    bool pending_ = false;
    int stateProvider_ = 0;
};

}  // namespace Hearthline
